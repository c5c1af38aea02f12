#include "PageNames.h"

#include "EncodingCodes.h"
#include "PrefsVariables.h"

QString UntitledName() { return SJISToWide(Prefs.FFirstName); }

QString MakeUntitledCaption(const QString& Number) { return UntitledName() + Number; }

int DefaultLineEndCode() {
    const int Code = GetLineEndIdFromName(Prefs.FDefaultCr);
    return Code == 0 ? 1 : Code;
}
