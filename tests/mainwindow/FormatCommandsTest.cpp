// The Format menu's commands on a real editor with a selection, through the dialogs they show.
#include "FormatCommands.h"

#include "EditorStrings.h"
#include "EditorWrap.h"
#include "FlatButtons.h"
#include "FormDEL.h"
#include "FormDup.h"
#include "FormInsert.h"
#include "GyoInfo.h"
#include "InputOwnedDialog.h"
#include "MorvaEditorSP.h"
#include "NumberEdit.h"
#include "PostedMessage.h"
#include "PrefsVariables.h"
#include "TabEditorBasicForm.h"

#include <QAbstractButton>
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
    TMorvaEditorSP* Editor = nullptr;
    TMorvaEditorSP* GetActiveEditor() override { return Editor; }
};

class FormatCommands : public testing::Test {
protected:
    void SetUp() override {
        Form.Editor = &Editor;
        Form.ShowNoticeBox = [this](const QString& Text, int Kind, int Buttons) {
            Notices.append(QStringLiteral("%1 %2 %3").arg(Text).arg(Kind).arg(Buttons));
            return 0;
        };
        Form.show();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void SelectAll(const std::string& Text) {
        Editor.SetText(Text);
        Editor.SelectAll();
    }
    std::string Text() const { return Editor.Lines()->Text(); }
    // Plays the user on the dialog of type T once it is up; Shown tells whether it came up at all.
    template <class T> void Answer(std::function<void(T&)> Work) {
        QTimer::singleShot(0, &Form, [this, Work] {
            if (T* Dialog = Form.findChild<T*>()) {
                Shown = true;
                Work(*Dialog);
            }
        });
    }

    TOneEditorForm Form;
    TMorvaEditorSP Editor;
    QStringList Notices;
    bool Shown = false;
};

const std::string A = "\x82\xA0"; // あ

TEST_F(FormatCommands, TrimsTakeTheBlanksOfEverySelectedLine) {
    SelectAll("  a  \r\n\t" + A + "\t\r\nc");
    TrimSelectedLines(&Editor, true);
    EXPECT_EQ(Text(), "a  \r\n" + A + "\t\r\nc");
    Editor.SelectAll();
    TrimSelectedLines(&Editor, false);
    EXPECT_EQ(Text(), "a\r\n" + A + "\r\nc");
}

TEST_F(FormatCommands, LineBreaksGoUnlessTheSelectionIsTooLong) {
    SelectAll("a\r\nb\r\nc");
    RemoveSelectionLineBreaks(Form, &Editor);
    EXPECT_EQ(Text(), "abc");
    EXPECT_TRUE(Notices.isEmpty());

    const std::string Long = std::string(0x4000, 'x') + "\r\n" + std::string(0x4000 - 2, 'y');
    SelectAll(Long);
    ASSERT_EQ(Editor.GetSelText().size(), 0x8000u);
    RemoveSelectionLineBreaks(Form, &Editor);
    EXPECT_EQ(Text(), Long);
    EXPECT_EQ(Notices, QStringList{QStringLiteral("選択文字列が長すぎます。 1 16")});
}

TEST_F(FormatCommands, EmptyLinesGo) {
    SelectAll("a\r\n\r\nb\r\n\r\n");
    RemoveSelectionEmptyLines(&Editor);
    EXPECT_EQ(Text(), "a\r\nb\r\n");
}

TEST_F(FormatCommands, InsertGoesIntoEverySelectedLineAtTheChosenByte) {
    SelectAll(A + "bc\r\nx");
    Answer<TFormInsert>([](TFormInsert& D) {
        D.Edit1->setText(QStringLiteral("|"));
        D.Places->button(2)->click();
        D.SpinEdit1->setValue(1); // inside あ: before it
        D.ButtonInsert->click();
    });
    InsertIntoSelectedLines(Form, &Editor);
    EXPECT_TRUE(Shown);
    EXPECT_EQ(Text(), "|" + A + "bc\r\nx|");
}

TEST_F(FormatCommands, CancelledOrEscapedDialogsAndNoSelectionLeaveTheTextAlone) {
    SelectAll("abc\r\ndef");
    Answer<TFormInsert>([](TFormInsert& D) {
        D.Edit1->setText(QStringLiteral("x"));
        D.ButtonCancel->click();
    });
    InsertIntoSelectedLines(Form, &Editor);
    Answer<TFormDEL>([](TFormDEL& D) {
        D.SpinEdit1->setValue(2);
        D.close();
    });
    DeleteInSelectedLines(Form, &Editor);
    EXPECT_EQ(Text(), "abc\r\ndef");
    EXPECT_FALSE(Editor.Modified);

    Editor.CleanSelection();
    Shown = false;
    Answer<TFormDEL>([](TFormDEL& D) { D.close(); });
    DeleteInSelectedLines(Form, &Editor);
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
    DeleteInSelectedLines(Form, &Editor);
    EXPECT_EQ(Text(), "key=\r\nno match\r\na=");
}

TEST_F(FormatCommands, WrappedRowsBecomeLinesOnlyWithWordWrap) {
    Editor.WrapOption()->SetWrapByte(20);
    SelectAll(std::string(30, 'a'));
    WrappedRowsToLines(&Editor);
    EXPECT_EQ(Text(), std::string(30, 'a')) << "word wrap off";

    Editor.SetWordWrap(true);
    Editor.SelectAll();
    WrappedRowsToLines(&Editor);
    EXPECT_EQ(Text(), std::string(20, 'a') + "\r\n" + std::string(10, 'a'));
}

TEST_F(FormatCommands, TheByteWidthIsAskedWithTheWrapWidthOrTheQuoteWidth) {
    const int Saved = Prefs.FInyoByte;
    Prefs.FInyoByte = 64;
    SelectAll(std::string(50, 'b'));
    AskLineBreakWidth(Form, &Editor);
    auto* Dialog = Form.findChild<TInputOwnedDialog*>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("バイト数の指定"));
    EXPECT_EQ(Dialog->InitialValue, 64);
    EXPECT_EQ(Dialog->Kind, 1);
    EXPECT_EQ(Dialog->MinValue, 20);
    EXPECT_EQ(Dialog->MaxValue, 2000);
    Dialog->MemoGyo->setText(QStringLiteral("20"));
    Dialog->BtnIdoClick();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Text(), std::string(20, 'b') + "\r\n" + std::string(20, 'b') + "\r\n" + std::string(10, 'b'));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Editor.WrapMode = true;
    Editor.WrapOption()->SetWrapByte(40);
    Editor.SelectAll();
    AskLineBreakWidth(Form, &Editor);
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
    RemoveDuplicateLines(Form, &Editor);
    EXPECT_EQ(Text(), "a,1\r\nb,2");
}

} // namespace
