// The editor command helpers: their rule tables, and the edit commands on a real document editor.
#include "engine/EditorBars.h"
#include "base/BookmarkListTexts.h"
#include "base/HtmlPlainText.h"
#include "base/LineTopCase.h"
#include "base/ShortcutCtrl.h"
#include "base/StatusItemTexts.h"
#include "base/WordCountLines.h"
#include "editor/BlankEdits.h"
#include "editor/ClipboardEdits.h"
#include "editor/EditorSelection.h"
#include "editor/ViewPositions.h"
#include "services/ClickSelection.h"
#include "services/FirstFindWord.h"
#include "services/PreviewEditors.h"
#include "services/WheelScrolling.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include <tuple>

// A hook that supplies the newest entry of the find history. It is declared here by hand, so the
// type has to match its definition exactly.
extern std::function<std::string()> NewestFindHistoryEntry;

namespace {

// Literals in this file are UTF-8, while the helpers and the editor text work on Shift JIS bytes.
std::string Sjis(const char* Utf8) { return WideToSJIS(QString::fromUtf8(Utf8)); }

TEST(EditorHelpers, WheelStepByMode) {
    // Page mode with 25 fully visible rows: half, one, one and a half and two pages.
    const int Pages[][2] = {{0, 12}, {1, 25}, {2, 37}, {3, 50}, {9, 12}};
    // Half pages round down: 25 rows give 12 for a half and 37 for one and a half. The unknown
    // step 9 acts like 0.
    for (const auto& [Step, Rows] : Pages)
        EXPECT_EQ(GetWheelStep(2, 3, Step, 25, 7), Rows) << Step;
    // Outside page mode the step setting and the page size do not matter: mode 1 returns the
    // second argument, mode 0 the last.
    EXPECT_EQ(GetWheelStep(1, 3, 1, 25, 7), 3);
    EXPECT_EQ(GetWheelStep(0, 3, 1, 25, 7), 7);
}

TEST(EditorHelpers, InputMethodLabels) {
    struct Case {
        bool Open;
        unsigned Mode;
        const char* Label;
        const char* Hint;
    };
    // Of the mode, only bits 1, 2 and 8 count: 0x19 & 0xB is 9, full-width hiragana. A closed
    // input method shows "A" whatever the mode, and an open one in a mode without a label of its
    // own shows "ON".
    const Case Cases[] = {
        {false, 9, "A", ""},           {true, 0, "A", "半角英数の入力"},  {true, 3, "ｱ", "半角カタカナの入力"},
        {true, 8, "Ａ", "全角英数の入力"}, {true, 0x19, "あ", "全角ひらがなの入力"}, // bits outside 0xB do not count
        {true, 11, "ア", "全角カタカナの入力"}, {true, 1, "ON", ""},
    };
    for (const Case& C : Cases) {
        // Starts filled so that a case without a hint proves that the old text is cleared.
        QString Label, Hint = QStringLiteral("stale");
        GetImeModeText(C.Open, C.Mode, Label, Hint);
        EXPECT_EQ(Label, QString::fromUtf8(C.Label)) << C.Mode;
        EXPECT_EQ(Hint, QString::fromUtf8(C.Hint)) << C.Mode;
    }
}

TEST(EditorHelpers, RowMarkTexts) {
    const auto Set = [](std::initializer_list<int> Bits) {
        unsigned Marks = 0;
        for (const int Bit : Bits)
            Marks |= 1u << Bit;
        return Marks;
    };
    EXPECT_TRUE(IsListedMarkSet(Set({0})));
    EXPECT_TRUE(IsListedMarkSet(Set({10, 11})));
    EXPECT_TRUE(IsListedMarkSet(Set({3, 10})));
    // Each of these bits is unlisted only when it stands alone; 10 and 11 together are listed, so
    // simply masking them off would give the wrong answer.
    for (const int Alone : {10, 11, 12, 13, 15})
        EXPECT_FALSE(IsListedMarkSet(Set({Alone}))) << Alone;
    EXPECT_TRUE(IsListedMarkSet(Set({14})));
    // The lowest numbered bookmark wins, 3 before 7. Bits from 10 up carry no number, so a set of
    // only those gives an empty text.
    EXPECT_EQ(BookmarkNumberText(Set({3, 7})), QStringLiteral("3"));
    EXPECT_EQ(BookmarkNumberText(Set({10, 12})), QString());
    EXPECT_EQ(PositiveNumberText(0), QString());
    EXPECT_EQ(PositiveNumberText(12), QStringLiteral("12"));
    EXPECT_EQ(PadTo5(QStringLiteral("ab")), QStringLiteral("ab   "));
    EXPECT_EQ(PadTo5(QStringLiteral("abcdefg")), QStringLiteral("abcde"));
}

TEST(EditorHelpers, CompareViewScrollsOnlyPastNineTenths) {
    // Nine tenths of 80 is 72, which still fits without scrolling. Column 73 is past it, and the
    // view then starts at 33, 40 columns before it.
    EXPECT_EQ(CompareViewLeftColumn(72, 80), 0);
    EXPECT_EQ(CompareViewLeftColumn(73, 80), 33);
    EXPECT_TRUE(ShortcutHasCtrl(QStringLiteral("ctrl+Left")));
    EXPECT_FALSE(ShortcutHasCtrl(QStringLiteral("Shift+Left")));
    EXPECT_EQ(KeyCtrlState(QStringLiteral("Ctrl+Up")), Qt::NoModifier);
}

TEST(EditorHelpers, HtmlBecomesPlainText) {
    // A "<" that is never closed is kept with all that follows, and a lone ">" is plain text. Tag
    // and entity names match in any case. Entities are decoded once only: "&amp;lt;" ends as
    // "&lt;", not as "<".
    const std::pair<std::string, std::string> Cases[] = {
        {"ab<b>cd</b>ef", "abcdef"},
        {"a > b <i>c</i> tail", "a > b c tail"},
        {"keep <this and all", "keep <this and all"},
        {"A<BR>B<br>", "A\r\nB\r\n"},
        {"&QUOT;&lt;&gt;&amp;lt;&nbsp;x", "\"<>&lt; x"},
        {Sjis("日本<p>語"), Sjis("日本語")},
    };
    for (const auto& [Html, Plain] : Cases)
        EXPECT_EQ(HtmlToPlainText(Html), Plain) << Html;
}

TEST(EditorHelpers, RowTopCase) {
    struct Case {
        std::string Line;
        bool Upper;
        std::string Result;
    };
    // Only the first character after the leading blanks can change, and the two-byte full-width
    // space counts as a blank. A line that starts with Japanese text is left alone, even with
    // letters further on. Blank and empty lines come back unchanged.
    const Case Cases[] = {
        {"  abc", true, "  Abc"},
        {"\tabc", true, "\tAbc"},
        {Sjis("　abc"), true, Sjis("　Abc")},
        {"ABC", false, "aBC"},
        {Sjis("日本abc"), true, Sjis("日本abc")},
        {"   ", true, "   "},
        {"", true, ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ChangeRowTopCaseLine(C.Line, C.Upper, 8), C.Result) << C.Line;
}

TEST(EditorHelpers, WordCountCleanUps) {
    std::vector<std::string> Lines = {"see http://example.com/a?b=1 now", "ftp://h.example/x, don't", "a:b/c",
                                      Sjis("x! 日本ｱ")};
    // Works on the lines in place. An address becomes the single word AA, ":" and "/" vanish so
    // that a:b/c joins up as abc, and "!" turns into a blank, which leaves two blanks after the x.
    PrepareWordCountLines(Lines);
    EXPECT_EQ(Lines[0], "see AA now");
    EXPECT_EQ(Lines[1], "AA do"); // the comma belongs to the address
    EXPECT_EQ(Lines[2], "abc");
    EXPECT_EQ(Lines[3], Sjis("x  日本ｱ"));
}

TEST(EditorHelpers, PreviewEditorFollowsThePreviewSettings) {
    // The tuple holds copies. The std::tie at the end has to name the settings in the same order,
    // or they would be swapped on the way back.
    const auto Saved = std::tuple{Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize};
    const struct {
        bool View, Leftbar, Ruler;
        bool ShowsLeftbar, ShowsRuler;
    } Cases[] = {
        {true, true, false, true, false},
        {true, false, true, false, true},
        {false, true, true, false, false}, // previews off: no bars whatever they say
    };
    for (const auto& Case : Cases) {
        Prefs.FPreView = Case.View;
        Prefs.FPreLeftbar = Case.Leftbar;
        Prefs.FPreRuler = Case.Ruler;
        Prefs.FPreFontSize = 14;
        TMorvaEditorSP Editor;
        // Word wrap is switched on first so that the check below proves that SetupPreviewEditor
        // switches it off.
        Editor.SetWordWrap(true);
        SetupPreviewEditor(&Editor);
        EXPECT_EQ(Editor.Leftbar()->Visible(), Case.ShowsLeftbar);
        EXPECT_EQ(Editor.Ruler()->Visible(), Case.ShowsRuler);
        EXPECT_FALSE(Editor.Imagebar()->Visible());
        EXPECT_TRUE(Editor.UsePreview());
        EXPECT_FALSE(Editor.WordWrap());
        EXPECT_EQ(Editor.font().pointSize(), 14);
    }
    std::tie(Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize) = Saved;
}

TEST(EditorHelpers, ViewerEditorIsReadOnlyWithoutCaretAndTakesTheBarsOfThePreviewSettings) {
    const auto Saved = std::tuple{Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize};
    Prefs.FPreView = false; // the viewer does not depend on the file dialogs' preview switch
    Prefs.FPreLeftbar = true;
    Prefs.FPreRuler = false;
    Prefs.FPreFontSize = 13;
    TMorvaEditorSP Editor;
    // Everything up to the margins is set to the opposite of what a viewer needs, so that the
    // checks show what SetupViewerEditor itself changes.
    Editor.SetWordWrap(true);
    Editor.SetAutoWrapMode(true);
    Editor.CobolMode = true;
    Editor.SetKakko(true);
    Editor.Margin()->SetLeft(9);
    Editor.Margin()->SetTop(7);
    SetupViewerEditor(&Editor);
    EXPECT_TRUE(Editor.ReadOnly());
    EXPECT_TRUE(Editor.AlwaysCaretHide);
    EXPECT_FALSE(Editor.Kakko());
    EXPECT_FALSE(Editor.WordWrap());
    EXPECT_FALSE(Editor.AutoWrapActive());
    EXPECT_FALSE(Editor.CobolMode);
    EXPECT_TRUE(Editor.Leftbar()->Visible());
    EXPECT_FALSE(Editor.Ruler()->Visible());
    EXPECT_FALSE(Editor.Imagebar()->Visible());
    EXPECT_EQ(Editor.Margin()->Left(), 0);
    EXPECT_EQ(Editor.Margin()->Top(), 0);
    EXPECT_EQ(Editor.font().pointSize(), 13);
    std::tie(Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize) = Saved;
}

// Three rows of 10, 6 and 5 characters. Offsets count each line break as two, so "second" starts
// at 12 and "third" at 20.
class EditorCommandTest : public testing::Test {
protected:
    void SetUp() override { Editor.SetText("first line\r\nsecond\r\nthird"); }
    std::string Text() const { return Editor.Lines()->Text(); }
    TMorvaEditorSP Editor;
};

TEST_F(EditorCommandTest, ClipboardLinesGoToTheLineEndsAndBeyond) {
    Editor.SetRow(2);
    QApplication::clipboard()->setText(QStringLiteral("X\r\nY\r\nZ"));
    // The first clipboard line joins the caret row, the last one here; the other two find no row
    // and are added as new ones. Each gets the separator in front, new rows included.
    AppendClipboardToLineEnds(&Editor, " ");
    EXPECT_EQ(Text(), "first line\r\nsecond\r\nthird X\r\n Y\r\n Z");
    Editor.SetReadOnly(true);
    AppendClipboardToLineEnds(&Editor, " ");
    // Three rows plus the two added before: in a read-only editor the second call changes nothing.
    EXPECT_EQ(Editor.Lines()->Count(), 5);
}

TEST_F(EditorCommandTest, FirstFindWordIsTheFirstLineOfTheSelectionOrTheHistory) {
    const int SavedFirst = Prefs.FDefFirstFindString, SavedHistory = Prefs.FSetHistory;
    Editor.SetSelStart(6);
    // Ten characters from offset 6 are "line", the break and "seco". That touches two rows, but
    // only the part in the first one becomes the find word.
    Editor.SetSelLength(10);
    Prefs.FDefFirstFindString = 1;
    EXPECT_EQ(GetFirstFindWord(&Editor), "line");
    EXPECT_EQ(SelectedRowCount(&Editor), 2);
    Prefs.FDefFirstFindString = 0;
    Prefs.FSetHistory = 1;
    // The entry has two lines to show that history text, like a selection, is cut at its first
    // line break.
    NewestFindHistoryEntry = [] { return std::string("newest\r\nolder"); };
    EXPECT_EQ(GetFirstFindWord(&Editor), "newest");
    Prefs.FSetHistory = 0;
    EXPECT_EQ(GetFirstFindWord(&Editor), "");
    // The hook outlives this test, so it is emptied to keep later tests from getting this entry.
    NewestFindHistoryEntry = nullptr;
    Prefs.FDefFirstFindString = SavedFirst;
    Prefs.FSetHistory = SavedHistory;
}

TEST_F(EditorCommandTest, BlanksBesideTheCaretGoWholeCharactersAtATime) {
    const std::string Line = Sjis("ab \t　cd");
    Editor.SetText(Line);
    // In bytes, the blanks run from 2 to 6: a space, a tab and the two-byte full-width space. The
    // caret stands at 2 to delete forwards and at 6 to delete backwards, with the same result.
    Editor.SetSelStart(2);
    DeleteBlanksAfterCaret(&Editor);
    EXPECT_EQ(Text(), "abcd");
    Editor.SetText(Line);
    Editor.SetSelStart(6);
    DeleteBlanksBeforeCaret(&Editor);
    EXPECT_EQ(Text(), "abcd");
    // A trail byte 0x40 of a double-byte character is no blank.
    Editor.SetText(Sjis("\x81\x40") + Sjis("表 x"));
    Editor.SetSelStart(4);
    DeleteBlanksBeforeCaret(&Editor);
    EXPECT_EQ(Text(), Sjis("\x81\x40") + Sjis("表 x"));
}

TEST_F(EditorCommandTest, SelectionAndClipboardTradePlaces) {
    QApplication::clipboard()->setText(QStringLiteral("NEW"));
    Editor.SetSelStart(0);
    // Covers "first" only, so the blank after it stays in the text and does not reach the
    // clipboard.
    Editor.SetSelLength(5);
    ExchangeSelectionWithClipboard(&Editor);
    EXPECT_EQ(Text(), "NEW line\r\nsecond\r\nthird");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
}

TEST_F(EditorCommandTest, TripleClickSelectsTheRowWithOrWithoutItsBreak) {
    const int Saved = Prefs.FTripleClickEvent;
    Editor.SetRow(0);
    Prefs.FTripleClickEvent = 0;
    DoTripleClick(&Editor);
    EXPECT_EQ(Editor.GetSelText(), "first line\r\n");
    Editor.CleanSelection();
    // The caret stands inside the row, yet the selection has to begin at the row's start.
    Editor.SetSelStart(3);
    Prefs.FTripleClickEvent = 2;
    DoTripleClick(&Editor);
    EXPECT_EQ(Editor.GetSelText(), "first line");
    Prefs.FTripleClickEvent = Saved;
}

TEST_F(EditorCommandTest, IndentWithoutASelectionIndentsTheCaretRowOnly) {
    Editor.SetSelStart(13); // in "second"
    IndentSelection(&Editor);
    EXPECT_EQ(Text(), "first line\r\n\tsecond\r\nthird");
    // The inserted tab must not leave a selection behind, or the next key typed would replace it.
    EXPECT_FALSE(HasSelection(&Editor));
}

} // namespace
