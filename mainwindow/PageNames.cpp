/*
 * Reads the names and default line end of new pages from the settings; line-end id 0 becomes 1.
 */
#include "mainwindow/PageNames.h"

#include "encoding/EncodingCodes.h"
#include "settings/PrefsVariables.h"

QString UntitledName() { return SJISToWide(Prefs.FFirstName); }

QString MakeUntitledCaption(const QString& Number) { return UntitledName() + Number; }

int DefaultLineEndCode() {
    const int Code = GetLineEndIdFromName(Prefs.FDefaultCr);
    return Code == 0 ? 1 : Code;
}
