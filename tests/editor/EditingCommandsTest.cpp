// The editing commands of the document editor: sorting and converting the selection and the whole
// text, trimming and deleting at the caret, bookmarks, positions, the clipboard with box markers and
// the mouse (triple click, where a press counts as inside the selection).
#include "engine/BoxClipboard.h"
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorBase.h"
#include "editor/MorvaEditors2.h"
#include "platform/TStringList.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Drives a shown editor through its commands and checks the text, caret, selection and marks they
// leave behind. The fixture starts the engine before it builds the editor, and each test then sets
// a text, places the caret or a selection, runs a command and reads the result back. Selections
// are given as byte offsets into the whole text, where a line break counts as two, while caret
// positions are a row and a display column, both from 0. The mouse tests send Qt events to the
// viewport or move the real cursor, so they depend on the editor being visible and laid out.
std::unique_ptr<TMorvaEditorBase> MakeEditor() {
    auto editor = std::make_unique<TMorvaEditorBase>();
    editor->resize(500, 300);
    editor->show();
    // The expected texts rest on tab stops at every fourth column, as when "a", a tab and "b"
    // become "a", three blanks and "b".
    editor->Caret()->SetTabSpaceCount(4);
    return editor;
}

struct CommandFixture : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = MakeEditor();
        // Showing the window queues events; handling them here gives the editor its final size
        // before a test asks for rows, columns or margins.
        QApplication::processEvents();
    }
    std::string Text() const { return Editor->Lines()->Text(); }
    // The start is set before the length, which counts from it. Both are bytes: a line "abc" with
    // its break takes 5, and a two-byte character takes 2.
    void Select(int Start, int Length) {
        Editor->SetSelStart(Start);
        Editor->SetSelLength(Length);
    }
    std::unique_ptr<TMorvaEditorBase> Editor;
};

TEST_F(CommandFixture, SortKeepsTheTrailingBreakAndTheLineAfter) {
    Editor->SetText("b\r\nA\r\nc\r\nz");
    Select(0, 9); // up to the start of "z"
    // True sorts upwards and case does not count: "A" comes before "b" and "c". The selection ends
    // with a line break, so "z" must neither join the sort nor be glued to the last sorted line.
    Editor->SortSelection(true);
    EXPECT_EQ(Text(), "A\r\nb\r\nc\r\nz");

    Editor->SetText("x\r\nx\r\na\r\nq");
    Select(0, 9);
    // False sorts downwards. The lines x, x, a already stand in that order, so the text stays as
    // it is and the repeated line is not dropped.
    Editor->SortSelection(false);
    EXPECT_EQ(Text(), "x\r\nx\r\na\r\nq");

    // Kana go by their reading, not by their codes: hiragana "ka" (82 A9) comes after katakana "i"
    // (83 43) although its code is lower.
    Editor->SetText("\x82\xa9\r\n\x83\x43\r\n\x82\xa0\r\n");
    // Three lines of a two-byte character and a two-byte break make 12 bytes.
    Select(0, 12);
    Editor->SortSelection(true);
    EXPECT_EQ(Text(), "\x82\xa0\r\n\x83\x43\r\n\x82\xa9\r\n");

    // Without a selection, or read-only, nothing changes.
    Editor->SetText("b\r\na\r\n");
    Editor->SortSelection(true);
    EXPECT_EQ(Text(), "b\r\na\r\n");
    // This selection would sort to "a", "b" in a writable editor, so the read-only state alone
    // must stop the command.
    Select(0, 6);
    Editor->SetReadOnly(true);
    Editor->SortSelection(true);
    EXPECT_EQ(Text(), "b\r\na\r\n");
}

// A long selection is keyed and sorted in parts at once; each line must still be sorted by its own
// key, and lines that differ only in case keep their order across the parts.
TEST_F(CommandFixture, SortingALongSelectionKeepsEachLineWithItsOwnKey) {
    // The number has to be large enough for the command to split the work; with a few lines the
    // order across parts would not be tested.
    constexpr int kLines = 40000;
    std::string text, kana, latinA, latinB;
    for (int i = 0; i < kLines; ++i) {
        const bool upper = i % 3 == 0;
        // Every fourth line is kana, which sorts last. Of the others the first half are "b" lines
        // and the second half "a" lines, so both halves have to change places. Each group collects
        // its lines in the order they appear, which is the order a stable sort must keep.
        std::string& group = i % 4 == 0 ? kana : i < kLines / 2 ? latinB : latinA;
        const std::string line = i % 4 == 0 ? "\x82\xa0" : i < kLines / 2 ? (upper ? "B" : "b") : (upper ? "A" : "a");
        text += line + "\r\n";
        group += line + "\r\n";
    }
    const std::string expected = latinA + latinB + kana;
    Editor->SetText(text);
    Select(0, static_cast<int>(text.size()));
    Editor->SortSelection(true);
    EXPECT_EQ(Text(), expected);
}

TEST_F(CommandFixture, SelectionTabConversions) {
    struct Case {
        const char* Line;
        bool ToTabs;
        const char* Expected;
    };
    // Blanks become a tab where they reach a tab stop. In "ab      x" the six blanks run from
    // column 2 over the stops at 4 and 8, which gives two tabs, while the one blank in "abcd efgh"
    // ends at column 5 and stays. Going back, the second tab of the last case starts at column 5
    // and fills three blanks up to 8.
    const Case cases[] = {
        {"        x", true, "\t\tx"}, {"ab      x", true, "ab\t\tx"}, {"abcd efgh", true, "abcd efgh"},
        {"a   b", true, "a\tb"},      {"\tx\ty", false, "    x   y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Editor->SetText(std::string(c.Line) + "\r\nnext");
        // The 2 added to the length takes in the line break, so the selection ends at the start of
        // "next", which has to stay unchanged.
        Select(0, static_cast<int>(std::string(c.Line).size()) + 2);
        if (c.ToTabs)
            Editor->SpacesToTabsInSelection();
        else
            Editor->TabsToSpacesInSelection();
        EXPECT_EQ(Text(), std::string(c.Expected) + "\r\nnext");
        // The converted text, with its line break, is selected again.
        EXPECT_EQ(Editor->GetSelText(), std::string(c.Expected) + "\r\n");
    }
}

TEST_F(CommandFixture, WholeTextConversionsCountOnlyChangedLines) {
    Editor->SetText("     x\r\nplain\r\n\ty\r\n");
    Editor->SetRowCol(1, 2);
    // Five blanks of indent are rounded up to two tabs, which moves "x" from column 5 to 8.
    // "plain" has no indent and the last line already starts with a tab, so the count is 1.
    EXPECT_EQ(Editor->IndentToTabsAll(true), 1);
    EXPECT_EQ(Text(), "\t\tx\r\nplain\r\n\ty\r\n");
    EXPECT_TRUE(Editor->Modified);
    EXPECT_EQ(Editor->Row(), 1);
    EXPECT_EQ(Editor->Col(), 2);

    // The whole rewrite keeps the bookmarks and the caret and is one undo step.
    Editor->PutRowMark(2, 14);
    // Column 4 is where "y" stands both behind a tab and behind four blanks. The caret therefore
    // has to be kept by display column; its byte offset in the line changes from 1 to 4.
    Editor->SetRowCol(2, 4);
    // With false the result is 0 although two lines are rewritten, so it must not be read as
    // "nothing changed".
    EXPECT_EQ(Editor->TabsToSpacesAll(false), 0);
    EXPECT_EQ(Text(), "        x\r\nplain\r\n    y\r\n");
    EXPECT_EQ(Editor->FindFirstMarkedRow(14), 2);
    EXPECT_EQ(Editor->Row(), 2);
    EXPECT_EQ(Editor->Col(), 4);
    // No tab is left, so a counted run finds 0 lines. It must not add an undo step either, because
    // the single Undo below has to take back the rewrite before it.
    EXPECT_EQ(Editor->TabsToSpacesAll(true), 0);
    EXPECT_FALSE(Editor->DrawLocked());
    Editor->Undo();
    EXPECT_EQ(Text(), "\t\tx\r\nplain\r\n\ty\r\n");
}

TEST_F(CommandFixture, WholeTextConversionsRewriteEveryLineAsOneUndoStep) {
    // A line longer than the wrap width (20) spans rows and is converted whole; a tab right after a
    // lead byte is that character's second byte and stays; the last line may lack its break.
    const std::string wrapped = "\t" + std::string(30, 'w') + "\tend";
    struct Case {
        const char* Name;
        bool Wrap;
        // Both commands take the same flag and return an int, so one table can hold either as a
        // member pointer.
        int (TMorvaEditorBase::*Command)(bool);
        std::string Before, After;
    };
    // The indent cases round up again: five blanks give two tabs, and a full-width blank, two
    // columns wide, gives one. Blanks behind the first letter, as after "z", are not indent and
    // stay.
    const Case cases[] = {
        {"expand", false, &TMorvaEditorBase::TabsToSpacesAll, "a\tb\r\n\x82\xa0\tc\r\n\x82\t\r\n\tlast",
         "a   b\r\n\x82\xa0  c\r\n\x82\t\r\n    last"},
        {"expand, wrapped", true, &TMorvaEditorBase::TabsToSpacesAll, wrapped + "\r\n\tx\r\n",
         "    " + std::string(30, 'w') + "  end\r\n    x\r\n"},
        {"unexpand", false, &TMorvaEditorBase::IndentToTabsAll, "     x\r\n\x81\x40y\r\n\r\nz \t",
         "\t\tx\r\n\ty\r\n\r\nz \t"},
        {"unexpand, wrapped", true, &TMorvaEditorBase::IndentToTabsAll, "  " + std::string(30, 'w') + "\r\n",
         "\t" + std::string(30, 'w') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one editor, and each ends with its change redone, so width, wrapping and
        // text are all set anew before the command runs.
        Editor->WrapOption()->SetWrapByte(20);
        Editor->SetWordWrap(c.Wrap);
        Editor->SetText(c.Before);
        // The row count is taken before the command, because undo has to bring back the wrapping
        // as well as the text.
        const int rows = Editor->GetRowCount();
        (Editor.get()->*c.Command)(false);
        EXPECT_EQ(Text(), c.After);
        if (c.Wrap) {
            EXPECT_EQ(Editor->GetRowAttribute(0), 1); // the first line goes on in the next row
        }
        Editor->Undo();
        EXPECT_EQ(Text(), c.Before);
        EXPECT_EQ(Editor->GetRowCount(), rows);
        Editor->Redo();
        EXPECT_EQ(Text(), c.After);
    }
}

TEST_F(CommandFixture, TrimAndDeleteAtTheCaret) {
    struct Case {
        const char* Name;
        void (TMorvaEditorBase::*Command)();
        int Col;
        const char* Expected;
        int CaretCol;
    };
    // "cd" starts at column 8: the full-width blank fills 2 to 4, the blank 4 to 5 and the tab 5
    // to 8. Trimming from either side removes all three kinds, and the caret ends at column 2
    // behind "ab". Deleting to the line start takes "ab" as well and leaves the caret at 0.
    const Case cases[] = {
        {"trim before", &TMorvaEditorBase::TrimSpacesBeforeCaret, 8, "abcd", 2},
        {"trim after", &TMorvaEditorBase::TrimSpacesAfterCaret, 2, "abcd", 2},
        {"delete to line start", &TMorvaEditorBase::DeleteToLineStart, 8, "cd", 0},
        {"delete to line end", &TMorvaEditorBase::DeleteToLineEnd, 2, "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // "ab", a full-width blank, a blank and a tab (to column 8), then "cd".
        Editor->SetText("ab\x81\x40 \tcd\r\nnext\r\n");
        Editor->SetRowCol(0, c.Col);
        (Editor.get()->*c.Command)();
        EXPECT_EQ(Editor->Lines()->Get(0), c.Expected);
        // Trimming and deleting towards the line's end must stop before the break, or "next" would
        // be pulled up into row 0.
        EXPECT_EQ(Editor->Lines()->Get(1), "next");
        EXPECT_EQ(Editor->Col(), c.CaretCol);
    }
}

TEST_F(CommandFixture, RowSelectionsAndSelectedRows) {
    Editor->SetText("abc\r\ndef\r\n");
    Editor->SetRowCol(0, 1);
    Editor->SelectCurrentRow();
    EXPECT_EQ(Editor->GetSelText(), "abc\r\n");
    Editor->SetRowCol(0, 1);
    Editor->SelectCurrentRowText();
    EXPECT_EQ(Editor->GetSelText(), "abc");
    EXPECT_EQ(Editor->GetSelStartRow(), 0);

    TStringList rows;
    Select(1, 9); // "bc", the break, "def", the break
    Editor->GetSelectedRows(rows);
    // The selection ends right after the second break, at the start of an empty row, and that row
    // is returned as an item. SelectedRowCount counts differently and leaves out a row that the
    // selection only reaches.
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Get(0), "bc");
    EXPECT_EQ(rows.Get(1), "def");
    EXPECT_EQ(rows.Get(2), "");

    Editor->CleanSelection();
    // Without a selection the start row is -1, which keeps it apart from row 0.
    EXPECT_EQ(Editor->GetSelStartRow(), -1);
}

TEST_F(CommandFixture, WordUnderTheMouse) {
    Editor->SetText("alpha beta\r\n");
    // The command takes no position and uses the mouse cursor, so the real cursor is moved. One
    // pixel past the column's edge and half a row down puts it clearly inside one character cell.
    const auto pointAt = [this](int Col) {
        const QPoint local(Editor->GetLeftMargin() + Col * Editor->CharWidth() + 1,
                           Editor->GetTopMargin() + Editor->RowHeight() / 2);
        QCursor::setPos(Editor->viewport()->mapToGlobal(local));
    };
    // "beta" covers columns 6 to 9, so column 7 is inside the word and not at its edge.
    pointAt(7);
    EXPECT_TRUE(Editor->SelectWordAtMouse());
    EXPECT_EQ(Editor->GetSelText(), "beta");
    // Below the text nothing is selected, and the earlier selection is dropped.
    QCursor::setPos(Editor->viewport()->mapToGlobal(
        QPoint(Editor->GetLeftMargin() + 4, Editor->viewport()->height() - 2)));
    EXPECT_FALSE(Editor->SelectWordAtMouse());
    EXPECT_FALSE(Editor->GetSelected());
}

TEST_F(CommandFixture, TokenAtCaretStepsLeftOverBlanks) {
    Editor->SetText("foo   \r\n  bar");
    // "foo" ends at column 3, so from column 5 the search has to pass two blanks to reach it.
    Editor->SetRowCol(0, 5);
    EXPECT_EQ(Editor->GetTokenAtCaret(), "foo");
    // The step left never leaves the caret's row.
    Editor->SetRowCol(1, 1);
    // Left of column 1 there is just a blank, so the token is empty: neither "bar" on the right
    // nor "foo" in the row above is taken.
    EXPECT_EQ(Editor->GetTokenAtCaret(), "");
}

TEST_F(CommandFixture, BookmarksAreVisitedWithoutWrapAround) {
    constexpr int kBookmark = 14;
    Editor->SetText("a\r\nb\r\nc\r\nd\r\ne\r\n");
    Editor->PutRowMark(1, kBookmark);
    Editor->PutRowMark(3, kBookmark);
    // Row 4 has another mark. Going forward from row 3 must stay on row 3, so the navigation looks
    // for mark 14 and passes over this one.
    Editor->PutRowMark(4, 2);
    EXPECT_EQ(Editor->FindFirstMarkedRow(kBookmark), 1);
    EXPECT_EQ(Editor->FindFirstMarkedRow(5), -1);

    Editor->SetRowCol(0, 1);
    Editor->GotoNextBookmark();
    EXPECT_EQ(Editor->Row(), 1);
    // The caret was at column 1 before the jump, so going to a bookmark also moves it to the start
    // of the row.
    EXPECT_EQ(Editor->Col(), 0);
    Editor->GotoNextBookmark();
    EXPECT_EQ(Editor->Row(), 3);
    Editor->GotoNextBookmark();
    EXPECT_EQ(Editor->Row(), 3);
    Editor->GotoPrevBookmark();
    EXPECT_EQ(Editor->Row(), 1);
    Editor->GotoPrevBookmark();
    EXPECT_EQ(Editor->Row(), 1);

    // The range is one of mark numbers and not of rows. Mark 2 on row 4 goes, while mark 14 stays
    // on row 1, although 1 lies between 0 and 9.
    Editor->ClearRowMarkRange(0, 9);
    EXPECT_EQ(Editor->FindFirstMarkedRow(2), -1);
    EXPECT_EQ(Editor->FindFirstMarkedRow(kBookmark), 1);
}

TEST_F(CommandFixture, WrappedPositions) {
    Editor->WrapOption()->SetWrapByte(20);
    Editor->SetWordWrap(true);
    Editor->SetText("abcdefghijklmnopqrstuvwxy\r\nx\r\n");
    ASSERT_EQ(Editor->GetRowAttribute(0), 1);

    // Both variables are passed by reference and overwritten. The column goes in counted from 1
    // and comes out counted from 0: 23 is the letter at index 22, and less the 20 letters of the
    // first row that leaves 2.
    int row = 0, col = 23;
    Editor->LineColToRowCol(row, col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 2);
    row = 7;
    col = 3;
    Editor->LineColToRowCol(row, col);
    EXPECT_EQ(row, 7); // out of range: unchanged
    EXPECT_EQ(col, 3);

    // Here the column counts from 0, so 22 names the same place that LineColToRowCol was given as
    // 23.
    Editor->SetCaretUnwrapped(0, 22);
    EXPECT_EQ(Editor->Row(), 1);
    EXPECT_EQ(Editor->Col(), 2);
    Editor->SetCaretUnwrapped(1, 0); // the second logical line starts on row 2
    EXPECT_EQ(Editor->Row(), 2);
}

TEST_F(CommandFixture, InsideTheSelectionForMouseDecisions) {
    Editor->SetText("abc\r\ndefgh\r\nij\r\n");
    Select(1, 12); // from "b" to before "j"
    struct Case {
        int Row, Col;
        bool Inside;
    };
    // The end is exclusive, so {2, 1} on "j" is outside while {2, 0} on "i" is inside. Positions
    // right of a row's text, {0, 4} and {1, 9}, are outside too, even though the line breaks there
    // are selected.
    for (const Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{0, 4, false}, Case{1, 0, true},
                         Case{1, 9, false}, Case{2, 0, true}, Case{2, 1, false}, Case{3, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.Row << "," << c.Col);
        EXPECT_EQ(Editor->IsInSelection(c.Row, c.Col), c.Inside);
    }
}

TEST_F(CommandFixture, SelectionDragStartsOnlyFromInsideWithoutShift) {
    Editor->SetText("abcdef\r\n");
    // Selected from column 4 back to column 1: the caret stands on the selection's first character.
    Editor->SetRowCol(0, 4);
    // InitSelection fixes the anchor at the caret, and UpdateSelection stretches the selection to
    // where the caret has moved since. In another order there would be no distance to select.
    Editor->InitSelection();
    Editor->SetRowCol(0, 1);
    Editor->UpdateSelection();
    ASSERT_EQ(Editor->GetSelText(), "bcd");
    const int x = Editor->GetLeftMargin() + 5;
    Editor->Caret()->SelDragMode = TEditorCaret::dmManual;
    EXPECT_TRUE(Editor->CanStartSelDrag(false, Qt::NoModifier, x));
    EXPECT_FALSE(Editor->CanStartSelDrag(false, Qt::ShiftModifier, x));
    EXPECT_FALSE(Editor->CanStartSelDrag(true, Qt::NoModifier, x));
    // One pixel left of the text margin is enough to refuse the drag, although the caret has not
    // moved.
    EXPECT_FALSE(Editor->CanStartSelDrag(false, Qt::NoModifier, Editor->GetLeftMargin() - 1));
    Select(1, 3); // the caret at the selection's end is not inside it
    EXPECT_FALSE(Editor->CanStartSelDrag(false, Qt::NoModifier, x));
    Editor->Caret()->SelDragMode = TEditorCaret::dmAutomatic;
    EXPECT_FALSE(Editor->CanStartSelDrag(false, Qt::NoModifier, x));
}

TEST_F(CommandFixture, BoxCopyPastesAsBoxInAnotherEditor) {
    Editor->SetText("abcd\r\nefgh\r\n");
    Editor->SetBoxSelection(true, false);
    EXPECT_TRUE(Editor->Caret()->FreeCaret);
    Editor->SetRowCol(0, 1);
    Editor->InitSelection();
    Editor->SetRowCol(1, 3);
    Editor->UpdateSelection();
    // Columns 1 to 3 of both rows form the box. Its text ends each row with a break, the last one
    // included.
    ASSERT_EQ(Editor->GetSelText(), "bc\r\nfg\r\n");
    Editor->CopyToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The two marker formats travel beside the plain text, so a program that does not know them
    // can still paste the rows as text.
    EXPECT_TRUE(data->hasFormat(BoxTypeClipboardFormat()));
    EXPECT_TRUE(data->hasFormat(ColumnSelectClipboardFormat()));
    EXPECT_EQ(data->text(), QStringLiteral("bc\r\nfg\r\n"));

    auto other = MakeEditor();
    other->SetText("1111\r\n2222\r\n");
    other->SetRowCol(0, 2);
    // This editor was never put in box mode, so the marker on the clipboard alone makes the paste
    // a box: "bc" goes into row 0 and "fg" into row 1, both at column 2.
    other->PasteFromClipboard();
    EXPECT_EQ(other->Lines()->Text(), "11bc11\r\n22fg22\r\n");

    // A normal selection carries no marker and pastes as plain text.
    Editor->SetBoxSelection(false, false);
    EXPECT_FALSE(Editor->Caret()->FreeCaret);
    Select(1, 2);
    Editor->CopyToClipboard();
    EXPECT_FALSE(HasBoxFormat(QGuiApplication::clipboard()->mimeData()));
    other->SetText("xy");
    other->SetRowCol(0, 1);
    other->PasteFromClipboard();
    EXPECT_EQ(other->Lines()->Text(), "xbcy");
}

TEST_F(CommandFixture, UndoAllTakesBackEveryEdit) {
    Editor->SetText("abc");
    // Emptying the undo list makes "abc" the oldest state. UndoAll must then stop there and not go
    // back to the text before SetText.
    Editor->GetUndoObj().Clear();
    Editor->SetRowCol(0, 3);
    Editor->InsertString("d");
    Editor->InsertString("e");
    Editor->SetRowCol(0, 0);
    Editor->DeleteCurrentRow();
    Editor->UndoAll();
    EXPECT_EQ(Text(), "abc");
    EXPECT_FALSE(Editor->CanUndo());
}

// Sends left-button events straight to the viewport, where a scroll area takes its mouse input.
// Each press or double click is followed by its release, so no button stays down into the next
// click and turns it into a drag. Qt has no event for a third click, so tests send a double click
// and then a press.
struct TripleClickFixture : CommandFixture {
    void Click(QEvent::Type Type, QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QMouseEvent event(Type, At, Editor->viewport()->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                          Modifiers);
        QApplication::sendEvent(Editor->viewport(), &event);
        if (Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonDblClick) {
            QMouseEvent release(QEvent::MouseButtonRelease, At, Editor->viewport()->mapToGlobal(At),
                                Qt::LeftButton, Qt::NoButton, Modifiers);
            QApplication::sendEvent(Editor->viewport(), &release);
        }
    }
};

TEST_F(TripleClickFixture, ThirdClickCountsOnlyInTimeInPlaceAndWithoutShift) {
    Editor->SetText("one two three\r\n");
    int triples = 0;
    Editor->OnTripleClick = [&triples](TMorvaEditorBase*) { ++triples; };
    const QPoint at(Editor->GetLeftMargin() + 20, Editor->GetTopMargin() + 4);
    // The double-click interval belongs to the whole application, so it is kept here and put back
    // at the end for the tests that follow.
    const int interval = QApplication::doubleClickInterval();
    struct Case {
        const char* Name;
        QPoint Offset;
        Qt::KeyboardModifiers Modifiers;
        int IntervalMs, WaitMs;
        int Expected;
    };
    // 5000 ms leaves a slow machine enough time for the clicks that should count, while 30 ms
    // followed by a wait of 80 ms is surely too late. The offset and the modifier apply to the
    // third press alone.
    const Case cases[] = {
        {"in time", {}, Qt::NoModifier, 5000, 0, 1},
        {"too late", {}, Qt::NoModifier, 30, 80, 0},
        {"with Shift", {}, Qt::ShiftModifier, 5000, 0, 0},
        {"too far", {40, 0}, Qt::NoModifier, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        triples = 0;
        QApplication::setDoubleClickInterval(c.IntervalMs);
        Click(QEvent::MouseButtonPress, at);
        Click(QEvent::MouseButtonDblClick, at);
        QThread::msleep(static_cast<unsigned long>(c.WaitMs));
        Click(QEvent::MouseButtonPress, at + c.Offset, c.Modifiers);
        EXPECT_EQ(triples, c.Expected);
        // The tick is forgotten: a fourth click is an ordinary click.
        Click(QEvent::MouseButtonPress, at);
        EXPECT_EQ(triples, c.Expected);
    }
    Editor->CanTripleClick = false;
    QApplication::setDoubleClickInterval(5000);
    Click(QEvent::MouseButtonDblClick, at);
    Click(QEvent::MouseButtonPress, at);
    // The counter still holds the 0 of the last case, so a triple click reported after the
    // switch-off would show here.
    EXPECT_EQ(triples, 0);
    QApplication::setDoubleClickInterval(interval);
}

TEST_F(TripleClickFixture, ShiftWheelMovesTheCaretByOneRow) {
    Editor->SetText("a\r\nb\r\nc\r\n");
    Editor->SetRowCol(1, 0);
    const auto wheel = [this](int Delta, Qt::KeyboardModifiers Modifiers) {
        const QPointF at(Editor->GetLeftMargin() + 5, Editor->GetTopMargin() + 5);
        QWheelEvent event(at, Editor->viewport()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Editor->viewport(), &event);
    };
    // 120 is one notch of a usual wheel, and a positive value turns it away from the user, so the
    // caret goes up from row 1 to row 0.
    wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(Editor->Row(), 0);
    wheel(-120, Qt::ShiftModifier);
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(Editor->Row(), 2);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(Editor->Row(), 2); // the plain wheel scrolls the view, not the caret
}

TEST_F(CommandFixture, BookmarkIndexKeepsTheLastRowOfEachBookmark) {
    Editor->SetText("a\r\nb\r\nc\r\nd\r\n");
    Editor->IndexBookmarks();
    EXPECT_EQ(Editor->FBookmarkRows, (std::array<int, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    Editor->PutRowMark(0, 3);
    // Rows 0 and 2 now both carry mark 3, and the index keeps the later one, 2. Row 1 gets two
    // marks below, so a row can appear under several numbers.
    Editor->PutRowMark(2, 3);
    Editor->PutRowMark(1, 0);
    Editor->PutRowMark(1, 9);
    Editor->PutRowMark(3, 14); // not a numbered bookmark
    Editor->IndexBookmarks();
    EXPECT_EQ(Editor->FBookmarkRows, (std::array<int, 10>{1, -1, -1, 2, -1, -1, -1, -1, -1, 1}));
    Editor->ClearAllRowMarks();
    // Indexing again must set entries found earlier back to -1, or a removed bookmark would still
    // lead to its old row.
    Editor->IndexBookmarks();
    EXPECT_EQ(Editor->FBookmarkRows[3], -1);
}

TEST_F(CommandFixture, SelectedRowCountCountsTheRowsTheSelectionTouches) {
    Editor->SetText("ab\r\ncd\r\nef\r\n");
    EXPECT_EQ(Editor->SelectedRowCount(), 0);
    const struct {
        int Start, Length, Rows;
    } cases[] = {
        {0, 1, 1}, // "a"
        {0, 4, 1}, // "ab" and its line break: the next row is not touched
        {0, 5, 2}, // up to "c"
        {1, 8, 3}, // "b" to "e"
        {4, 6, 2}, // "cd", the break, "ef" but not the last break
    };
    for (const auto& c : cases) {
        Select(c.Start, c.Length);
        EXPECT_EQ(Editor->SelectedRowCount(), c.Rows) << c.Start << "+" << c.Length;
    }
    Editor->CleanSelection();
    EXPECT_EQ(Editor->SelectedRowCount(), 0);
}

// The published property of the document editors switches the triple click off.
TEST(EditorProperties, CanTripleClickIsPublished) {
    InitializeEngine();
    TMorvaEditors2 editor;
    EXPECT_EQ(editor.property("CanTripleClick"), QVariant(true));
    // Qt returns true here just for a property the class declares; an unknown name would become a
    // dynamic property and return false.
    EXPECT_TRUE(editor.setProperty("CanTripleClick", false));
    EXPECT_FALSE(editor.CanTripleClick);
}

} // namespace
