/*
 * Drives the insert, delete and count dialogs as a user would, each in its real modal loop. A test
 * makes a dialog on a shared parent window and passes Run a callback that clicks, types and at
 * last closes it; once exec returns, the test reads the answer from the dialog's public fields.
 * The callback has to close the dialog, or exec would not return. The count tests add an editor
 * for the dialog to read and take the number shown before the dialog closes.
 */
#include "tools/FormCount.h"
#include "tools/FormDEL.h"
#include "tools/FormInsert.h"

#include "base/forms/BasicForm.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class LineToolDialogs : public testing::Test {
protected:
    void SetUp() override {
        Window = std::make_unique<TPinlBasicForm>();
        Window->show();
    }
    // Deleting the window deletes the dialogs that are still its children. Objects waiting on
    // deleteLater are then removed by hand, since no event loop runs between tests to do it.
    void TearDown() override {
        Window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sends the key press straight to the widget, so the test does not depend on which widget has
    // the focus or on an active window.
    static void Key(QWidget* W, int Key) {
        QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier);
        QApplication::sendEvent(W, &Down);
    }
    // Runs the dialog modally while Work plays the user; the dialog answer.
    static int Run(QDialog* Dialog, const std::function<void()>& Work) {
        // exec blocks, so the work is queued first and starts on the first turn of the dialog's
        // own loop. With the dialog as its context the work is dropped if the dialog is destroyed
        // before that.
        QTimer::singleShot(0, Dialog, Work);
        return Dialog->exec();
    }
    std::unique_ptr<TPinlBasicForm> Window;
};

TEST_F(LineToolDialogs, InsertGivesTheStringAndThePlace) {
    QPointer<TFormInsert> Form = new TFormInsert(Window.get());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("指定場所に文字列挿入"));
    Run(Form, [&] {
        EXPECT_FALSE(Form->ButtonInsert->isEnabled()) << "nothing to insert yet";
        EXPECT_FALSE(Form->SpinEdit1->isEnabled());
        // The four signs after the two kanji are the code points of the JIS tables. Windows' table
        // for code page 932 pairs the same double-byte codes with other code points, for example
        // 81 60 with U+FF5E instead of U+301C, so a plain conversion by that table would lose
        // them.
        Form->Edit1->setText(QStringLiteral("日本\u301C\u2016\u2212\u2014"));
        EXPECT_TRUE(Form->ButtonInsert->isEnabled());
        // A click and not setChecked, so that the button goes through the same signals as under
        // the user's mouse.
        Form->Places->button(3)->click();
        EXPECT_TRUE(Form->SpinEdit1->isEnabled());
        Form->SpinEdit1->setValue(4);
        Key(Form, Qt::Key_Return);
    });
    // The answer is read after exec, so the dialog must outlive its own closing; the QPointer
    // would be null if it had not.
    ASSERT_TRUE(Form);
    EXPECT_EQ(Form->Mode, 3);
    EXPECT_EQ(Form->Text, "\x93\xFA\x96\x7B\x81\x60\x81\x61\x81\x7C\x81\x5C") << "JIS forms as their twins";
    EXPECT_EQ(Form->Count, 4);

    Form = new TFormInsert(Window.get());
    Run(Form, [&] {
        // The number box of a new dialog is disabled, but setValue works all the same. The 9 must
        // not reach Count, because place 1 takes no number.
        Form->SpinEdit1->setValue(9);
        Form->Places->button(1)->click();
        Form->Edit1->setText(QStringLiteral(";"));
        Form->ButtonInsert->click();
    });
    EXPECT_EQ(Form->Mode, 1);
    EXPECT_EQ(Form->Count, 0) << "the number counts only for bytes and characters";
}

// The two ways out differ in Mode: the cancel button gives -1 and Escape gives 0, even after place
// 2 was chosen. The typed text is given up in both.
TEST_F(LineToolDialogs, InsertCancelAndEscapeLeaveNothingToInsert) {
    QPointer<TFormInsert> Form = new TFormInsert(Window.get());
    Run(Form, [&] {
        Form->Edit1->setText(QStringLiteral("x"));
        Form->ButtonCancel->click();
    });
    EXPECT_EQ(Form->Mode, -1);
    EXPECT_TRUE(Form->Text.empty());

    Form = new TFormInsert(Window.get());
    Run(Form, [&] {
        Form->Edit1->setText(QStringLiteral("x"));
        Form->Places->button(2)->click();
        Key(Form, Qt::Key_Escape);
    });
    EXPECT_EQ(Form->Mode, 0);
    EXPECT_TRUE(Form->Text.empty());
}

// The delete button follows the chosen place: places that count need a number above zero, the
// first-text place needs a text. Enter obeys the same rule as the button.
TEST_F(LineToolDialogs, DeleteIsOfferedOnlyForANumberAboveZeroOrAText) {
    QPointer<TFormDEL> Form = new TFormDEL(Window.get());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("指定場所で削除"));
    Run(Form, [&] {
        EXPECT_EQ(Form->Places->checkedId(), 2);
        EXPECT_EQ(Form->Directions->checkedId(), 0);
        EXPECT_FALSE(Form->ButtonDelete->isEnabled()) << "bytes with 0";
        // An Enter that got through would close the dialog, so its staying visible shows that the
        // key was ignored.
        Key(Form, Qt::Key_Return);
        EXPECT_TRUE(Form->isVisible()) << "Enter does nothing while disabled";
        Form->SpinEdit1->setValue(1);
        EXPECT_TRUE(Form->ButtonDelete->isEnabled());
        // The number box still holds 1, but for this place only the text counts, so the button
        // goes off again.
        Form->Places->button(4)->click();
        EXPECT_FALSE(Form->ButtonDelete->isEnabled()) << "first text without a text";
        EXPECT_TRUE(Form->Edit1->isEnabled());
        EXPECT_FALSE(Form->SpinEdit1->isEnabled());
        Form->Edit1->setText(QStringLiteral("=\u301C\u2016\u2212\u2014"));
        EXPECT_TRUE(Form->ButtonDelete->isEnabled());
        Form->Directions->button(1)->click();
        Key(Form, Qt::Key_Return);
    });
    ASSERT_TRUE(Form);
    EXPECT_EQ(Form->Mode, 4);
    EXPECT_EQ(Form->Direction, 1);
    // The text place reports -1 as its number although the box still holds 1; the insert dialog
    // gives 0 where the number does not count.
    EXPECT_EQ(Form->Count, -1);
    EXPECT_EQ(Form->Text, "=\x81\x60\x81\x61\x81\x7C\x81\x5C") << "JIS forms as their twins";

    Form = new TFormDEL(Window.get());
    Run(Form, [&] {
        Form->Places->button(4)->click();
        // Typed for place 4 and left in the box when the place changes to 3: Text must come back
        // empty then.
        Form->Edit1->setText(QStringLiteral("left over"));
        Form->Places->button(3)->click();
        Form->SpinEdit1->setValue(5);
        Form->ButtonDelete->click();
    });
    EXPECT_EQ(Form->Mode, 3);
    EXPECT_EQ(Form->Count, 5);
    EXPECT_TRUE(Form->Text.empty()) << "the text counts only for the first-text place";
}

TEST_F(LineToolDialogs, DeleteCancelGivesMinusOneAndEscapeZero) {
    QPointer<TFormDEL> Form = new TFormDEL(Window.get());
    Run(Form, [&] { Form->ButtonCancel->click(); });
    EXPECT_EQ(Form->Mode, -1);
    Form = new TFormDEL(Window.get());
    Run(Form, [&] {
        // With 3 entered the deletion could be carried out, so the 0 in Mode comes from Escape and
        // not from a missing number.
        Form->SpinEdit1->setValue(3);
        Key(Form, Qt::Key_Escape);
    });
    EXPECT_EQ(Form->Mode, 0);
}

class CountDialog : public LineToolDialogs {
protected:
    // Opens the count dialog on the editor and reads the number it shows once Work has run.
    QString Count(int Kind, const std::function<void(TFormCount&)>& Work) {
        // Kind chooses what is counted: the tests use 0 for characters and 1 for words, and the
        // window title follows it.
        QPointer<TFormCount> Form = new TFormCount(Window.get(), &Editor, Kind);
        QString Shown;
        Run(Form, [&] {
            Work(*Form);
            // Read inside the modal loop, while the dialog surely exists, and kept in a local that
            // outlives it.
            Shown = Form->EditCount->text();
            Form->ButtonClose->click();
        });
        return Shown;
    }
    // The dialogs hold a pointer to this editor. They are gone by the end of TearDown, which runs
    // before the fixture's members are destroyed.
    TMorvaEditorSP Editor;
};

TEST_F(CountDialog, CharactersOfTheSelectionOrOfTheWholeText) {
    // The literal is split because "a" and "B" are hexadecimal digits and would otherwise be read
    // into the \xA0 escape.
    Editor.SetText("\x82\xA0" "aB\r\nxyz");
    Editor.SetSelStart(0);
    // Six bytes: two for the kana, two letters and two for CR LF. The dialog counts three, as a
    // double-byte character is one and a line break is none; the whole text gives 3 + 3 = 6.
    Editor.SetSelLength(6); // あaB and the line break
    QPointer<TFormCount> Form = new TFormCount(Window.get(), &Editor, 0);
    Run(Form, [&] {
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("文字数のカウント"));
        EXPECT_TRUE(Form->CheckBoxSelection->isChecked());
        EXPECT_TRUE(Form->CheckBoxSelection->isEnabled());
        Form->ButtonRun->click();
        EXPECT_EQ(Form->EditCount->text(), QStringLiteral("3"));
        Form->CheckBoxSelection->setChecked(false);
        Key(Form, Qt::Key_Return);
        EXPECT_EQ(Form->EditCount->text(), QStringLiteral("6"));
        Key(Form, Qt::Key_Escape);
    });
    // Holds for a dialog that was destroyed on closing as well as for one that is only hidden.
    EXPECT_FALSE(Form && Form->isVisible());

    // Without a selection the check box is disabled and the whole text is counted, again 6.
    Editor.CleanSelection();
    EXPECT_EQ(Count(0,
                    [](TFormCount& F) {
                        EXPECT_FALSE(F.CheckBoxSelection->isEnabled());
                        F.ButtonRun->click();
                    }),
              QStringLiteral("6"));
}

// Punctuation between words is no word, an apostrophe within one does not split it, and neither do
// the colon, slashes and dots of an address. Runs of blanks, tabs and empty lines separate words
// without adding empty ones.
TEST_F(CountDialog, WordsCountAnAddressAsOneWord) {
    const std::pair<const char*, const char*> Cases[] = {
        {"Hello, world", "2"},
        {"don't stop", "2"},
        {"see http://example.com/x now", "3"},
        {"one\r\n\r\n  two\tthree  ", "3"},
    };
    for (const auto& [Text, Words] : Cases) {
        Editor.SetText(Text);
        EXPECT_EQ(Count(1,
                        [](TFormCount& F) {
                            EXPECT_EQ(F.windowTitle(), QStringLiteral("単語数のカウント"));
                            F.ButtonRun->click();
                        }),
                  QString::fromLatin1(Words))
            << Text;
    }
}

TEST_F(CountDialog, TheCountIsShownAtOnceWhenTheSettingAsksForIt) {
    Editor.SetText("abc");
    // Prefs is shared by the whole program, so the old value is put back at the end; the EXPECT
    // checks in between do not leave the test early.
    const bool Saved = Prefs.FWideCountNow;
    Prefs.FWideCountNow = false;
    // The work does nothing and the run button is never pressed: what the box shows comes from
    // opening the dialog alone, nothing with the setting off and 3 with it on.
    EXPECT_EQ(Count(0, [](TFormCount&) {}), QString());
    Prefs.FWideCountNow = true;
    EXPECT_EQ(Count(0, [](TFormCount&) {}), QStringLiteral("3"));
    Prefs.FWideCountNow = Saved;
}

} // namespace
