/*
 * Shared base of the find and replace dialogs, with helpers for their combo boxes. It directs the
 * edit actions to the one-row editor that has the focus, creates common widgets, checks and
 * records the search text, and handles Enter, Escape and the popup menu of the boxes. Derived
 * forms call AttachEditPopup and HandleEnterAndEscape for their boxes and override
 * DialogActivated, which changeEvent calls when the window becomes active. The combo helpers
 * convert between the Shift-JIS text of the editors and the wide strings of the lists.
 */
#include "tools/SQLOwnedForm.h"

#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageBoxes.h"
#include "tools/SearchDialogOptions.h"
#include "editor/MorvaEditorSP.h"
#include "base/controls/SJISComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>

TSQLOwnedForm::TSQLOwnedForm(TPinlBasicForm* OwnerForm) : TFormOwnedForm(OwnerForm, OwnerForm, false) {
    TBPopupMenuDialog = new QMenu(this);
    TBPopupMenuDialog->setObjectName(QStringLiteral("TBPopupMenuDialog"));
    // The Delete key goes to the editor, not to the delete command.
    EditDeleteStd->setShortcut(QKeySequence());
    // Replaces the action's handlers on this form. The disconnect has to come first, as it would
    // remove the new connection too. Work is a plain function pointer, so the lambdas passed in
    // cannot capture anything.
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
        // These are the actions UpdateEditActions may disable. A disabled action ignores its
        // shortcut, so without this Ctrl+C could stay dead after a popup opened with nothing
        // selected.
        for (QAction* Action : {EditUndoStd, EditCutStd, EditCopyStd, EditDeleteStd})
            Action->setEnabled(true);
    });
}

// focusWidget gives the form's own focus child, also while the popup is open. With the focus on a
// button or check box the cast yields null and the edit actions do nothing.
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

QCheckBox* TSQLOwnedForm::MakeCheckBox(const char* Name, const QString& Caption) {
    auto* Box = new QCheckBox(Caption, this);
    Box->setObjectName(QLatin1String(Name));
    return Box;
}

TSpTBXMorvaButton* TSQLOwnedForm::MakeButton(const char* Name, const QString& Caption, bool Enabled) {
    auto* Made = new TSpTBXMorvaButton(this);
    Made->setObjectName(QLatin1String(Name));
    Made->setText(Caption);
    Made->setEnabled(Enabled);
    return Made;
}

QLabel* TSQLOwnedForm::MakeOnigLabel() {
    auto* Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("LabelOnig"));
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->hide();
    return Label;
}

// Without a loaded library the label stays hidden, as MakeOnigLabel left it.
void TSQLOwnedForm::ShowOnigVersion(QLabel& Label, const TMorvaEditorSP* Editor) {
    if (!Editor || !Editor->OnigLoaded())
        return;
    Label.setText(QString::fromStdString(Editor->GetOnigVersion()));
    Label.show();
}

void TSQLOwnedForm::MakeF3Actions(QAction*& F3, QAction*& ShiftF3) {
    F3 = new QAction(this);
    F3->setObjectName(QStringLiteral("actnF3"));
    F3->setShortcut(QKeySequence(Qt::Key_F3));
    ShiftF3 = new QAction(this);
    ShiftF3->setObjectName(QStringLiteral("actnShiftF3"));
    ShiftF3->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // A shortcut works only once its action belongs to a widget; the form takes both, whether or
    // not a handler is connected.
    addActions({F3, ShiftF3});
}

// Only a text that passes every check reaches the top of the list. Text is filled even on refusal,
// so callers pass a local string and copy it after success. An empty text is refused without a
// message, and without a Searcher its own check is skipped.
bool TSQLOwnedForm::AcceptSearchText(TMorvaSpTBXEditableComboBoxSJIS& Box, const TMorvaEditorAWK* Searcher,
                                     TMorvaExSearchOptions Options, std::string& Text) {
    Text = ComboTextSJIS(Box);
    if (Text.empty())
        return false;
    if (IsEmptyMatchPattern(Text, Options.testFlag(moRegexp))) {
        ShowErrorAbort(this, EmptyMatchPatternMessage());
        return false;
    }
    const QString refusal = Searcher ? Searcher->PatternRefusal(Text, Options) : QString();
    if (!refusal.isEmpty()) {
        ShowErrorAbort(this, refusal);
        return false;
    }
    PutComboTextOnTop(Box, Text);
    return true;
}

void TSQLOwnedForm::StoreSelectionAsSearchArea(TMorvaEditorSP* Editor, bool SelectionOnly) {
    // HasNormalSelection is false for a null editor, so it must stand before the length test.
    if (SelectionOnly && HasNormalSelection(Editor) && Editor->GetSelLength() > 0)
        Editor->StoreSearchArea();
}

// Selection-only merely disables the box and keeps its tick; the tick is dropped when no next tab
// is offered.
void TSQLOwnedForm::NextTabActivationRule(QWidget* Window, QCheckBox& NextForm, bool SelectionOnly) {
    const bool Offered = OffersNextTab(Window);
    NextForm.setEnabled(Offered && !SelectionOnly);
    if (!Offered)
        NextForm.setChecked(false);
}

void TSQLOwnedForm::changeEvent(QEvent* Event) {
    TFormOwnedForm::changeEvent(Event);
    // The event comes on losing activation too; isActiveWindow keeps only the gain.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        DialogActivated();
}

// Taken as keys going down: the box's one-row editor keeps Enter and Escape from its character
// handling (Escape there would empty the box).
void TSQLOwnedForm::HandleEnterAndEscape(TMorvaSpTBXEditableComboBoxSJIS& Box, std::function<void()> OnEnter) {
    // An open list takes the key first: Enter picks the item and Escape closes the list, and only
    // a second press starts the action or closes the form.
    Box.OnKeyDown = [this, &Box, OnEnter = std::move(OnEnter)](QObject*, int& Key, TShiftState) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            if (Box.DroppedDown())
                Box.TakeListItem();
            else
                OnEnter();
            Key = 0;
        } else if (Key == Qt::Key_Escape) {
            if (Box.DroppedDown())
                Box.SetDroppedDown(false);
            else
                close();
            Key = 0;
        }
    };
}

void TSQLOwnedForm::FitComboHeight(TMorvaSpTBXEditableComboBoxSJIS& Box) const {
    // The height follows the form's font: a font height of 16 gives 26 pixels.
    Box.setFixedHeight(fontMetrics().height() + 10);
}

void TSQLOwnedForm::AttachEditPopup(TMorvaSpTBXEditableComboBoxSJIS& Box) {
    // The parts are created first because the menu is attached to the inner editor, not to the
    // box.
    Box.CreateParts();
    TMorvaEditorBaseOneRow* Editor = Box.Editor();
    if (!Editor)
        return;
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Editor, &QWidget::customContextMenuRequested, this, [this, Editor](const QPoint& Point) {
        // The menu's actions work on the focused editor, so the one clicked must get the focus
        // before a command is chosen.
        Editor->setFocus();
        UpdateEditActions(Editor);
        TBPopupMenuDialog->popup(Editor->mapToGlobal(Point));
    });
}

// The inner editor already holds Shift-JIS; only the box's own text needs converting.
std::string ComboTextSJIS(const TMorvaSpTBXEditableComboBoxSJIS& Box) {
    return Box.Editor() ? Box.Editor()->Text() : InputToSJIS(Box.Text());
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

// Changes the box's list only; the history copies held by the dialog stay as they were.
void PutComboTextOnTop(TMorvaSpTBXEditableComboBoxSJIS& Box, const std::string& Text) {
    QStringList Items = ComboHistory(Box);
    PutOnTopOfHistory(Items, SJISToWide(Text));
    SetComboHistory(Box, Items);
}

// Call it after SetComboHistory, which empties the list. An empty text leaves list and box
// unchanged.
void ProposeComboText(TMorvaSpTBXEditableComboBoxSJIS& Box, const std::string& Text) {
    if (Text.empty())
        return;
    const QString Wide = SJISToWide(Text);
    Box.Items().Insert(0, Wide);
    Box.SetEditorText(Wide);
}

// A null editor counts as having no selection, so callers can pass a QPointer whose editor is
// gone.
bool HasNormalSelection(const TMorvaEditorSP* Editor) { return Editor && Editor->GetSelected(); }

