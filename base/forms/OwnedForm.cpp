/*
 * Takes a tool dialog from locking its owner to freeing itself. The constructor makes the edit
 * actions and may lock the owner; FormCreated notes the input method state, then applies
 * shortcuts, colours and parent. Both done and closeEvent go through Closing before the base class
 * acts. Closing and the destructor share ReleaseOwner, so the lock is given back once, whichever
 * comes first. FExecDepth and FClosedInExec settle whether Closing or exec arranges the deletion.
 */
#include "base/forms/OwnedForm.h"

#include "base/forms/DialogColors.h"
#include "base/windows/FormGuards.h"
#include "base/controls/InputMethodControl.h"
#include "base/messages/MessageSounds.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

std::function<TMainEditShortcuts()> MainEditShortcuts;

namespace {

constexpr int kQuestionSound = 3;

// False means either another kind of control or a read-only one, so the caller tests the type
// again to tell them apart.
template <class TEdit> bool DeleteInTextEdit(QWidget* Focus) {
    auto* Edit = qobject_cast<TEdit*>(Focus);
    if (!Edit || Edit->isReadOnly())
        return false;
    // textCursor returns a copy, so the moved cursor has to be set back. deleteChar removes the
    // selection if there is one, else the character after the cursor.
    QTextCursor Cursor = Edit->textCursor();
    Cursor.deleteChar();
    Edit->setTextCursor(Cursor);
    return true;
}

// Runs an edit command (a slot of Qt's edit controls, or "del") of Action on the focused control.
void RunEditCommand(QWidget* Focus, const char* Command, QAction& Action) {
    // A combo box that is not editable has no line edit; Focus then becomes null and the command
    // does nothing.
    if (auto* Combo = qobject_cast<QComboBox*>(Focus))
        Focus = Combo->lineEdit();
    if (!Focus)
        return;
    if (qstrcmp(Command, "del") == 0) {
        if (auto* Line = qobject_cast<QLineEdit*>(Focus)) {
            if (!Line->isReadOnly())
                Line->del();
        } else if (!DeleteInTextEdit<QTextEdit>(Focus) && !DeleteInTextEdit<QPlainTextEdit>(Focus) &&
                   !qobject_cast<QTextEdit*>(Focus) && !qobject_cast<QPlainTextEdit*>(Focus)) {
            // Any other control (an editor, a grid) gets the key the action took from it; meanwhile
            // the action is off, so that the key is not taken as its shortcut again.
            const QKeySequence Keys = Action.shortcut();
            Action.setShortcut(QKeySequence());
            QKeyEvent Press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(Focus, &Press);
            Action.setShortcut(Keys);
        }
        return;
    }
    // For example, cut is looked up as cut(); a focused control without such a method is passed
    // over.
    const QByteArray Signature = QByteArray(Command) + "()";
    if (Focus->metaObject()->indexOfMethod(Signature.constData()) >= 0)
        QMetaObject::invokeMethod(Focus, Command);
}

} // namespace

TFormOwnedForm::TFormOwnedForm(TPinlBasicForm* OwnerForm, QWidget* FocusForm, bool DisableOwner)
    : TCreatedOnPolish<QDialog>(OwnerForm), DisableOwner(DisableOwner), OwnerForm(OwnerForm), FocusForm(FocusForm),
      FocusWindow(FocusForm ? FocusForm->window() : nullptr) {
    SetFormFont(*this);
    const QString Cut = QStringLiteral("切り取り(&T)");
    const QString Copy = QStringLiteral("コピー(&C)");
    const QString Paste = QStringLiteral("貼り付け(&P)");
    EditCutStd = AddEditAction("EditCutStd", Cut, QKeySequence(Qt::CTRL | Qt::Key_X), "cut");
    EditCopyStd = AddEditAction("EditCopyStd", Copy, QKeySequence(Qt::CTRL | Qt::Key_C), "copy");
    EditPasteStd = AddEditAction("EditPasteStd", Paste, QKeySequence(Qt::CTRL | Qt::Key_V), "paste");
    EditCutStd2 = AddEditAction("EditCutStd2", Cut, {}, "cut");
    EditCopyStd2 = AddEditAction("EditCopyStd2", Copy, {}, "copy");
    EditPasteStd2 = AddEditAction("EditPasteStd2", Paste, {}, "paste");
    EditSelectAllStd = AddEditAction("EditSelectAllStd", QStringLiteral("すべてを選択(&A)"),
                                     QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll");
    EditUndoStd = AddEditAction("EditUndoStd", QStringLiteral("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z), "undo");
    EditDeleteStd = AddEditAction("EditDeleteStd", QStringLiteral("削除(&D)"), QKeySequence(Qt::Key_Delete), "del");
    BeepForMessage(kQuestionSound);
    if (DisableOwner && OwnerForm) {
        SetOwnerLocked(*OwnerForm, true);
        FLockedOwner = OwnerForm;
    }
}

// A dialog freed without closing (its owner went first, or its maker failed) gives the lock back too.
TFormOwnedForm::~TFormOwnedForm() { ReleaseOwner(); }

QAction* TFormOwnedForm::AddEditAction(const char* Name, const QString& Caption, const QKeySequence& Shortcut,
                                       const char* Command) {
    auto* Action = new QAction(Caption, this);
    Action->setObjectName(QString::fromLatin1(Name));
    Action->setShortcut(Shortcut);
    // The shortcut works only while the focus is inside this dialog, so the same keys in the owner
    // window are not taken.
    Action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(Action, &QAction::triggered, this, [this, Action, Command] { RunEditCommand(focusWidget(), Command, *Action); });
    addAction(Action);
    return Action;
}

void TFormOwnedForm::FormCreated() {
    ImeWasOpen = false;
    if (FocusForm) {
        try {
            QWidget* Active = FocusForm->focusWidget();
            ImeWasOpen = FocusAndGetImeOpen(Active ? Active : FocusForm.data());
        } catch (...) {
            // The dialog opens all the same.
        }
    }
    ApplyMainEditShortcuts(*this);
    ApplyColors();
    AdjustWndParent();
}

void TFormOwnedForm::ApplyColors() { ApplyDialogColors(*this, nullptr); }

// The flags have to be passed on: setParent without them clears the window flags, and the dialog
// would become a plain child inside the owner.
void TFormOwnedForm::AdjustWndParent() {
    if (OwnerForm && parentWidget() != OwnerForm)
        setParent(OwnerForm, windowFlags());
}

// The field is cleared before the owner is told, so a second call, even one made from the owner's
// lock hooks, finds nothing to release. The cast holds because only the constructor fills the
// field, from a TPinlBasicForm.
void TFormOwnedForm::ReleaseOwner() {
    QObject* Owner = FLockedOwner;
    FLockedOwner = nullptr;
    // An owner that is being freed has no lock left to keep.
    if (Owner && !IsFormDestroying(Owner))
        SetOwnerLocked(*static_cast<TPinlBasicForm*>(Owner), false);
}

// Can run twice for one close, since QDialog answers a close event by rejecting the dialog, which
// leads to done. The lock and ImeWasOpen are used up by the first pass, so the second does not
// repeat their work.
void TFormOwnedForm::Closing() {
    ReleaseOwner();
    if (FExecDepth > 0)
        FClosedInExec = true;
    else
        setAttribute(Qt::WA_DeleteOnClose);
    if (FocusForm && ImeWasOpen) {
        ImeWasOpen = false;
        OpenImeOfWindow(FocusWindow);
    }
}

int TFormOwnedForm::exec() {
    // The loop may end because the dialog was destroyed, and then no member may be touched.
    const QPointer<TFormOwnedForm> Alive(this);
    // Closed in a single run, the depth goes from 1 to 0 and the flag triggers the deletion; in a
    // nested run it goes from 2 to 1 and the flag waits for the outer run.
    ++FExecDepth;
    const int Result = QDialog::exec();
    if (!Alive)
        return Result;
    // A dialog on the caller's stack is gone before this posted deletion is reached: its posted
    // events go with it.
    if (--FExecDepth == 0 && std::exchange(FClosedInExec, false))
        deleteLater();
    return Result;
}

void TFormOwnedForm::done(int Result) {
    Closing();
    QDialog::done(Result);
}

void TFormOwnedForm::closeEvent(QCloseEvent* Event) {
    Closing();
    QDialog::closeEvent(Event);
}

// The constructor's default keys stay when there is no main window. EditDeleteStd keeps its Delete
// key either way.
void ApplyMainEditShortcuts(TFormOwnedForm& Dialog) {
    if (!MainEditShortcuts)
        return;
    const TMainEditShortcuts Keys = MainEditShortcuts();
    Dialog.EditCutStd->setShortcut(Keys.Cut);
    Dialog.EditCopyStd->setShortcut(Keys.Copy);
    Dialog.EditPasteStd->setShortcut(Keys.Paste);
    Dialog.EditSelectAllStd->setShortcut(Keys.SelectAll);
    Dialog.EditUndoStd->setShortcut(Keys.Undo);
    Dialog.EditCutStd2->setShortcut(Keys.Cut2);
    Dialog.EditCopyStd2->setShortcut(Keys.Copy2);
    Dialog.EditPasteStd2->setShortcut(Keys.Paste2);
}
