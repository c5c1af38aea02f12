#include "SQLOwnedForm.h"

#include "EncodingCodes.h"
#include "MainUnit.h"
#include "MorvaEditorSP.h"
#include "SJISComboBox.h"

#include <QAction>
#include <QMenu>

TSQLOwnedForm::TSQLOwnedForm(TPinlBasicForm* OwnerForm) : TFormOwnedForm(OwnerForm, OwnerForm, false) {
    TBPopupMenuDialog = new QMenu(this);
    TBPopupMenuDialog->setObjectName(QStringLiteral("TBPopupMenuDialog"));
    // The Delete key goes to the editor, not to the delete command.
    EditDeleteStd->setShortcut(QKeySequence());
    const auto Bind = [this](QAction* Action, void (*Work)(TMorvaEditorBaseOneRow&)) {
        disconnect(Action, &QAction::triggered, this, nullptr);
        connect(Action, &QAction::triggered, this, [this, Work] { RunOnOneRowEditor(Work); });
    };
    Bind(EditUndoStd, [](TMorvaEditorBaseOneRow& E) {
        if (E.CanUndo())
            E.Undo();
    });
    for (QAction* Cut : {EditCutStd, EditCutStd2})
        Bind(Cut, [](TMorvaEditorBaseOneRow& E) {
            if (E.GetSelLength() > 0)
                E.CutToClipboard();
        });
    for (QAction* Copy : {EditCopyStd, EditCopyStd2})
        Bind(Copy, [](TMorvaEditorBaseOneRow& E) {
            if (E.GetSelLength() > 0)
                E.CopyToClipboard();
        });
    for (QAction* Paste : {EditPasteStd, EditPasteStd2})
        Bind(Paste, [](TMorvaEditorBaseOneRow& E) { E.PasteFromClipboard(); });
    Bind(EditDeleteStd, [](TMorvaEditorBaseOneRow& E) {
        if (E.GetSelLength() > 0)
            E.DeleteSelection();
    });
    Bind(EditSelectAllStd, [](TMorvaEditorBaseOneRow& E) { E.SelectAll(); });
    TBPopupMenuDialog->addActions({EditUndoStd, EditCutStd, EditCopyStd, EditPasteStd, EditDeleteStd, EditSelectAllStd});
    // The keys keep working after the popup: each action tests its editor itself.
    connect(TBPopupMenuDialog, &QMenu::aboutToHide, this, [this] {
        for (QAction* Action : {EditUndoStd, EditCutStd, EditCopyStd, EditDeleteStd})
            Action->setEnabled(true);
    });
}

TMorvaEditorBaseOneRow* TSQLOwnedForm::FocusedOneRowEditor() const {
    return qobject_cast<TMorvaEditorBaseOneRow*>(focusWidget());
}

void TSQLOwnedForm::RunOnOneRowEditor(void (*Work)(TMorvaEditorBaseOneRow&)) {
    if (TMorvaEditorBaseOneRow* Editor = FocusedOneRowEditor())
        Work(*Editor);
}

void TSQLOwnedForm::UpdateEditActions(TMorvaEditorBaseOneRow* Editor) {
    if (!Editor)
        Editor = FocusedOneRowEditor();
    if (!Editor)
        return;
    const bool Selected = Editor->GetSelLength() > 0;
    for (QAction* Action : {EditCutStd, EditCopyStd, EditDeleteStd})
        Action->setEnabled(Selected);
    EditUndoStd->setEnabled(Editor->CanUndo());
}

void TSQLOwnedForm::AttachEditPopup(TMorvaSpTBXEditableComboBoxSJIS& Box) {
    Box.CreateParts();
    TMorvaEditorBaseOneRow* Editor = Box.Editor();
    if (!Editor)
        return;
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Editor, &QWidget::customContextMenuRequested, this, [this, Editor](const QPoint& Point) {
        Editor->setFocus();
        UpdateEditActions(Editor);
        TBPopupMenuDialog->popup(Editor->mapToGlobal(Point));
    });
}

std::string ComboTextSJIS(const TMorvaSpTBXEditableComboBoxSJIS& Box) {
    return Box.Editor() ? Box.Editor()->Text() : WideToSJIS(Box.Text());
}

void SetComboHistory(TMorvaSpTBXEditableComboBoxSJIS& Box, const QStringList& Items) {
    Box.Items().Clear();
    for (const QString& Item : Items)
        Box.Items().Add(Item);
}

QStringList ComboHistory(TMorvaSpTBXEditableComboBoxSJIS& Box) {
    QStringList Items;
    for (int Index = 0; Index < Box.Items().Count(); ++Index)
        Items.append(Box.Items().Get(Index));
    return Items;
}

void ProposeComboText(TMorvaSpTBXEditableComboBoxSJIS& Box, const std::string& Text) {
    if (Text.empty())
        return;
    const QString Wide = SJISToWide(Text);
    Box.Items().Insert(0, Wide);
    Box.SetEditorText(Wide);
}

bool HasNormalSelection(const TMorvaEditorSP* Editor) { return Editor && Editor->GetSelected(); }

bool OffersNextTab(QWidget* Window) { return HasSeveralDocuments() && IsTabbedWindow(Window); }
