/*
 * Passes the active document's name to HTMLTagCommand with the constant of the chosen browser, and
 * enables or disables the browser actions from page facts its caller supplies.
 */
#include "mainwindow/BrowserPreviewActions.h"

#include "mainwindow/CommandGroups.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "mainwindow/PageKinds.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "tools/BrowserPreview.h"

#include <QAction>

namespace {
// Gives an empty name when no editor is active; both preview commands pass that on unchanged.
QString ActiveFileName(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    return Editor ? Editor->FFileName : QString();
}
} // namespace

bool PreviewInIE(TKestBasicHiddenForm& Form) { return Form.HTMLTagCommand(bnFirst, ActiveFileName(Form)); }

bool PreviewInNN(TKestBasicHiddenForm& Form) { return Form.HTMLTagCommand(bnSecond, ActiveFileName(Form)); }

void UpdateBrowserPreviewActions(TTabEditorBasicForm& Form, bool HasEditor, bool SpecialPage, bool HasFileName) {
    // The built-in preview shows a document: neither a preview nor a compare page.
    if (QAction* BrowserPreview = CommandNamed(Form, "SpTBXItemBrowserPreview1")) {
        TMorvaEditorSP* Active = Form.GetEditor(-1);
        BrowserPreview->setEnabled(HasEditor && !SpecialPage && !IsDiffEditor(Active) && !IsDummyEditor(Active));
    }
    // External browsers need a file name, so a document without one leaves both actions disabled
    // even when a browser is configured.
    const bool Named = HasEditor && HasFileName;
    if (QAction* First = CommandNamed(Form, "ActionIE"))
        First->setEnabled(Named && IsBrowserConfigured(BrowserProgramPath(bnFirst)));
    if (QAction* Second = CommandNamed(Form, "ActionNN"))
        Second->setEnabled(Named && IsBrowserConfigured(BrowserProgramPath(bnSecond)));
}
