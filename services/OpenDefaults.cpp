/*
 * Turns preferences into values for opening documents: encoding names pass through a stored code
 * to an editor code, and radio indexes map to share modes.
 */
#include "services/OpenDefaults.h"

#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"
#include "settings/PrefsVariables.h"

#include <QStringList>

namespace {

// No encoding name has stored code 0: a name that is none gives 0.
int EditorEncodingOfName(const std::string& Name, int Otherwise) {
    const int Stored = GetEncodingIdFromName(Name);
    // Zero is caught before conversion, so each caller's own fallback applies.
    return Stored == 0 ? Otherwise : StoredToEditorEncoding(Stored);
}

} // namespace

int GetDefaultOpenEncoding() { return EditorEncodingOfName(Prefs.FOpenDefMoji, EditorEncoding::Auto); }

int GetDefaultEncodingCode() { return EditorEncodingOfName(Prefs.FDefaultMoji, EditorEncoding::ShiftJIS); }

int ShareModeFromIndex(int Index) { return Index == 1 ? kShareDenyWrite : kShareDenyNone; }

// Not a full inverse: index 5 becomes 0x40, which comes back as 0.
int ShareModeToIndex(int ShareMode) { return ShareMode == kShareDenyWrite ? 1 : 0; }

bool UseStoredPosition(const QString& File, bool Jump) { return !File.isEmpty() && !Jump && Prefs.FSaveRowCol; }

QString JoinOpenFilters() {
    QStringList Parts;
    for (int i = 0; i < Prefs.FDialogExtList.Count(); ++i)
        Parts.append(cp932::ToUnicode(Prefs.FDialogExtList.Get(i)));
    // Entries "A" and "B" give "A|B"; an empty list gives an empty string.
    return Parts.join(QLatin1Char('|'));
}
