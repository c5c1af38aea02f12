// The Format menu's commands on a real editor with a selection, through the dialogs they show.
#include "mainwindow/CommandGroups.h"
#include "mainwindow/FormatCommands.h"

#include "engine/EditorStrings.h"
#include "engine/EditorWrap.h"
#include "base/controls/FlatButtons.h"
#include "tools/FormDEL.h"
#include "base/dialogs/FormDup.h"
#include "tools/FormInsert.h"
#include "base/forms/GyoInfo.h"
#include "base/dialogs/InputOwnedDialog.h"
#include "editor/MorvaEditorSP.h"
#include "base/controls/NumberEdit.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/UnitFormJHenkan.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window whose active editor is the test's editor.
class TOneEditorForm : public TTabEditorBasicForm {
public:
    // Not owned: SetUp points it at the fixture's own editor, and it is null until then.
    TMorvaEditorSP* Editor = nullptr;
    TMorvaEditorSP* GetActiveEditor() override { return Editor; }
};

// gtest builds a new fixture for each test, so the window, the editor, Notices and Shown start
// afresh. Prefs is global and does not, so a test that changes it has to put it back.
class FormatCommands : public testing::Test {
protected:
    void SetUp() override {
        Form.Editor = &Editor;
        // Records a notice instead of showing a box that would wait for a user. An entry is the
        // text, the kind and the buttons joined by blanks, which is the form the tests compare
        // with.
        Form.ShowNoticeBox = [this](const QString& Text, int Kind, int Buttons) {
            Notices.append(QStringLiteral("%1 %2 %3").arg(Text).arg(Kind).arg(Buttons));
            return 0;
        };
        Form.show();
    }
    // Objects given to deleteLater wait for an event loop, and none runs between the steps of a
    // test; this frees them while Form and Editor still exist.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Text is Shift-JIS bytes with CRLF between lines.
    void SelectAll(const std::string& Text) {
        Editor.SetText(Text);
        Editor.SelectAll();
    }
    std::string Text() const { return Editor.Lines()->Text(); }
    // Runs the window's command of that name, its state brought up to the editor's first as the
    // editor's selection events would.
    void Run(const char* Name) {
        QAction* Item = Form.Action(QString::fromLatin1(Name));
        // A failed assertion here leaves only Run, not the test that called it.
        ASSERT_NE(Item, nullptr) << Name;
        // A disabled QAction ignores trigger(), so with stale state the command would silently not
        // run.
        Form.UpdateSelectionDependentActions();
        Item->trigger();
    }
    // Plays the user on the dialog of type T once it is up; Shown tells whether it came up at all.
    template <class T> void Answer(std::function<void(T&)> Work) {
        // Has to be called before Run: the command stays in the dialog's own loop until it closes,
        // and the timer queued here fires inside that loop. If no dialog comes up, the timer stays
        // pending until events are next processed.
        QTimer::singleShot(0, &Form, [this, Work] {
            // A dialog closed before stays until its caller's loop frees it: the one up is shown.
            for (T* Dialog : Form.findChildren<T*>())
                if (Dialog->isVisible()) {
                    // Nothing here sets it back to false, so a test that expects no dialog after
                    // an earlier one resets it first.
                    Shown = true;
                    Work(*Dialog);
                    return;
                }
        });
    }

    TOneEditorForm Form;
    TMorvaEditorSP Editor;
    QStringList Notices;
    bool Shown = false;
};

// Two bytes for one character, so byte 1 of a line that starts with it lies inside the character.
const std::string HiraganaA = "\x82\xA0"; // あ

TEST_F(FormatCommands, TrimsTakeTheBlanksOfEverySelectedLine) {
    SelectAll("  a  \r\n\t" + HiraganaA + "\t\r\nc");
    // Takes leading blanks and tabs only: "  a  " keeps its two trailing blanks, which the double
    // trim below then removes.
    Run("ActionFrontTrim");
    EXPECT_EQ(Text(), "a  \r\n" + HiraganaA + "\t\r\nc");
    Editor.SelectAll();
    Run("ActionDoubleTrim");
    EXPECT_EQ(Text(), "a\r\n" + HiraganaA + "\r\nc");
}

TEST_F(FormatCommands, LineBreaksGoUnlessTheSelectionIsTooLong) {
    SelectAll("a\r\nb\r\nc");
    Run("ActionDeleteCRLF");
    EXPECT_EQ(Text(), "abc");
    EXPECT_TRUE(Notices.isEmpty());

    // 0x4000 bytes, 2 for the line break and 0x4000 - 2 more make exactly 0x8000, a size the
    // command refuses with a notice and an unchanged text.
    const std::string Long = std::string(0x4000, 'x') + "\r\n" + std::string(0x4000 - 2, 'y');
    SelectAll(Long);
    ASSERT_EQ(Editor.GetSelText().size(), 0x8000u);
    Run("ActionDeleteCRLF");
    EXPECT_EQ(Text(), Long);
    EXPECT_EQ(Notices, QStringList{QStringLiteral("選択文字列が長すぎます。 1 16")});
}

TEST_F(FormatCommands, EmptyLinesGo) {
    SelectAll("a\r\n\r\nb\r\n\r\n");
    // Both the empty line in the middle and the one at the end go, while the line break that ends
    // "b" stays.
    Run("ActionDeleteCRLFCRLF");
    EXPECT_EQ(Text(), "a\r\nb\r\n");
}

TEST_F(FormatCommands, InsertGoesIntoEverySelectedLineAtTheChosenByte) {
    SelectAll(HiraganaA + "bc\r\nx");
    Answer<TFormInsert>([](TFormInsert& D) {
        D.Edit1->setText(QStringLiteral("|"));
        D.Places->button(2)->click();
        D.SpinEdit1->setValue(1); // inside あ: before it
        D.ButtonInsert->click();
    });
    Run("ActionInsertGyoTop");
    EXPECT_TRUE(Shown);
    // Byte 1 of the first line falls inside the two-byte character, so the bar moves back to byte
    // 0; in "x" byte 1 is the end of the line, so the bar follows it.
    EXPECT_EQ(Text(), "|" + HiraganaA + "bc\r\nx|");
}

TEST_F(FormatCommands, CancelledOrEscapedDialogsAndNoSelectionLeaveTheTextAlone) {
    SelectAll("abc\r\ndef");
    Answer<TFormInsert>([](TFormInsert& D) {
        D.Edit1->setText(QStringLiteral("x"));
        D.ButtonCancel->click();
    });
    Run("ActionInsertGyoTop");
    Answer<TFormDEL>([](TFormDEL& D) {
        D.SpinEdit1->setValue(2);
        D.close();
    });
    Run("ActionDelGyoTop");
    EXPECT_EQ(Text(), "abc\r\ndef");
    // Equal text alone would not show a command that wrote the same text back; the flag does.
    EXPECT_FALSE(Editor.Modified);

    Editor.CleanSelection();
    Shown = false;
    // Still closes the dialog, so that one shown by mistake fails the test instead of blocking it.
    Answer<TFormDEL>([](TFormDEL& D) { D.close(); });
    Run("ActionDelGyoTop");
    // No dialog loop has run the queued answer, so it runs here; without this Shown would be false
    // whatever was on screen.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Shown) << "no dialog without a selection";
}

TEST_F(FormatCommands, DeleteCutsEverySelectedLineToTheEnd) {
    SelectAll("key=value\r\nno match\r\na=b=c");
    Answer<TFormDEL>([](TFormDEL& D) {
        D.Places->button(4)->click();
        D.Edit1->setText(QStringLiteral("="));
        D.Directions->button(1)->click();
        D.ButtonDelete->click();
    });
    Run("ActionDelGyoTop");
    // The cut starts after the first "=", which stays: "a=b=c" becomes "a=". A line without the
    // text is left as it is.
    EXPECT_EQ(Text(), "key=\r\nno match\r\na=");
}

TEST_F(FormatCommands, WrappedRowsBecomeLinesOnlyWithWordWrap) {
    // The width alone changes nothing while word wrap is off; once it is on, 30 bytes show as rows
    // of 20 and 10, and the row end becomes a line break.
    Editor.WrapOption()->SetWrapByte(20);
    SelectAll(std::string(30, 'a'));
    Run("ActionWraptoCRLF");
    EXPECT_EQ(Text(), std::string(30, 'a')) << "word wrap off";

    Editor.SetWordWrap(true);
    Editor.SelectAll();
    Run("ActionWraptoCRLF");
    EXPECT_EQ(Text(), std::string(20, 'a') + "\r\n" + std::string(10, 'a'));
}

TEST_F(FormatCommands, TheByteWidthIsAskedWithTheWrapWidthOrTheQuoteWidth) {
    const int Saved = Prefs.FInyoByte;
    Prefs.FInyoByte = 64;
    SelectAll(std::string(50, 'b'));
    Run("ActionShiteiCRLF");
    // This dialog does not hold up its command: Run returns with it open, so it is looked up here
    // and not played through Answer.
    auto* Dialog = Form.findChild<TInputOwnedDialog*>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("バイト数の指定"));
    // With WrapMode off the proposed width comes from Prefs.FInyoByte; with it on, further down,
    // it is the editor's wrap width of 40.
    EXPECT_EQ(Dialog->InitialValue, 64);
    EXPECT_EQ(Dialog->Kind, 1);
    EXPECT_EQ(Dialog->MinValue, 20);
    EXPECT_EQ(Dialog->MaxValue, 2000);
    Dialog->MemoGyo->setText(QStringLiteral("20"));
    Dialog->BtnIdoClick();
    // Delivers what is still posted before the text is checked; 50 bytes at width 20 give lines of
    // 20, 20 and 10.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Text(), std::string(20, 'b') + "\r\n" + std::string(20, 'b') + "\r\n" + std::string(10, 'b'));
    // Frees the closed dialog, so that the next findChild can only return the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Editor.WrapMode = true;
    Editor.WrapOption()->SetWrapByte(40);
    Editor.SelectAll();
    Run("ActionShiteiCRLF");
    Dialog = Form.findChild<TInputOwnedDialog*>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->InitialValue, 40);
    Dialog->close();
    Prefs.FInyoByte = Saved;
}

TEST_F(FormatCommands, DuplicateLinesGoByTheChosenKey) {
    SelectAll("a,1\r\nb,2\r\na,3\r\nB,2");
    Answer<TFormDup>([](TFormDup& D) {
        D.RadioItems->button(1)->setChecked(true); // to the first comma
        D.CoolFlatButton2->click();
    });
    Run("ActionDelDup");
    // The keys are a, b, a and B. The first line of a key stays, and B counts as b, so the last
    // two lines go together with the break before them.
    EXPECT_EQ(Text(), "a,1\r\nb,2");
}

TEST_F(FormatCommands, SelectionCommandsFollowTheSelection) {
    const char* const Names[] = {"ActionUpper",      "ActionSort",       "ActionShiteiCRLF", "ActionFrontTrim",
                                 "ActionDeleteCRLF", "ActionInsertGyoTop", "ActionDelGyoTop", "ActionWraptoCRLF"};
    for (bool Selection : {false, true}) {
        // Passes the state directly while the editor has no selection, so the argument alone
        // decides.
        UpdateSelectionActions(Form, Selection);
        for (const char* Name : Names)
            EXPECT_EQ(Form.Action(QString::fromLatin1(Name))->isEnabled(), Selection) << Name;
        for (const char* Name : {"mnuSelectChange", "mnuSelectDelete"})
            EXPECT_EQ(Form.findChild<QMenu*>(QString::fromLatin1(Name))->isEnabled(), Selection) << Name;
    }
}

TEST_F(FormatCommands, DuplicateLinesNeedASelectionOverSeveralLines) {
    QAction* DelDup = Form.Action(QStringLiteral("ActionDelDup"));
    EXPECT_FALSE(DelDup->isEnabled()) << "disabled at start";
    Editor.SetText("abc\r\ndef");
    Editor.SetSelStart(0);
    Editor.SetSelLength(3);
    Form.UpdateSelectionDependentActions();
    EXPECT_FALSE(DelDup->isEnabled()) << "one line";
    // The start stays at 0 and the line break counts as two bytes, so 6 bytes reach the "d" of the
    // second line.
    Editor.SetSelLength(6);
    Form.UpdateSelectionDependentActions();
    EXPECT_TRUE(DelDup->isEnabled());
    Editor.CleanSelection();
    Form.UpdateSelectionDependentActions();
    EXPECT_FALSE(DelDup->isEnabled());
}

TEST_F(FormatCommands, ConversionsRewriteTheSelectionAndTheWidthCommandsOpenTheirDialog) {
    // Shift-JIS: "ａ" 82 81, "ｂ" 82 82, "あ" 82 A0, "ア" 83 41, the full-width blank 81 40.
    const struct {
        const char* Command;
        // The literal with the full-width blank is split before its "b" because a hex escape takes
        // in every hex digit that follows, and b is one.
        std::string Before, After;
    } Cases[] = {
        {"ActionUpper", "abC", "ABC"},
        {"Actionlower", "AbC", "abc"},
        {"ActionDouble", "ab", "\x82\x81\x82\x82"},
        {"ActionSingle", "\x82\x81\x82\x82", "ab"},
        {"ActionKata", "\x82\xA0", "\x83\x41"},
        {"ActionHira", "\x83\x41", "\x82\xA0"},
        {"Action2SPtoSP", "a   b", "a b"},
        {"ActionDSPtoSP", "a\x81\x40" "b", "a b"},
    };
    for (const auto& Case : Cases) {
        SelectAll(Case.Before);
        Run(Case.Command);
        EXPECT_EQ(Text(), Case.After) << Case.Command;
    }
    for (const auto& [Command, Direction] : {std::pair{"ActionZenkaku", 1}, std::pair{"ActionHankaku", 0}}) {
        SelectAll("ab");
        Run(Command);
        const auto Dialogs = Form.findChildren<TFormJHenkan*>();
        ASSERT_EQ(Dialogs.size(), 1) << Command;
        EXPECT_EQ(Dialogs.front()->Direction(), Direction) << Command;
        EXPECT_TRUE(Dialogs.front()->isVisible()) << Command;
        // Deleted at once, not later, so that the next command's search finds exactly one dialog.
        delete Dialogs.front();
    }
}

struct TEditCase {
    const char* Command;
    std::string Before;
    // Offsets are in bytes and a line break counts as two: length 10 covers all of "abc\r\n  def".
    int SelStart, SelLength; // a length of 0: no selection, the caret at SelStart
    std::string After;
};

TEST_F(FormatCommands, EditingCommandsChangeTheActiveEditor) {
    const TEditCase Cases[] = {
        {"ActionSort", "b\r\nc\r\na", 0, 8, "a\r\nb\r\nc"},
        {"ActionSort2", "b\r\nc\r\na", 0, 8, "c\r\nb\r\na"},
        {"ActionGyoLastBS", "abcdef", 3, 0, "def"},
        {"ActionGyoLastDelete", "abcdef", 3, 0, "abc"},
        {"ActionDeleteTabSpaceFromCaretPrev", "ab \t cd", 5, 0, "abcd"},
        {"ActionDeleteTabSpaceFromCaretNext", "ab \t cd", 2, 0, "abcd"},
        {"ActionRowTopUppercase", "abc\r\n  def", 0, 10, "Abc\r\n  Def"},
        {"ActionDoubleCotation", "x say y", 2, 3, "x \"say\" y"},
        {"ActionMenuIndent", "a\r\nb", 0, 4, "\ta\r\n\tb"},
        {"ActionMenuUnIndent", "\ta\r\n\tb", 0, 6, "a\r\nb"},
        {"ActionTabIndentToSP", "\tx", 0, 0, "        x"},
        {"ActionSPIndentToTab", "        x", 0, 0, "\tx"},
    };
    for (const auto& C : Cases) {
        Editor.SetText(C.Before);
        Editor.SetSelStart(C.SelStart);
        if (C.SelLength > 0)
            Editor.SetSelLength(C.SelLength);
        Run(C.Command);
        EXPECT_EQ(Text(), C.After) << C.Command;
        // A case of length 0 never sets a length, so a selection left from the case before must
        // not carry over into it.
        Editor.CleanSelection();
    }
}

} // namespace
