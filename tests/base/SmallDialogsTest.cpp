/*
 * Runs the small input dialogs on a bare main window and checks what they give back. The number
 * and string dialogs return at once and later post a message to the window, which the fixture's
 * handlers store in Received and Joined when Flush delivers it. The duplicate and encoding dialogs
 * block in exec, so a zero-delay timer set beforehand works them from inside the modal loop, and
 * their fields hold the result.
 */
#include "base/forms/BasicForm.h"
#include "base/dialogs/ChgEncodeForm.h"
#include "base/filedialogs/EncodingLists.h"
#include "base/controls/FlatButtons.h"
#include "base/dialogs/FormDup.h"
#include "base/forms/GyoInfo.h"
#include "base/dialogs/InputOwnedDialog.h"
#include "base/hooks/NeighbourServices.h"
#include "base/controls/NumberEdit.h"
#include "base/dialogs/StrInputDlg.h"
#include "base/controls/ThemedComboBoxes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

class SmallDialogs : public testing::Test {
protected:
    void SetUp() override {
        Window = std::make_unique<TPinlBasicForm>();
        Window->show();
        MainWindowForm = Window.get();
        TMessageHandlers& Handlers = TMessageHandlers::Of(Window.get());
        Handlers.Set(WM_GYOINFO, [this](TMessage& M) {
            // A message without this payload is not recorded, so a wrong payload type shows as an
            // empty Received.
            if (auto* Info = M.PayloadAs<TGyoInfo>())
                Received.push_back({Info->Kind, Info->Value, int(M.WParam)});
            return LRESULT(0);
        });
        Handlers.Set(WM_CONCATIGYOEND, [this](TMessage& M) {
            if (auto* Text = M.PayloadAs<TConcatiGyoEnd>())
                Joined.push_back(Text->Text);
            return LRESULT(0);
        });
    }
    // The window goes first, then deletions still pending are run, and the global is cleared so
    // that the next test does not start with a pointer to a dead window.
    void TearDown() override {
        Window.reset();
        Flush();
        MainWindowForm = nullptr;
    }
    // The plain call passes over deferred deletions because no event loop is running, so a second
    // call asks for them by type. Messages come first: a result is stored before its dialog is
    // freed.
    static void Flush() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives null when the window has no such dialog.
    template <class T> T* Shown() { return Window->findChild<T*>(); }
    // Sends the press directly, so the dialog has handled it on return; what it posts still needs
    // Flush.
    static void Key(QWidget* W, int Key) {
        QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier);
        QApplication::sendEvent(W, &Down);
    }

    struct TReceived {
        int Kind, Value, Target;
    };
    std::vector<TReceived> Received;
    std::vector<std::string> Joined;
    std::unique_ptr<TPinlBasicForm> Window;
};

TEST_F(SmallDialogs, NumberDialogAcceptsOnlyWholeNumbersWithinItsLimits) {
    // The numbers are the lower and upper limit, the initial value, the kind and the target. Here
    // 1 to 10 is accepted, both ends included.
    ShowNumberInputDialog(Window.get(), "x", "y", "z", 1, 10, 0, 2, 77);
    auto* Dialog = Shown<TInputOwnedDialog>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Dialog->MemoGyo->text().isEmpty()) << "an initial value of 0 leaves the box empty";
    const std::pair<const char*, bool> Cases[] = {{"", false}, {"1", true},  {"10", true},
                                                  {"0", false}, {"11", false}, {"  ", false}};
    for (const auto& [Text, Enabled] : Cases) {
        Dialog->MemoGyo->setText(QString::fromLatin1(Text));
        EXPECT_EQ(Dialog->BtnIdo->isEnabled(), Enabled) << "'" << Text << "'";
    }
    // Enter on an empty box does nothing.
    Dialog->MemoGyo->setText(QString());
    Key(Dialog->MemoGyo, Qt::Key_Return);
    Flush();
    EXPECT_TRUE(Received.empty());
    ASSERT_NE(Shown<TInputOwnedDialog>(), nullptr);
}

TEST_F(SmallDialogs, NumberDialogPostsItsResultOnceAndRefusesASecondDialog) {
    ShowNumberInputDialog(Window.get(), "x", "y", "z", 0, 99999, 2, 5, 42);
    // A QPointer turns null when the dialog is destroyed, so the check after closing does not
    // touch freed memory.
    QPointer<TInputOwnedDialog> Dialog = Shown<TInputOwnedDialog>();
    ASSERT_TRUE(Dialog);
    EXPECT_EQ(Dialog->MemoGyo->text(), "2");
    ShowNumberInputDialog(Window.get(), "x", "y", "z", 0, 9, 0, 1, 42);
    EXPECT_EQ(Window->findChildren<TInputOwnedDialog*>().size(), 1) << "the locked window takes no second dialog";
    Dialog->MemoGyo->setText("300");
    Key(Dialog->MemoGyo, Qt::Key_Enter);
    Flush();
    // The message carries kind 5 and target 42 from the first call, with the typed 300 as its
    // value.
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].Kind, 5);
    EXPECT_EQ(Received[0].Value, 300);
    EXPECT_EQ(Received[0].Target, 42);
    EXPECT_TRUE(Dialog.isNull()) << "the dialog frees itself once it closes";
    EXPECT_FALSE(Window->OwnerLocked());
}

TEST_F(SmallDialogs, StringDialogNeedsMoreThanBlanksAndPostsShiftJIS) {
    ShowStringInputDialog(Window.get(), 9);
    auto* Dialog = Shown<TStrInputDlg>();
    ASSERT_NE(Dialog, nullptr);
    Dialog->Edit1->setText("   ");
    EXPECT_FALSE(Dialog->CuteButton1->isEnabled());
    // Return must not get round the disabled button: nothing is posted.
    Key(Dialog->Edit1, Qt::Key_Return);
    Flush();
    EXPECT_TRUE(Joined.empty());
    // What input methods commit for 〜 ‖ − — goes as the code page 932 twins, not as "?".
    Dialog->Edit1->setText(QStringLiteral("、\u301C\u2016\u2212\u2014"));
    EXPECT_TRUE(Dialog->CuteButton1->isEnabled());
    Dialog->CuteButton1->click();
    Flush();
    ASSERT_EQ(Joined.size(), 1u);
    EXPECT_EQ(Joined[0], "\x81\x41\x81\x60\x81\x61\x81\x7C\x81\x5C");
}

TEST_F(SmallDialogs, DuplicateDialogGivesTheKeyRuleOrMinusOneOnEscape) {
    // The modal dialogs free themselves after closing; the caller reads them right after the run.
    QPointer<TFormDup> Dup = new TFormDup(Window.get());
    // Must be set before exec, which returns only once the dialog is closed.
    QTimer::singleShot(0, [&] { Key(Dup, Qt::Key_Escape); });
    Dup->exec();
    // Still readable here, since the deletion waits until Flush.
    EXPECT_EQ(Dup->KeyIndex, -1);
    Flush();
    EXPECT_TRUE(Dup.isNull());

    Dup = new TFormDup(Window.get());
    Dup->RadioItems->button(3)->setChecked(true);
    Dup->CheckBoxLS->setChecked(true);
    QTimer::singleShot(0, [&] { Dup->CoolFlatButton2->click(); });
    EXPECT_EQ(Dup->exec(), QDialog::Accepted);
    // The key rule is the id of the checked radio button.
    EXPECT_EQ(Dup->KeyIndex, 3);
    EXPECT_TRUE(Dup->CaseSensitive);
}

TEST_F(SmallDialogs, EncodingDialogMapsListEntriesToStoredCodes) {
    const std::pair<int, int> IndexToCode[] = {{0, 2}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 10}, {7, 11}, {8, 9}};
    for (const auto& [Index, Code] : IndexToCode) {
        EXPECT_EQ(EncodingIndexToCode(Index), Code);
        // The last entry maps one way only: index 8 gives code 9, but code 9 leads back to index
        // 2.
        if (Index < 8) {
            EXPECT_EQ(EncodingCodeToIndex(Code), Index);
        }
    }
    // Codes without an entry of their own fall back to index 2, Shift-JIS.
    for (int Other : {0, 1, 3, 9, 99})
        EXPECT_EQ(EncodingCodeToIndex(Other), 2) << Other;

    auto* Form = new TFormChgEncode(Window.get());
    Form->EncodingCode = 3; // JIS ( B has no entry: Shift-JIS is offered
    Form->LineEndCode = 0;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(Form->Cmb->currentText(), "Shift-JIS");
        EXPECT_EQ(Form->Cmb2->currentText(), "CR + LF");
        // Entry 6 stands for code 10, as in the table above. The line-end code is not the list
        // index either: entry 2 comes back as 3.
        Form->Cmb->setCurrentIndex(6);
        Form->Cmb2->setCurrentIndex(2);
        Form->CoolFlatButton2->click();
    });
    EXPECT_EQ(Form->exec(), QDialog::Accepted);
    EXPECT_EQ(Form->EncodingCode, 10);
    EXPECT_EQ(Form->LineEndCode, 3);
}

} // namespace
