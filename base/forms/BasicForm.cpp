#include "base/forms/BasicForm.h"

#include "encoding/EncodingCodes.h"
#include "base/windows/FormGuards.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageTexts.h"
#include "base/forms/OwnedForm.h"

#include <QKeyEvent>
#include <QPointer>

TWindowHandle SearchStartWindow = 0;
bool FindErrorDialogEnabled = false;

namespace {

constexpr std::size_t kAllSearchedText = 97;
constexpr std::size_t kNotFoundText = 96;
// Key symbols of the right-hand modifier keys, as the window system reports them.
constexpr quint32 kRightShiftKey = 0xFFE2;
constexpr quint32 kRightCtrlKey = 0xFFE4;

int SizeTypeOf(Qt::WindowStates State) {
    if (State & Qt::WindowMinimized)
        return SIZE_MINIMIZED;
    return (State & Qt::WindowMaximized) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

} // namespace

TPinlBasicForm::TPinlBasicForm(QWidget* Parent) : TCreatedOnPolish<QMainWindow>(Parent) {
    SetFormFont(*this);
    TMessageHandlers& Handlers = TMessageHandlers::Of(this);
    // The requests come from a dialog that is about to close: run them one turn later, after it has.
    const auto Relay = [this](unsigned Deferred) {
        return [this, Deferred](TMessage& Message) -> LRESULT {
            RememberSearchStart(Message.WParam);
            PostMessage(this, Deferred, Message.WParam, Message.LParam);
            return 1;
        };
    };
    Handlers.Set(WM_FINDREQUEST, Relay(WM_DEFERREDFIND));
    Handlers.Set(WM_REPLACEREQUEST, Relay(WM_DEFERREDREPLACE));
    Handlers.Set(WM_DEFERREDFIND, [this](TMessage& Message) -> LRESULT {
        FindRequested(Message);
        return 1;
    });
    Handlers.Set(WM_DEFERREDREPLACE, [this](TMessage& Message) -> LRESULT {
        ReplaceRequested(Message);
        return 1;
    });
    Handlers.Set(WM_WINDOWSHADE, [this](TMessage&) -> LRESULT {
        ShadeRequested();
        return 1;
    });
}

TPinlBasicForm::~TPinlBasicForm() { MarkFormDestroying(this); }

void TPinlBasicForm::FormCreated() {
    InitialClientHeight = height();
    CommonDialogShowing = false;
}

void TPinlBasicForm::SizeChanged(const TWMSize& Message) { HideShowOwnedForms(Message); }
void TPinlBasicForm::OwnerLockChanged(bool) {}
void TPinlBasicForm::OwnerLockChanging(bool) {}
void TPinlBasicForm::ReplaceRequested(const TMessage&) {}
void TPinlBasicForm::FindRequested(const TMessage&) {}
void TPinlBasicForm::ShadeRequested() {}
void TPinlBasicForm::CompareDocuments(TWindowHandle, TWindowHandle) {}

void TPinlBasicForm::RememberSearchStart() {
    SearchStartWindow = ExSearchOptions.testFlag(moNextEditor) ? WindowHandleOf(this) : 0;
}

void TPinlBasicForm::RememberSearchStart(WPARAM) { RememberSearchStart(); }

void TPinlBasicForm::ShowSearchEndMessage(bool AllSearched) {
    if (!AllSearched && !FindErrorDialogEnabled)
        return;
    const QString Quoted = QStringLiteral("\"") + SJISToWide(FindString) + QStringLiteral("\"\r\n");
    ShowInformation(this, {}, {}, Quoted + MessageText(AllSearched ? kAllSearchedText : kNotFoundText));
}

void TPinlBasicForm::HideShowOwnedForms(const TWMSize& Message) {
    if (IsFormDestroying(this))
        return;
    // Held by guarded pointers: showing or hiding one dialog may make another close.
    QList<QPointer<TFormOwnedForm>> Owned;
    for (TFormOwnedForm* Form : findChildren<TFormOwnedForm*>(QString(), Qt::FindDirectChildrenOnly))
        Owned.append(Form);
    for (const QPointer<TFormOwnedForm>& Form : Owned) {
        if (IsFormDestroying(this))
            break;
        // One that waits for its answer (the same-file question, say) stays: hidden, it would be
        // answered as if cancelled, without the user.
        if (!Form || Form->isModal())
            continue;
        if (Message.SizeType == SIZE_MINIMIZED)
            Form->hide();
        else if (Form->isHidden())
            Form->show();
    }
}

void TPinlBasicForm::NotifySizeChanged() {
    if (MainFormDestroying() || IsFormDestroying(this))
        return;
    try {
        SizeChanged({SizeTypeOf(windowState()), size()});
    } catch (...) {
        // The window stays usable whatever the hook ran into.
    }
}

void TPinlBasicForm::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    NotifySizeChanged();
}

void TPinlBasicForm::changeEvent(QEvent* Event) {
    QMainWindow::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange)
        NotifySizeChanged();
}

// Only the window system tells the right-hand keys from the left-hand ones; a modifier missing from
// an event means its key was let go while another window had the keyboard.
void TPinlBasicForm::NoteRightModifiers(const QKeyEvent& Event, bool Down) {
    const quint32 Key = Event.nativeVirtualKey();
    if (Key == kRightShiftKey)
        FRightShiftDown = Down;
    else if (!Event.modifiers().testFlag(Qt::ShiftModifier))
        FRightShiftDown = false;
    if (Key == kRightCtrlKey)
        FRightCtrlDown = Down;
    else if (!Event.modifiers().testFlag(Qt::ControlModifier))
        FRightCtrlDown = false;
}

void TPinlBasicForm::keyPressEvent(QKeyEvent* Event) {
    NoteRightModifiers(*Event, true);
    RightShiftCtrlDown = FRightShiftDown && FRightCtrlDown;
    QMainWindow::keyPressEvent(Event);
}

void TPinlBasicForm::keyReleaseEvent(QKeyEvent* Event) {
    NoteRightModifiers(*Event, false);
    QMainWindow::keyReleaseEvent(Event);
}

void SetOwnerLocked(TPinlBasicForm& Form, bool Locked) {
    Form.OwnerLockChanging(Locked);
    Form.FOwnerLocked = Locked;
    Form.OwnerLockChanged(Locked);
}
