/*
 * Drives the base editor window and the tool dialogs it owns: locking, closing, minimising, find
 * requests, posted payloads, shortcuts and placement. The fixture shows a recording window and
 * makes it the main form; its hooks write lock changes to a log and keep the requests that arrive.
 * Requests, payloads and the freeing of closed dialogs wait in Qt's event queue, so tests decide
 * when they happen by running a loop or sending posted events. Deferred deletions are sent
 * separately, which lets a test look at the state between closing and freeing. Settings shared
 * through globals are reset after each test.
 */
#include "base/forms/BasicForm.h"
#include "base/forms/DialogColors.h"
#include "engine/EditorProp.h"
#include "base/forms/FindRequests.h"
#include "base/forms/GyoInfo.h"
#include "base/messages/MessageDialogs.h"
#include "base/hooks/NeighbourServices.h"
#include "base/windows/NeoSDIDialog.h"
#include "base/forms/OwnedForm.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An editor window layer that records what the base asks of it.
class TRecordingWindow : public TPinlBasicForm {
public:
    explicit TRecordingWindow(std::vector<std::string>* Log) : FLog(Log) {}

    void OwnerLockChanging(bool Locked) override { Note("changing", Locked); }
    void OwnerLockChanged(bool Locked) override { Note("changed", Locked); }
    void FindRequested(const TMessage& Message) override { Requested("find", Message); }
    void ReplaceRequested(const TMessage& Message) override { Requested("replace", Message); }

    // The raw parameter of each request, in order of arrival, so that tests can check both how
    // many ran and which editor they name.
    std::vector<WPARAM> Requests;
    std::function<void(const char*)> OnRequest;

private:
    // Reads the lock state at the moment of the call, which shows the order of hook and state
    // change: locking gives "changing lock" while still unlocked, then "changed lock, was locked"
    // once the state has switched.
    void Note(const char* Hook, bool Locked) {
        FLog->push_back(std::string(Hook) + (Locked ? " lock" : " unlock") + (OwnerLocked() ? ", was locked" : ""));
    }
    void Requested(const char* What, const TMessage& Message) {
        // Recorded before the callback, since the callback may quit the loop and let the test read
        // the list.
        Requests.push_back(Message.WParam);
        if (OnRequest)
            OnRequest(What);
    }
    std::vector<std::string>* FLog;
};

class FormBases : public testing::Test {
protected:
    void SetUp() override {
        Window = std::make_unique<TRecordingWindow>(&Log);
        Window->resize(400, 300);
        Window->show();
        MainWindowForm = Window.get();
    }
    void TearDown() override {
        // The window goes first, then the deletions still pending, so nothing a test left behind
        // runs during the next one.
        Window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowForm = nullptr;
        SearchStartWindow = 0;
        FindErrorDialogEnabled = false;
        // These two callbacks may refer to locals of the test that set them, so they must not stay
        // in place after it.
        MainEditShortcuts = nullptr;
        MainEditorProp = nullptr;
        DialogComponentColor = false;
    }

    // Declared before Window, hence destroyed after it: the window's hooks write here through a
    // plain pointer.
    std::vector<std::string> Log;
    std::unique_ptr<TRecordingWindow> Window;
};

// Carries out pending deleteLater calls now, instead of waiting for control to return to an event
// loop.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A payload that counts how often it is freed.
class TCountedGyoInfo : public TGyoInfo {
public:
    TCountedGyoInfo(int* Freed) : TGyoInfo(2, 120), FFreed(Freed) {}
    // The count lives outside the object so that it can be read once the object is gone; a second
    // free would show as 2.
    ~TCountedGyoInfo() override { ++*FFreed; }

private:
    int* FFreed;
};

TEST_F(FormBases, LockingDialogHoldsItsOwnerUntilItGoesHoweverItGoes) {
    const std::vector<std::string> Locking = {"changing lock", "changed lock, was locked"};
    const std::vector<std::string> Unlocking = {"changing unlock, was locked", "changed unlock"};
    const std::pair<const char*, std::function<void(TFormOwnedForm*)>> Ends[] = {
        {"close", [](TFormOwnedForm* D) { D->close(); }},
        {"accept", [](TFormOwnedForm* D) { D->accept(); }},
        {"reject", [](TFormOwnedForm* D) { D->reject(); }},
        {"freed without closing", [](TFormOwnedForm* D) { delete D; }},
    };
    for (const auto& [Name, End] : Ends) {
        SCOPED_TRACE(Name);
        Log.clear();
        // The last argument asks the dialog to lock its owner. The QPointer turns null when the
        // dialog is freed, which is how the test sees the deletion.
        QPointer<TFormOwnedForm> Dialog = new TFormOwnedForm(Window.get(), Window.get(), true);
        Dialog->show();
        EXPECT_TRUE(Window->OwnerLocked());
        EXPECT_EQ(Log, Locking);
        Log.clear();
        End(Dialog);
        // Released when the dialog closes, not one turn later when it is freed.
        EXPECT_FALSE(Window->OwnerLocked());
        EXPECT_EQ(Log, Unlocking);
        RunDeferredDeletes();
        EXPECT_TRUE(Dialog.isNull()) << "a closed tool dialog frees itself";
        // Still the same two entries: freeing a dialog that has already released its owner must
        // not unlock it a second time.
        EXPECT_EQ(Log, Unlocking);
    }
}

// Closed inside its own modal loop, whose turns then run the posted deletions, a dialog stays
// whole until its caller is done with it: one on the caller's stack is freed by the caller alone,
// one made with new frees itself once control is back in the caller's loop.
TEST_F(FormBases, AModalDialogClosedInItsOwnLoopIsFreedOnlyAfterItsCallerReadItsResult) {
    for (const bool OnStack : {true, false}) {
        SCOPED_TRACE(OnStack ? "on the stack" : "made with new");
        // The optional gives the dialog a caller-owned lifetime whose end the test can choose; for
        // the dialog made with new it stays empty.
        std::optional<TFormOwnedForm> Stacked;
        QPointer<TFormOwnedForm> Dialog =
            OnStack ? &Stacked.emplace(Window.get(), Window.get(), false) : new TFormOwnedForm(Window.get(), Window.get(), false);
        // A zero timer fires once exec has started its loop, so the dialog is rejected, and
        // pending deletions are run, from inside that loop.
        QTimer::singleShot(0, Dialog, [&Dialog] {
            Dialog->reject();
            RunDeferredDeletes();
        });
        EXPECT_EQ(Dialog->exec(), QDialog::Rejected);
        ASSERT_FALSE(Dialog.isNull()) << "freed inside its own loop";
        // Destroys the stacked dialog and does nothing for the other, which the next line frees.
        // No deletion may still be pending for the stacked one, or it would be freed twice.
        Stacked.reset();
        RunDeferredDeletes();
        EXPECT_TRUE(Dialog.isNull());
    }
}

TEST_F(FormBases, DialogWithoutDisableOwnerLeavesTheOwnerAlone) {
    // With no owner to lock and the flag off, showing and closing must not call the lock hooks at
    // all.
    auto* Dialog = new TFormOwnedForm(Window.get(), nullptr, false);
    Dialog->show();
    Dialog->close();
    RunDeferredDeletes();
    EXPECT_FALSE(Window->OwnerLocked());
    EXPECT_TRUE(Log.empty());
}

TEST_F(FormBases, OwnerFreedWithALockingDialogOpenFreesTheDialogWithoutCallingBack) {
    QPointer<TFormOwnedForm> Dialog = new TFormOwnedForm(Window.get(), Window.get(), true);
    Dialog->show();
    // Drops the locking entries so that only calls made during destruction could appear. The log
    // belongs to the fixture and can be read after the window is gone.
    Log.clear();
    Window.reset();
    EXPECT_TRUE(Dialog.isNull());
    EXPECT_TRUE(Log.empty()) << "no hook may run on a window that is being freed";
}

TEST_F(FormBases, MinimisingHidesOwnedDialogsAndRestoringShowsThemAgain) {
    auto* Find = new TFormOwnedForm(Window.get(), Window.get(), false);
    auto* Number = new TFormOwnedForm(Window.get(), Window.get(), true);
    // A plain QDialog with the same parent, for comparison: it shows that hiding is tied to the
    // tool dialog class and not to being the window's child.
    auto* Other = new QDialog(Window.get());
    for (QWidget* Dialog : {static_cast<QWidget*>(Find), static_cast<QWidget*>(Number), static_cast<QWidget*>(Other)})
        Dialog->show();

    Window->showMinimized();
    EXPECT_FALSE(Find->isVisible());
    EXPECT_FALSE(Number->isVisible());
    EXPECT_TRUE(Other->isVisible()) << "only tool dialogs follow their owner";
    EXPECT_TRUE(Window->OwnerLocked()) << "a hidden dialog still exists and keeps its lock";

    Window->showNormal();
    EXPECT_TRUE(Find->isVisible());
    EXPECT_TRUE(Number->isVisible());
}

TEST_F(FormBases, MinimisingTheOwnerLeavesAnOwnedQuestionWaitingForItsAnswer) {
    TFormOwnedForm Question(Window.get(), Window.get(), true);
    Window->show();
    bool Checked = false;
    // Runs inside exec, while the question is waiting. Hiding a QDialog ends its exec loop, so
    // hiding this one along with its owner would return a result nobody chose.
    QTimer::singleShot(0, &Question, [&] {
        Window->showMinimized();
        EXPECT_TRUE(Question.isVisible()) << "minimising answered the question";
        Window->showNormal();
        Checked = true;
        // Neither Accepted (1) nor Rejected (0), so a result of 7 can come only from this call.
        Question.done(7);
    });
    EXPECT_EQ(Question.exec(), 7);
    EXPECT_TRUE(Checked);
}

TEST_F(FormBases, FindAndReplaceRequestsRunOneTurnLaterOnceTheDialogHasClosed) {
    QWidget Editor(Window.get());
    struct Case {
        const char* Kind;
        std::function<void(const TFindRequest&)> Post;
        // A find request must leave the window's replace text as it was; a replace request
        // overwrites it.
        std::string ReplaceStringAfter;
    } Cases[] = {
        {"find", [&](const TFindRequest& R) { PostFindRequest(*Window, &Editor, R); }, "kept"},
        {"replace", [&](const TFindRequest& R) { PostReplaceRequest(*Window, &Editor, R); }, "new"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Kind);
        Window->Requests.clear();
        Window->ReplaceString = "kept";
        QPointer<TFormOwnedForm> Dialog = new TFormOwnedForm(Window.get(), Window.get(), false);
        Dialog->show();
        const TFindRequest Request{"\x8C\x9F\x8D\xF5", "hist", "new", sfrDown | sfrMatchCase, moRegexp};
        QEventLoop Loop;
        std::string Ran;
        bool DialogGone = false;
        // Notes whether the dialog is already freed when the request runs. The request is posted
        // before the dialog closes, so a plain first-in, first-out delivery would find it still
        // there.
        Window->OnRequest = [&](const char* What) {
            Ran = What;
            DialogGone = Dialog.isNull();
            Loop.quit();
        };
        // As the dialog's button does it: post, then close, from inside the event loop.
        QTimer::singleShot(0, [&] {
            C.Post(Request);
            Dialog->close();
            // Neither posting nor closing may run the request directly; it has to wait for a later
            // turn of the loop.
            EXPECT_TRUE(Window->Requests.empty());
        });
        // A limit, so that a request that never arrives fails the checks below instead of hanging
        // the test. With the loop as its context, the timer is dropped when the loop is destroyed.
        QTimer::singleShot(2000, &Loop, &QEventLoop::quit);
        Loop.exec();
        // The callback refers to locals of this pass, so it is removed before they go out of
        // scope.
        Window->OnRequest = nullptr;
        EXPECT_EQ(Ran, C.Kind);
        EXPECT_TRUE(DialogGone);
        ASSERT_EQ(Window->Requests.size(), 1u);
        // The request carries the editor as a window parameter; the texts and options travel
        // through the window's own fields, checked next.
        EXPECT_EQ(WindowFromParam<QWidget>(Window->Requests[0]), &Editor);
        EXPECT_EQ(Window->FindString, Request.FindString);
        EXPECT_EQ(Window->FindHistoryText, "hist");
        EXPECT_EQ(Window->SearchOptions, sfrDown | sfrMatchCase);
        EXPECT_EQ(Window->ExSearchOptions, TMorvaExSearchOptions(moRegexp));
        EXPECT_EQ(Window->ReplaceString, C.ReplaceStringAfter);
    }
}

TEST_F(FormBases, RelayIsNotSynchronous) {
    // The answer 1 comes back at once although the request has not run. Sending the window's
    // posted events then delivers it with its parameter, 7, unchanged.
    EXPECT_EQ(SendMessage(Window.get(), WM_FINDREQUEST, 7, 0), 1);
    EXPECT_TRUE(Window->Requests.empty());
    QCoreApplication::sendPostedEvents(Window.get());
    EXPECT_EQ(Window->Requests, std::vector<WPARAM>{7});
}

TEST_F(FormBases, ARequestRemembersWhereASearchAcrossEditorsStarts) {
    for (const bool NextEditor : {true, false}) {
        // A leftover value, so both cases prove that the field is written: with the window's
        // handle when the search moves on to the next editor, with 0 otherwise.
        SearchStartWindow = 99;
        Window->ExSearchOptions = NextEditor ? TMorvaExSearchOptions(moNextEditor) : TMorvaExSearchOptions(moMatchCase);
        SendMessage(Window.get(), WM_REPLACEREQUEST, 0, 0);
        EXPECT_EQ(SearchStartWindow, NextEditor ? WindowHandleOf(Window.get()) : 0);
        EXPECT_EQ(FindWindowByHandle(SearchStartWindow), NextEditor ? Window.get() : nullptr);
    }
    // Delivers the two requests still queued while the window exists to receive them.
    QCoreApplication::sendPostedEvents(Window.get());
}

TEST_F(FormBases, SearchEndMessageTellsAllSearchedAndNotFoundOnlyWhenAsked) {
    // The expected messages show these bytes as 検索, so the text has to be converted before it is
    // displayed.
    Window->FindString = "\x8C\x9F\x8D\xF5";
    // The "all searched" message ignores the setting, "not found" needs it on, and with neither no
    // box may open.
    struct Case {
        bool AllSearched;
        bool Setting;
        QString Shown;
    } Cases[] = {
        {true, false, QStringLiteral("\"検索\"\r\nですべての画面を検索しました。")},
        {false, true, QStringLiteral("\"検索\"\r\nで検索しましたが、見つかりませんでした。")},
        {false, false, QString()},
    };
    for (const Case& C : Cases) {
        FindErrorDialogEnabled = C.Setting;
        QString Shown;
        // Queued before the call because the message box blocks: the timer fires in the box's own
        // loop, reads its text and closes it.
        QTimer::singleShot(0, [&] {
            if (auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget())) {
                Shown = Box->GetCopyText();
                Box->reject();
            }
        });
        Window->ShowSearchEndMessage(C.AllSearched);
        // When no box opened, the timer has not fired yet. It runs here, while the locals it
        // refers to still exist.
        QCoreApplication::processEvents();
        if (C.Shown.isEmpty())
            EXPECT_TRUE(Shown.isEmpty()) << Shown.toStdString();
        else
            EXPECT_TRUE(Shown.contains(C.Shown)) << Shown.toStdString();
    }
}

TEST_F(FormBases, PostedNumberIsFreedExactlyOnceWhetherHandledIgnoredOrItsWindowClosedFirst) {
    struct Case {
        const char* Name;
        bool Handler;
        bool CloseFirst;
    } Cases[] = {{"handled", true, false}, {"no handler", false, false}, {"window closed first", true, true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QPointer<TPinlBasicForm> Target = new TPinlBasicForm;
        // Closing now schedules the window's deletion, so in the third case the message is posted
        // to a window that is closed but not yet freed.
        Target->setAttribute(Qt::WA_DeleteOnClose);
        Target->show();
        // -1 means no handler ran, which is expected both without a handler and when the window
        // was closed first.
        int Seen = -1;
        if (C.Handler)
            TMessageHandlers::Of(Target).Set(WM_GYOINFO, [&](TMessage& M) -> LRESULT {
                Seen = M.PayloadAs<TGyoInfo>()->Value;
                return 0;
            });
        if (C.CloseFirst)
            Target->close();
        int Freed = 0;
        // Ownership of the payload moves into the message, so it has to be freed whether or not
        // anyone reads it.
        PostMessage(Target, WM_GYOINFO, 0, 0, std::make_unique<TCountedGyoInfo>(&Freed));
        // Deletions go before messages, so the closed window is gone before its message could be
        // handled, and the payload must be freed with it.
        RunDeferredDeletes();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Freed, 1);
        EXPECT_EQ(Seen, C.Handler && !C.CloseFirst ? 120 : -1);
        EXPECT_EQ(Target.isNull(), C.CloseFirst);
        // Does nothing when the window has already freed itself, as the QPointer is null by then.
        delete Target;
    }
}

TEST_F(FormBases, ToolDialogTakesTheMainShortcutsAndColoursAndActsOnItsFocusedEdit) {
    // Set before the dialog is made, so that it can take them up. Only Copy and Cut2 get keys;
    // Paste is left out to show that an unset shortcut stays empty on the action.
    MainEditShortcuts = [] {
        TMainEditShortcuts Keys;
        Keys.Copy = QKeySequence(Qt::CTRL | Qt::Key_Insert);
        Keys.Cut2 = QKeySequence(Qt::SHIFT | Qt::Key_Delete);
        return Keys;
    };
    const std::unique_ptr<TEditorProp> Main(TEditorProp::Create<TEditorProp>());
    Main->SetColor(QColor(0x11, 0x22, 0x33));
    MainEditorProp = [&Main] { return Main.get(); };
    DialogComponentColor = true;
    auto* Dialog = new TFormOwnedForm(Window.get(), Window.get(), false);
    auto* Edit = new QLineEdit(QStringLiteral("abc"), Dialog);
    Dialog->show();
    EXPECT_EQ(Edit->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(Dialog->EditCopyStd->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(Dialog->EditCutStd2->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_TRUE(Dialog->EditPasteStd->shortcut().isEmpty());

    Edit->setFocus();
    // The edit actions work on the dialog's focused widget, so without focus the steps below would
    // test nothing.
    ASSERT_EQ(Dialog->focusWidget(), Edit);
    Dialog->EditSelectAllStd->trigger();
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("abc"));
    // The second cut action must do a full cut: the field is emptied and the clipboard filled.
    // Undo then brings the text back for the delete step.
    Dialog->EditCutStd2->trigger();
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    Dialog->EditUndoStd->trigger();
    EXPECT_EQ(Edit->text(), QStringLiteral("abc"));
    // The cursor stands between a and b with nothing selected, so the delete action removes the b
    // and leaves "ac".
    Edit->setCursorPosition(1);
    Dialog->EditDeleteStd->trigger();
    EXPECT_EQ(Edit->text(), QStringLiteral("ac"));
    Dialog->close();
}

// An editor in a tool dialog gets the Delete key the dialog's delete action takes, and Esc closes the
// dialog from it.
TEST_F(FormBases, AnEditorInAToolDialogDeletesWithDeleteAndEscClosesTheDialog) {
    auto* Dialog = new TFormOwnedForm(Window.get(), Window.get(), false);
    // The dialog frees itself after closing, so its end is watched through this pointer rather
    // than the raw one.
    const QPointer<TFormOwnedForm> Alive(Dialog);
    auto* Editor = new TEditor(Dialog);
    Editor->resize(200, 100);
    Dialog->show();
    Dialog->activateWindow();
    // QApplication::focusWidget reports the editor only while its window is active, and the key
    // clicks below depend on that focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
    Editor->CreateHandle();
    Editor->Lines()->SetText("abc");
    // Row 0, column 1 lies between a and b, so one Delete must turn "abc" into "ac". An unchanged
    // text would mean that the key was lost between the dialog's action and the editor.
    Editor->SetRowCol(0, 1);
    Editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Editor);
    QTest::keyClick(Editor, Qt::Key_Delete);
    EXPECT_EQ(Editor->Lines()->Get(0), "ac");
    QTest::keyClick(Editor, Qt::Key_Escape);
    EXPECT_FALSE(Dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Alive.isNull());
}

TEST_F(FormBases, RightShiftWithRightCtrlIsNotedAtKeyDown) {
    constexpr quint32 RightShift = 0xFFE2, RightCtrl = 0xFFE4, LeftCtrl = 0xFFE3;
    // Qt uses one key code for both Shift keys and one for both Ctrl keys, so the side can be told
    // only from the native virtual key, passed as the fifth argument.
    const auto Key = [&](QEvent::Type Type, int Code, Qt::KeyboardModifiers Mods, quint32 Native) {
        QKeyEvent Event(Type, Code, Mods, 0, Native, 0);
        QApplication::sendEvent(Window.get(), &Event);
    };
    Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, RightShift);
    EXPECT_FALSE(Window->RightShiftCtrlDown);
    // Right Shift with the left Ctrl is not the pair, although the modifiers are the same as with
    // the right one.
    Key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, LeftCtrl);
    EXPECT_FALSE(Window->RightShiftCtrlDown);
    Key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, RightCtrl);
    EXPECT_TRUE(Window->RightShiftCtrlDown);
    Key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, 'a');
    EXPECT_TRUE(Window->RightShiftCtrlDown) << "whatever key is pressed while both are held";
    Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier, RightShift);
    // The flag is checked after the next key press, since it is brought up to date at key down;
    // the release alone only changes which keys count as held.
    Key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 'a');
    EXPECT_FALSE(Window->RightShiftCtrlDown);
    // Shift let go while another window had the keyboard: the next key shows it missing.
    Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier, RightShift);
    EXPECT_TRUE(Window->RightShiftCtrlDown);
    // No release of Shift was sent; its absence from the modifiers alone must clear the flag.
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, 'b');
    EXPECT_FALSE(Window->RightShiftCtrlDown);
}

TEST_F(FormBases, PlainDialogOpensCentredOverItsOwnerUnlessPlacedFirst) {
    Window->move(100, 80);
    // A control inside the window is passed as the parent, to check that the dialog looks up to
    // the form for its owner.
    QWidget Inside(Window.get());
    TNeoSDIDialog Centred(&Inside);
    Centred.resize(120, 60);
    Centred.show();
    EXPECT_EQ(Centred.OwnerForm, Window.get()) << "the owner is the form, not the control inside it";
    // Compares the centres of the outer frames. The limit is on the sum of both distances: 4
    // across and 5 down make 9 and pass, 6 and 5 make 11 and fail.
    const QPoint Offset = Centred.frameGeometry().center() - Window->frameGeometry().center();
    EXPECT_LE(Offset.manhattanLength(), 10);

    TNeoSDIDialog Placed(Window.get());
    Placed.resize(120, 60);
    // A move before the first show counts as a chosen place, and showing must not centre the
    // dialog over it.
    Placed.move(5, 6);
    Placed.show();
    EXPECT_EQ(Placed.pos(), QPoint(5, 6));
}

} // namespace
