/*
 * Allows relative links only when the setting, the editor's HTML kind and the program's HTML
 * features all agree.
 */
#include "services/RelativeLinks.h"

#include "colouring/HtmlEditorKind.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "settings/ProgramVariant.h"

bool UsesRelativeLinks(const TMorvaEditorSP* Editor) {
    return Prefs.FRelativePath && IsHTMLEditor(Editor) && HasHTMLFeatures();
}
