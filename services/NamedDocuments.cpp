/*
 * Tests for a name by exact, case-sensitive comparison; a null editor gives false.
 */
#include "services/NamedDocuments.h"

#include "editor/MorvaEditorSP.h"
#include "encoding/EncodingCodes.h"
#include "settings/PrefsVariables.h"

bool IsNamedDocument(const TMorvaEditorSP* Editor) {
    return Editor && !Editor->FFileName.isEmpty() && Editor->FFileName != SJISToWide(Prefs.FSaveName);
}
