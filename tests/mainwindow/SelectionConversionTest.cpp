// In mainwindow_tests: the width dialog and its target are the main window's tab editor forms.
// Converting an editor's selection: by code, by class, and through the width dialog.
#include "platform/Cp932.h"
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"
#include "tools/SelectionConversion.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/UnitFormJHenkan.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the selection conversions against an editor that the fixture builds and shows anew for
// each test. A test sets the text, selects a stretch or a box, runs a conversion and compares the
// whole text, so a change outside the selection shows up too. Text goes in as CP932 bytes, which
// makes a full-width character count as two in lengths taken from Text(). The dialog test reaches
// the same editor through a small window class that hands it out.
std::string ConversionSjis(const char* Utf8) { return cp932::FromUnicode(QString::fromUtf8(Utf8)); }

struct SelectionConversion : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<TMorvaEditorSP>();
        Editor->resize(500, 300);
        Editor->show();
        QApplication::processEvents();
    }
    void Select(int Start, int Length) {
        Editor->SetSelStart(Start);
        Editor->SetSelLength(Length);
    }
    // The first position is the anchor and the second the caret. Rows count from 0 and are both
    // included, while the second column is left out: (0, 1) to (1, 3) over abcd and efgh takes bc
    // and fg. Box mode is switched on before InitSelection sets the anchor.
    void SelectBox(int Row1, int Col1, int Row2, int Col2) {
        Editor->SetBoxSelection(true, false);
        Editor->SetRowCol(Row1, Col1);
        Editor->InitSelection();
        Editor->SetRowCol(Row2, Col2);
        Editor->UpdateSelection();
    }
    std::string Text() const { return Editor->Lines()->Text(); }
    std::unique_ptr<TMorvaEditorSP> Editor;
};

TEST_F(SelectionConversion, CodesReplaceOnlyTheSelection) {
    Editor->SetText("abc def\r\nxyz");
    Select(4, 3);
    ConvertSelectionText(nullptr, Editor.get(), 1);
    EXPECT_EQ(Text(), "abc DEF\r\nxyz");

    Editor->SetText("a     b\r\n" + ConversionSjis("　　c"));
    Select(0, static_cast<int>(Text().size()));
    ConvertSelectionText(nullptr, Editor.get(), 15);
    EXPECT_EQ(Text(), "a b\r\n" + ConversionSjis("　　c"));
    Select(0, static_cast<int>(Text().size()));
    // Code 15 left the full-width spaces alone; code 16 turns each into one half-width space, so
    // two of them give two and are not merged.
    ConvertSelectionText(nullptr, Editor.get(), 16);
    EXPECT_EQ(Text(), "a b\r\n  c");
}

TEST_F(SelectionConversion, NothingChangesWithoutSelectionEditorOrWriteAccess) {
    Editor->SetText("abc");
    ConvertSelectionText(nullptr, nullptr, 1);
    ConvertSelectionText(nullptr, Editor.get(), 1);
    EXPECT_EQ(Text(), "abc");
    EXPECT_FALSE(Editor->Modified);
    Select(0, 3);
    Editor->SetReadOnly(true);
    ConvertSelectionText(nullptr, Editor.get(), 1);
    ConvertSelectionClasses(Editor.get(), true, true, true, true, true);
    EXPECT_EQ(Text(), "abc");
}

TEST_F(SelectionConversion, ABoxSelectionStaysABox) {
    Editor->SetText("abcd\r\nefgh\r\n");
    SelectBox(0, 1, 1, 3);
    ASSERT_EQ(Editor->GetSelText(), "bc\r\nfg\r\n");
    ConvertSelectionText(nullptr, Editor.get(), 1);
    EXPECT_EQ(Text(), "aBCd\r\neFGh\r\n");
    EXPECT_EQ(Editor->SelectionMode(), 1);

    Editor->SetText("a12b\r\nc34d\r\n");
    SelectBox(0, 1, 1, 3);
    // The first flag asks for full width and the last takes in the digits.
    ConvertSelectionClasses(Editor.get(), true, false, false, false, true);
    EXPECT_EQ(Text(), "a" + ConversionSjis("１２") + "b\r\nc" + ConversionSjis("３４") + "d\r\n");
}

TEST_F(SelectionConversion, ClassesConvertEveryLineOfTheSelection) {
    Editor->SetText(ConversionSjis("ｶﾞ1a\r\nｱ(2)\r\n"));
    Select(0, static_cast<int>(Text().size()));
    // The third flag takes in katakana. A half-width ｶ and its separate voiced mark join into the
    // single ガ, while the a and the brackets keep their width because their flags are off.
    ConvertSelectionClasses(Editor.get(), true, false, true, false, true);
    EXPECT_EQ(Text(), ConversionSjis("ガ１a\r\nア(２)\r\n"));
    Select(0, static_cast<int>(Text().size()));
    // Going to half width splits the joined ガ again; the １ stays, its flag being off.
    ConvertSelectionClasses(Editor.get(), false, false, true, true, false);
    EXPECT_EQ(Text(), ConversionSjis("ｶﾞ１a\r\nｱ(２)\r\n"));
}

// A window whose active editor is the test's editor.
class TTargetWindow : public TTabEditorBasicForm {
public:
    TMorvaEditorSP* Active = nullptr;
    TMorvaEditorSP* GetActiveEditor() override { return Active; }
};

TEST_F(SelectionConversion, DialogConvertsTheCheckedClassesOfTheTargetWindow) {
    TTargetWindow Window;
    Window.Active = Editor.get();
    Editor->SetText(ConversionSjis("A1ｱ!"));
    Select(0, static_cast<int>(Text().size()));

    auto* Dialog = new TFormJHenkan(nullptr, &Window, 1);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("指定文字を全角に変換"));
    EXPECT_FALSE(Dialog->isModal());
    // The button follows the boxes: with no class checked there is nothing to convert.
    EXPECT_FALSE(Dialog->ButtonConvert->isEnabled());
    Dialog->CheckLetters->click();
    EXPECT_TRUE(Dialog->ButtonConvert->isEnabled());
    Dialog->CheckLetters->click();
    EXPECT_FALSE(Dialog->ButtonConvert->isEnabled());
    // Letters and katakana end up checked, so A and ｱ widen while 1 and ! stay.
    Dialog->CheckLetters->click();
    Dialog->CheckKatakana->click();
    Dialog->show();
    Dialog->ButtonConvert->click();
    EXPECT_EQ(Text(), ConversionSjis("Ａ1ア!"));
    EXPECT_FALSE(Dialog->isVisible());
    QApplication::processEvents();

    TFormJHenkan Half(nullptr, &Window, 0);
    EXPECT_EQ(Half.windowTitle(), QStringLiteral("指定文字を半角に変換"));
}

} // namespace
