// The one-row editor and the Shift-JIS combo box: one row whatever is pasted or set, Enter, Esc and
// the wheel, and the list's drop-down, choice and select-all.
#include "base/controls/SJISComboBox.h"

#include "tests/base/InputEvents.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct OneRowEditor : testing::Test {
    QWidget Form;
    TMorvaEditorBaseOneRow* Editor = new TMorvaEditorBaseOneRow(&Form);
    int Changes = 0;
    std::vector<QChar> Pressed;
    OneRowEditor() {
        Form.resize(200, 30);
        Form.show();
        Editor->OnChange = [this](TEditor*) { ++Changes; };
        Editor->OnKeyPress = [this](QObject*, QChar& Key) { Pressed.push_back(Key); };
    }
};

TEST_F(OneRowEditor, PastesOnlyTheFirstLine) {
    Editor->SetText("ab");
    Editor->SetSelStart(1);
    QGuiApplication::clipboard()->setText("one\r\ntwo\nthree");
    Editor->PasteFromClipboard();
    EXPECT_EQ(Editor->Text(), "aoneb");
    EXPECT_EQ(Editor->GetRowCount(), 1);
    EXPECT_TRUE(Editor->Modified);
    EXPECT_GT(Changes, 0);
}

TEST_F(OneRowEditor, EnterIsSwallowedAndEscEmptiesWithoutAKeyPressEvent) {
    Editor->SetText("find me");
    Editor->SetSelStart(4);
    input::Key(Editor, Qt::Key_Return, "\r");
    EXPECT_EQ(Editor->Text(), "find me");
    input::Key(Editor, Qt::Key_A, "a");
    EXPECT_EQ(Editor->Text(), "finda me");
    Changes = 0;
    input::Key(Editor, Qt::Key_Escape, QString(QChar(0x1B)));
    EXPECT_EQ(Editor->Text(), "");
    EXPECT_TRUE(Editor->Modified);
    EXPECT_GT(Changes, 0);
    EXPECT_EQ(Pressed, std::vector<QChar>{u'a'}) << "Enter and Esc never reach the key-press event";
}

TEST_F(OneRowEditor, SettingALineBreakKeepsTheFirstRowAndTheWheelDoesNotScroll) {
    Editor->SetText("first\r\nsecond\r\nthird");
    EXPECT_EQ(Editor->GetRowCount(), 1);
    EXPECT_EQ(Editor->Text(), "first");
    QWheelEvent Wheel(QPointF(5, 5), QPointF(Editor->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Editor->viewport(), &Wheel);
    EXPECT_TRUE(Wheel.isAccepted());
    EXPECT_EQ(Editor->TopRow(), 0);
}

struct SJISCombo : testing::Test {
    QWidget Form;
    TMorvaSpTBXEditableComboBoxSJIS* Box = new TMorvaSpTBXEditableComboBoxSJIS(&Form);
    int Changes = 0;
    SJISCombo() {
        Box->resize(240, 24);
        for (const char* Item : {"alpha", "beta", "日本語"})
            Box->Items().Add(QString::fromUtf8(Item));
        Box->OnChange = [this](QObject*) { ++Changes; };
        Form.show();
        QApplication::setActiveWindow(&Form);
    }
};

TEST_F(SJISCombo, TextGoesThroughShiftJISAndKeepsOneLine) {
    ASSERT_NE(Box->Editor(), nullptr);
    Box->SetText(QString::fromUtf8("検索\r\n二行目"));
    EXPECT_EQ(Box->Editor()->Text(), "\x8C\x9F\x8D\xF5");
    EXPECT_EQ(Box->Text(), QString::fromUtf8("検索"));
    EXPECT_EQ(Changes, 1);
    EXPECT_NE(Box->Editor()->Fountain(), nullptr) << "the box colours its editor with a scheme that colours nothing";
}

// A find box takes what the input method commits and what is pasted with the JIS forms of Linux
// input methods as their code page 932 twins: "〜" is found as 0x8160, not as "?".
TEST_F(SJISCombo, JisFormsTypedOrPastedBecomeTheirTwins) {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("10\u301C12"));
    QApplication::sendEvent(Box->Editor(), &commit);
    EXPECT_EQ(Box->Editor()->Text(), "10\x81\x60"
                                     "12");
    QGuiApplication::clipboard()->setText(QStringLiteral("\u2212\u2014\u2016"));
    Box->Editor()->PasteFromClipboard();
    EXPECT_EQ(Box->Editor()->Text(), "10\x81\x60"
                                     "12\x81\x7C\x81\x5C\x81\x61");
    // A history item picked from the list, or set as the box's text, is typed text too.
    Box->SetText(QStringLiteral("\u301C\u2016\u2212\u2014"));
    EXPECT_EQ(Box->Editor()->Text(), "\x81\x60\x81\x61\x81\x7C\x81\x5C");
}

TEST_F(SJISCombo, OpeningChoosesTheMatchingItemAndChoosingFiresOneChange) {
    Box->SetText(QString::fromUtf8("日本語"));
    auto* Elsewhere = new QLineEdit(&Form);
    Elsewhere->show();
    Changes = 0;
    Box->ToggleDropDown();
    ASSERT_TRUE(Box->DroppedDown());
    Elsewhere->setFocus();
    EXPECT_EQ(Box->ItemIndex(), 2);
    QAbstractItemView* List = Box->ListPart()->view();
    input::Key(List, Qt::Key_Up);
    input::Key(List, Qt::Key_Return, "\r");
    EXPECT_EQ(Box->Text(), "beta");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Box->ItemIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), Box->Editor()) << "the choice returns the focus to the editor";
}

// The history list drops under the box, as wide as the box at least, with or without a chosen item,
// so it never covers the text being edited; opened by a click on the box's button, it stays open when
// the button is let go over the box.
TEST_F(SJISCombo, TheListOpensUnderTheBoxAndStaysOpenAfterTheClick) {
    for (const char* Text : {"", "日本語"}) {
        Box->SetText(QString::fromUtf8(Text));
        const QPoint Button = Box->mapTo(&Form, QPoint(Box->width() - 4, Box->height() / 2));
        QTest::mousePress(Form.windowHandle(), Qt::LeftButton, Qt::NoModifier, Button);
        ASSERT_TRUE(Box->DroppedDown()) << Text;
        const QRect List(Box->ListPart()->view()->window()->geometry());
        const QRect Shown(Box->mapToGlobal(QPoint(0, 0)), Box->size());
        EXPECT_GE(List.top(), Shown.bottom()) << Text;
        EXPECT_LE(std::abs(List.left() - Shown.left()), 1) << Text;
        EXPECT_GE(List.width(), Shown.width()) << Text;
        QTest::mouseRelease(Form.windowHandle(), Qt::LeftButton, Qt::NoModifier, Button);
        EXPECT_TRUE(Box->DroppedDown()) << Text;
        Box->SetDroppedDown(false);
    }
}

TEST_F(SJISCombo, SelectAllOnSetTextAndTakeListItem) {
    Box->SelectAllOnSetText = true;
    Box->SetItemIndex(0);
    EXPECT_EQ(Box->Text(), "alpha");
    EXPECT_EQ(Box->Editor()->GetSelText(), "alpha");
    Box->SelectAllOnSetText = false;
    Box->SetItemIndex(1);
    EXPECT_EQ(Box->Editor()->GetSelLength(), 0);
    EXPECT_EQ(Box->Editor()->GetSelStart(), 4) << "the caret goes to the end";
    Box->SetDroppedDown(true);
    Box->SetItemIndex(2);
    Box->TakeListItem();
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->Text(), QString::fromUtf8("日本語"));
    EXPECT_EQ(Box->ItemIndex(), -1);
    Box->TakeListItem(); // nothing chosen: the text empties
    EXPECT_EQ(Box->Text(), "");
}

TEST(SJISComboWithoutParts, KeepsItsValuesUntilShown) {
    TMorvaSpTBXEditableComboBoxSJIS Box;
    Box.SetText("stored");
    EXPECT_EQ(Box.Editor(), nullptr);
    EXPECT_EQ(Box.Text(), "stored");
    EXPECT_EQ(Box.ItemIndex(), -1);
    EXPECT_FALSE(Box.DroppedDown());
}

} // namespace
