/*
 * Keeps a document's encoding and line-end codes in step with what its window shows. One table
 * links editor codes to action names; both the name lookup and the check marks go through it. The
 * dialog works on stored codes, so values are converted on the way in and back on the way out, and
 * the window is refreshed after the editor has changed.
 */
#include "mainwindow/EncodingActions.h"

#include "base/dialogs/ChgEncodeForm.h"
#include "base/messages/StatusItemCaptions.h"
#include "editor/MorvaEditorSP.h"
#include "encoding/EncodingCodes.h"
#include "mainwindow/StatusLabels.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TwinPageSync.h"
#include "base/messages/StatusBarTexts.h"

#include <QAction>

namespace {

// Code is in the editor's own numbering, the one FEncoding holds, and not the stored numbering
// that the dialog uses.
struct TEncodingAction {
    int Code;
    const char* Name;
};
constexpr TEncodingAction kEncodingActions[] = {
    {0, "ActionSJIS"}, {1, "ActionUTF8"}, {10, "ActionUTF8N"}, {2, "ActionUNICODE"},
    {3, "ActionUNICODEBE"}, {6, "ActionJIS"}, {8, "ActionEUC"}, {11, "ActionUTF7"},
};

} // namespace

QString EncodingActionName(int Code) {
    for (const TEncodingAction& Entry : kEncodingActions)
        if (Entry.Code == Code)
            return QString::fromLatin1(Entry.Name);
    return {};
}

// Form must not be null here, while Editor may be: without an editor every action found is
// unchecked.
void CheckEncodingActions(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor) {
    const QString Checked = Editor ? EncodingActionName(Editor->FEncoding) : QString();
    for (const TEncodingAction& Entry : kEncodingActions)
        if (QAction* Item = Form->Action(QString::fromLatin1(Entry.Name))) {
            Item->setCheckable(true);
            Item->setChecked(Checked == QLatin1String(Entry.Name));
        }
}

void ChangeEncodingDialog(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor) {
    if (!Form || !Editor)
        return;
    TFormChgEncode Dialog(Form);
    Dialog.EncodingCode = EditorToStoredEncoding(Editor->FEncoding);
    // A line end of 0 or below is offered as 1, so accepting the dialog untouched can change
    // FLineEnd.
    Dialog.LineEndCode = Editor->FLineEnd > 0 ? Editor->FLineEnd : 1;
    if (Dialog.exec() == QDialog::Accepted) {
        // The editor's fields are set before the refresh calls, since those read the codes back
        // from the editor. Accepting marks the document modified even when the same codes were
        // chosen.
        Editor->FEncoding = StoredToEditorEncoding(Dialog.EncodingCode);
        Editor->FLineEnd = Dialog.LineEndCode;
        Editor->Modified = true;
        CheckEncodingActions(Form, Editor);
        ShowEncodingLabels(Form, Editor);
        Form->UpdateStatusLabels(Editor, 0);
    }
    // Runs after a cancel as well, not only after a change.
    SyncTwinPageEditor(Editor);
}

void ShowEncodingLabels(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor) {
    if (!Form || !Editor)
        return;
    int LineEnd = Editor->FLineEnd;
    SetStatusItemText(StatusLabelOf(*Form, QStringLiteral("TBXLabelMoji")), GetEncodingNameW(Editor->FEncoding, false),
                      EncodingHint());
    SetStatusItemText(StatusLabelOf(*Form, QStringLiteral("TBXLabelICr")),
                      QString::fromLatin1(GetLineEndName(LineEnd)), LineBreakHint());
}
