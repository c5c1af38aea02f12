#include "PageNames.h"

#include "EncodingCodes.h"
#include "PrefsVariables.h"

namespace {

int EditorCodeOfName(const std::string& Name, int Otherwise) {
    const int Stored = GetEncodingIdFromName(Name);
    return Stored == 0 ? Otherwise : StoredToEditorEncoding(Stored);
}

} // namespace

QString UntitledName() { return SJISToWide(Prefs.FFirstName); }

QString MakeUntitledCaption(const QString& Number) { return UntitledName() + Number; }

int DefaultEncodingCode() { return EditorCodeOfName(Prefs.FDefaultMoji, EditorEncoding::ShiftJIS); }

int DefaultLineEndCode() {
    const int Code = GetLineEndIdFromName(Prefs.FDefaultCr);
    return Code == 0 ? 1 : Code;
}

int OpenDefaultEncodingCode() { return EditorCodeOfName(Prefs.FOpenDefMoji, EditorEncoding::Auto); }
