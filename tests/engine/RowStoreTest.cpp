/*
 * Checks the row store on fixed examples: the plain string list under it, the packed state fields
 * of a row, and then edits made through UpdateRows with views attached. An edit replaces whole
 * rows, splits the new text into rows, moves marks, rescans colouring states up to a limit and
 * tells the views, and each test looks at one of these effects. A row's attribute tells how it
 * ends: 0 with a line break, 1 by wrapping into the next row, 2 as the last row without a break.
 * Most expected numbers follow from the wrap width or from the screen height set here.
 */
#include "engine/EditorScreenStrings.h"
#include "tests/engine/RecordingView.h"
#include "tests/engine/TestScanner.h"
#include "tests/engine/MappingFlags.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A store whose screen is 160 pixels high: with 16-pixel rows a rescan reaches 20 rows past an edit.
class SmallScreenStore : public TEditorScreenStrings {
protected:
    // 160 / 16 gives 10 rows a screen, and the limit is two screens, hence the 20 rows that the
    // rescan tests count with.
    int ScreenHeight() const override { return 160; }
};

// Fills a store with lines (wrap off): each a row, the last one without a line end.
void SetLines(TEditorScreenStrings& store, const std::string& text) {
    // This inserts before row 0 and removes nothing, so the store must be empty for the text to
    // become its whole content. It is an ordinary edit, and attached views count it as a change.
    store.UpdateRows(0, 0, text);
}

TEST(TheStringListTest, GrowsByTheListStepsAndReportsChangesOutsideUpdates) {
    TheStringList list;
    std::vector<int> capacities;
    for (int i = 0; i < 80; ++i) {
        list.Add("x");
        if (capacities.empty() || capacities.back() != list.Capacity())
            capacities.push_back(list.Capacity());
    }
    // The steps are 4 up to a capacity of 8, then 16 up to 64, then a quarter of the capacity: 8 +
    // 4 = 12, 12 + 16 = 28, and at last 76 + 19 = 95, which holds the 80 rows.
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95}));

    int changing = 0, changed = 0;
    list.OnChanging = [&](TheStringList*) { ++changing; };
    list.OnChange = [&](TheStringList*) { ++changed; };
    list.Put(0, "y");
    list.SetData(0, 7);
    list.SetAttributeWord(0, 3);
    // The three writes above raise one pair of events between them, not three.
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    list.BeginUpdate();
    list.Insert(0, "a");
    list.Delete(3);
    list.Exchange(0, 1);
    list.EndUpdate();
    // Three edits inside one update add a single pair, taking both counters from 1 to 2.
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(TheStringListTest, LongListKeepsTheListStepsAndItsRowsWhenItGrowsAtItsEnd) {
    // A long list holds room beyond its capacity; the capacity it reports still follows the steps.
    TheStringList list;
    constexpr int rows = 100'000;
    // Reserving the exact size first means the loop never has to grow the list; the next Add is
    // then the one that takes a growth step, from 100,000 to 125,000.
    list.SetCapacity(rows);
    for (int i = 0; i < rows; ++i)
        list.Add(std::to_string(i));
    EXPECT_EQ(list.Capacity(), rows);
    list.Add("end");
    EXPECT_EQ(list.Capacity(), rows + rows / 4);
    list.Insert(0, "top");
    EXPECT_EQ(list.Count(), rows + 2);
    EXPECT_EQ(list.Get(0), "top");
    EXPECT_EQ(list.Get(1), "0");
    // The insert at the top moved every row down by one, so index 100,000 now holds "99999".
    EXPECT_EQ(list.Get(rows), std::to_string(rows - 1));
    EXPECT_EQ(list.Get(rows + 1), "end");
}

TEST(TheStringListTest, RefusesIndexesOutsideTheListAndChangesNothing) {
    TheStringList list;
    list.Add("a");
    list.Add("b");
    EXPECT_THROW(list.Get(2), EStringListError);
    EXPECT_THROW(list.Insert(3, "c"), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.SetData(5, 1), EStringListError);
    EXPECT_THROW(list.Exchange(0, 2), EStringListError);
    // The message is checked as well as the type: it must hold the error text and the refused
    // index, 9. FAIL ends the test if nothing is thrown.
    try {
        list.Put(9, "z");
        FAIL();
    } catch (const EStringListError& error) {
        EXPECT_NE(std::string(error.what()).find("リストのインデックスが範囲を超えています"),
                  std::string::npos);
        EXPECT_NE(std::string(error.what()).find('9'), std::string::npos);
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0), "a");
    EXPECT_EQ(list.Get(1), "b");
}

TEST(TheStringListTest, ExchangeSwapsEveryField) {
    TheStringList list;
    list.Add("a");
    list.Add("b");
    // Each field gets a value of its own, so a field left behind or mixed up with another shows in
    // the checks. Row 1 keeps its defaults, which must arrive in row 0.
    list.SetData(0, 1);
    list.SetDataString(0, "here");
    list.SetAttributeWord(0, 0x12345678);
    list.SetAttributeWord2(0, 0x9ABCDEF0);
    list.Exchange(0, 1);
    EXPECT_EQ(list.Get(1), "a");
    EXPECT_EQ(list.GetData(1), 1);
    EXPECT_EQ(list.GetDataString(1), "here");
    EXPECT_EQ(list.GetAttributeWord(1), 0x12345678u);
    EXPECT_EQ(list.GetAttributeWord2(1), 0x9ABCDEF0u);
    EXPECT_EQ(list.GetData(0), 0);
    EXPECT_EQ(list.GetAttributeWord(0), 0u);
}

TEST(RowAttributeStringListTest, EachFieldKeepsToItsOwnBits) {
    TEditorStringList rows;
    rows.Add("row");
    // All fields are written before any is read, so a write that spills into a neighbour's bits is
    // caught by the reads that follow.
    rows.SetRowMarks(0, 0xFFFF);
    rows.SetSubState(0, 0xAB);
    rows.SetPrevToken(0, 0xCD);
    rows.SetRowAttribute(0, 2);
    rows.SetPrevRowAttribute(0, 3);
    rows.SetBracketIndex(0, 13);
    // A token carried over can reach 2,003 bytes into a row: the widths hold that.
    rows.SetWrappedLength(0, 2003);
    rows.SetElementIndex(0, 4000);
    rows.SetAuxState(0, 70000);
    EXPECT_EQ(rows.GetRowAttribute(0), 2);
    EXPECT_EQ(rows.GetPrevRowAttribute(0), 3);
    EXPECT_EQ(rows.GetBracketIndex(0), 13);
    EXPECT_EQ(rows.GetWrappedLength(0), 2003);
    EXPECT_EQ(rows.GetElementIndex(0), 4000);
    EXPECT_EQ(rows.GetAuxState(0), 70000);
    EXPECT_EQ(rows.GetPrevToken(0), 0xCD);
    EXPECT_EQ(rows.GetSubState(0), 0xAB);
    EXPECT_EQ(rows.GetRowMarks(0), 0xFFFF);

    // Writing smaller values over larger ones shows that old bits are cleared first: merging 1
    // into 2 would read back as 3.
    rows.SetRowAttribute(0, 1);
    rows.SetRowMarks(0, 0x0401);
    EXPECT_EQ(rows.GetRowAttribute(0), 1);
    EXPECT_EQ(rows.GetPrevRowAttribute(0), 3);
    EXPECT_EQ(rows.GetBracketIndex(0), 13);
    EXPECT_EQ(rows.GetSubState(0), 0xAB);
    EXPECT_EQ(rows.GetRowMarks(0), 0x0401);

    // The index reads back as a signed byte would: 254 - 256 = -2, the value that marks an
    // unscanned row in the tests below.
    rows.SetBracketIndex(0, 254);
    EXPECT_EQ(rows.GetBracketIndex(0), -2);
    rows.SetBracketIndex(0, -1);
    EXPECT_EQ(rows.GetBracketIndex(0), -1);
    EXPECT_EQ(rows.GetPrevRowAttribute(0), 3);
}

TEST(RowStoreTest, MarksMoveWithTheTextTheyMark) {
    struct Case {
        const char* name;
        int caretCol;
        const char* replacement;
        int markedRow;
    };
    // Two line breaks typed at column 0 of a marked row push the mark down with the old text; typed
    // elsewhere, the mark stays on the row's first part.
    const Case cases[] = {
        {"enter at column 0", 0, "\r\n\r\nbbb\r\n", 3},
        {"enter at column 3", 3, "bbb\r\n\r\n\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorScreenStrings store;
        RecordingView view;
        store.AttachEditor(&view);
        SetLines(store, "aaa\r\nbbb\r\nccc");
        store.SetRowMarks(1, 1u << 3);
        store.SetRowMarks(2, 1u << 12);
        // The store keeps a union of the marks in use, which is told of new marks apart from the
        // rows that carry them.
        store.IncludeRowMarks(1u << 3 | 1u << 12);
        // The caret is what tells the two cases apart for the store, so it has to be in place
        // before the edit.
        view.CaretRow = 1;
        view.CaretCol = c.caretCol;
        store.UpdateRows(1, 1, c.replacement);
        // One row became three, so "ccc" and its bit 12 move from row 2 to row 4 in both cases.
        ASSERT_EQ(store.Count(), 5);
        for (int k = 0; k < store.Count(); ++k)
            EXPECT_EQ(store.GetRowMarks(k) & (1u << 3), k == c.markedRow ? 1u << 3 : 0u) << "row " << k;
        EXPECT_EQ(store.GetRowMarks(4), 1u << 12);
        EXPECT_EQ(store.UsedRowMarks(), 1u << 3 | 1u << 12);
    }
}

TEST(RowStoreTest, DeletingTheOnlyLineEmptiesStoreAndMarkUnion) {
    TEditorScreenStrings store;
    SetLines(store, "only\r\n");
    store.SetRowMarks(0, 1u << 5);
    store.IncludeRowMarks(1u << 5);
    // No row is left to take over the mark, so the union has to drop bit 5 too.
    store.UpdateRows(0, 1, "");
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.UsedRowMarks(), 0u);

    // Deleting a line that has others after it hands its marks to the row that takes its place.
    SetLines(store, "a\r\nb\r\nc\r\n");
    store.SetRowMarks(1, 1u << 2);
    store.IncludeRowMarks(1u << 2);
    store.UpdateRows(1, 1, "");
    EXPECT_EQ(StoreText(store), "a\r\nc\r\n");
    EXPECT_EQ(store.GetRowMarks(1), 1u << 2);
}

TEST(RowStoreTest, AnEditInsideAWrappedLineKeepsTheRowsBeforeIt) {
    TEditorScreenStrings store;
    RecordingView view;
    view.Store = &store;
    store.AttachEditor(&view);
    store.WrapOption().SetWrapByte(20);
    store.SetWordWrap(true);
    const std::string line(70, 'x');
    SetLines(store, line + "\r\n");
    // 70 letters at a width of 20 make rows of 20, 20, 20 and 10.
    ASSERT_EQ(store.Count(), 4);
    store.SetRowMarks(0, 1);
    store.IncludeRowMarks(1);
    TLastChange seen;
    // LastChange is valid only while the views are being told of the edit, so the hook copies it;
    // the last check finds it invalid again.
    view.OnDoChange = [&] { seen = store.LastChange(); };

    store.UpdateRows(2, 1, "yy" + std::string(store.Text(2)));
    EXPECT_TRUE(seen.Valid);
    // Row 2 was replaced, yet the change starts one row earlier, at row 1. Row 0 stays outside it
    // and keeps its text and mark.
    EXPECT_EQ(seen.FirstRow, 1);
    EXPECT_EQ(store.Text(0), std::string(20, 'x'));
    EXPECT_EQ(store.GetRowMarks(0), 1u);
    // Row 2 starts at byte 40 of the line, after two rows of 20, and that is where the two new
    // letters must appear.
    EXPECT_EQ(StoreText(store), line.substr(0, 40) + "yy" + line.substr(40) + "\r\n");
    EXPECT_FALSE(store.LastChange().Valid);
}

TEST(RowStoreTest, EmptyingAWrappedLineLeavesTheRowsAFreshStoreOfItsTextHas) {
    // A line as wide as the wrap, with and without a line end, emptied by replacing its first row.
    for (const std::string end : {"", "\r\n"}) {
        SCOPED_TRACE("line end '" + end + "'");
        TEditorScreenStrings store;
        store.WrapOption().SetWrapByte(24);
        store.SetWordWrap(true);
        // The 24 letters fill the wrap width exactly, the boundary between a line that fits and
        // one that needs another row.
        SetLines(store, "abcdefghijklmnopqrstuvwx" + end);
        store.UpdateRows(0, 1, "");

        // A second store filled with the resulting text serves as the expected answer, so the test
        // holds no row counts of its own and only asks that editing and loading agree.
        TEditorScreenStrings fresh;
        fresh.WrapOption().SetWrapByte(24);
        fresh.SetWordWrap(true);
        SetLines(fresh, StoreText(store));
        ASSERT_EQ(store.Count(), fresh.Count());
        for (int k = 0; k < store.Count(); ++k) {
            EXPECT_EQ(store.Text(k), fresh.Text(k));
            EXPECT_EQ(store.GetRowAttribute(k), fresh.GetRowAttribute(k));
        }
    }
}

TEST(RowStoreTest, EveryViewHearsOnceOfAnEditEvenWhenOneLeavesMeanwhile) {
    TEditorScreenStrings store;
    RecordingView first, second, third;
    store.AttachEditor(&first);
    store.AttachEditor(&second);
    store.AttachEditor(&third);
    SetLines(store, "abc\r\ndef\r\n");
    EXPECT_EQ(first.Changes, 1);
    EXPECT_EQ(second.Changes, 1);

    // The first view removes the second while the store is still going through its views. The
    // second must then miss this edit, and the third must be neither skipped nor told twice.
    first.OnDoChange = [&] { store.DetachEditor(&second); };
    store.UpdateRows(0, 1, "xyz\r\n");
    EXPECT_EQ(first.Changes, 2);
    EXPECT_EQ(second.Changes, 1);
    EXPECT_EQ(third.Changes, 2);
    EXPECT_EQ(store.EditorCount(), 2);
}

TEST(RowStoreTest, TextsAtTheEndKeepTheirLineBreaks) {
    struct Case {
        const char* name;
        const char* start;
        int row, count;
        const char* text;
        const char* result;
    };
    // Row 1 with count 0 in a one-row store means adding after the last row. In the join case the
    // new text has no line break, so the next line moves up behind it. The ranges that reach past
    // the end must leave the text as it was.
    const Case cases[] = {
        // A line added after a last row without line end starts a line of its own.
        {"append after a row without line end", "abc", 1, 0, "def", "abc\r\ndef"},
        {"append after a line end", "abc\r\n", 1, 0, "def\r\n", "abc\r\ndef\r\n"},
        {"lone CR at the end", "abc", 0, 1, "abc\r", "abc\r\n"},
        {"insert before the first line", "abc", 0, 0, "x\r\n", "x\r\nabc"},
        {"join with the next line", "abc\r\ndef", 0, 1, "ab", "abdef"},
        {"invalid range does nothing", "abc", 1, 1, "zzz", "abc"},
        {"a count past the end does nothing", "abc", 0, INT_MAX, "zzz", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorScreenStrings store;
        SetLines(store, c.start);
        store.UpdateRows(c.row, c.count, c.text);
        EXPECT_EQ(StoreText(store), c.result);
        // The last row is left out because its attribute depends on whether the text ends with a
        // line break; the rows before it must all end their lines, as wrap is off.
        for (int k = 0; k + 1 < store.Count(); ++k)
            EXPECT_EQ(store.GetRowAttribute(k), 0);
    }
}

TEST(RowStoreTest, RowsTextAndLineEnds) {
    TEditorScreenStrings store;
    store.WrapOption().SetWrapByte(20);
    store.SetWordWrap(true);
    SetLines(store, std::string(45, 'a') + "\r\nlast");
    ASSERT_EQ(store.Count(), 4);
    // A count of -1 reads on to the end of the logical line: rows 1 and 2 hold 20 and 5 letters,
    // followed by the line break.
    const TRowsText line = store.GetRowsText(1, -1);
    EXPECT_EQ(line.Text, std::string(25, 'a') + "\r\n");
    EXPECT_EQ(line.RowCount, 2);
    EXPECT_EQ(line.LastAttribute, 0);
    const TRowsText last = store.GetRowsText(3, 1);
    EXPECT_EQ(last.Text, "last");
    EXPECT_EQ(last.LastAttribute, 2);
    // Row 4 is past the end, which is reported as attribute 3, a value no existing row here has.
    EXPECT_EQ(store.GetRowsText(4, 1).LastAttribute, 3);
    // An oversized count is cut to the rows there are, 2 and 3, whereas UpdateRows ignores such a
    // range. Adding 2 to INT_MAX would overflow, so this also covers how the end is worked out.
    EXPECT_EQ(store.GetRowsText(2, INT_MAX).RowCount, 2);
    EXPECT_EQ(store.LineTopRow(2), 0);
    EXPECT_EQ(store.LineBottomRow(0), 2);
    std::string text = "x";
    // Only row 2 ends its line. Row 1 wraps and row 3 is a last row without a break, so those two
    // calls append nothing.
    store.AppendLineBreak(2, text);
    store.AppendLineBreak(1, text);
    store.AppendLineBreak(3, text);
    EXPECT_EQ(text, "x\r\n");
}

TEST(RowStoreTest, ViewsPastTheEndAreBroughtBack) {
    struct Case {
        const char* text;
        int expectedRow;
    };
    // The caret may stand on the row after a final line end, never after a last row without one.
    const Case cases[] = {{"a\r\nb\r\nc", 2}, {"a\r\nb\r\nc\r\n", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TEditorScreenStrings store;
        RecordingView view;
        store.AttachEditor(&view);
        SetLines(store, c.text);
        view.CaretRow = 10;
        view.Top = 10;
        // One row replaces one row, so the row count stays at 3 and the caret and top row are
        // moved only because they were already past the end.
        store.UpdateRows(0, 1, "A\r\n");
        EXPECT_EQ(view.CaretRow, c.expectedRow);
        EXPECT_EQ(view.Top, c.expectedRow);
    }
}

// 100 lines on a small screen, seen by a view with a comment scanner.
struct ScannedLines {
    SmallScreenStore store;
    RecordingView view;
    ScannerControl scanner;

    ScannedLines() {
        // The scanner factory is set before the view is attached and the text goes in last, so the
        // edit that fills the store already finds a view that can scan.
        view.MakeScanner = MakeCommentScanner(scanner);
        store.AttachEditor(&view);
        std::string text;
        for (int i = 0; i < 100; ++i)
            text += "line\r\n";
        SetLines(store, text);
    }
};

TEST(RowStoreTest, RescanStopsTwoScreensOnAndLaterEditsRestartAtTheNearestScannedRow) {
    ScannedLines lines;
    SmallScreenStore& store = lines.store;
    RecordingView& view = lines.view;
    ScannerControl& scanner = lines.scanner;
    store.RescanAll();
    // A bracket index of -1 is a scanned row outside any comment, 0 a row that starts inside one,
    // and -2 a row not scanned yet.
    EXPECT_EQ(store.GetBracketIndex(20), -1);
    EXPECT_EQ(store.GetBracketIndex(21), -2);

    // Opening a comment changes every state after it: the rescan stops at row 20.
    view.InvalidatedRows.clear();
    store.UpdateRows(0, 1, "/*\r\n");
    // The state belongs to the start of a row, so the comment opened in row 0 first shows in row
    // 1.
    EXPECT_EQ(store.GetBracketIndex(1), 0);
    EXPECT_EQ(store.GetBracketIndex(20), 0);
    EXPECT_EQ(store.GetBracketIndex(21), -2);
    EXPECT_EQ(store.GetBracketIndex(99), -2);
    EXPECT_EQ(view.InvalidatedRows.size(), 21u); // rows 0-20

    // An edit further down scans on from the nearest scanned row.
    scanner.RowsScanned = 0;
    // Row 50 is unscanned, so its state can't be known without going back to row 20, the last
    // scanned one. The limit is counted from the edit, not from there: 50 + 20 = 70.
    store.UpdateRows(50, 1, "text\r\n");
    EXPECT_EQ(store.GetBracketIndex(50), 0);
    EXPECT_EQ(store.GetBracketIndex(70), 0);
    EXPECT_EQ(store.GetBracketIndex(71), -2);
    EXPECT_EQ(scanner.RowsScanned, 51); // rows 20 to 70

    // An edit that changes no state stops right after the rows it replaced.
    view.InvalidatedRows.clear();
    store.UpdateRows(5, 1, "still in the comment\r\n");
    // Row 6 starts inside the comment just as before, so the scan settles there and the scanned
    // rows below keep their states.
    EXPECT_EQ(view.InvalidatedRows, (std::vector<int>{5, 6}));
    // Row 100 is just past the last row, and a rescan from there has nothing to do and returns 0.
    EXPECT_EQ(store.RescanFrom(100, true), 0);
}

// States stored far below the rescanned rows, through any accessor and then moved by row edits of
// the list, are still reset when a rescan stops at its limit.
TEST(RowStoreTest, RescanAtTheLimitResetsStatesStoredAnywhereBelow) {
    struct Case {
        const char* name;
        std::function<void(TEditorScreenStrings&)> store; // leaves a scanned state in row 90
    } cases[] = {
        {"attribute word", [](TEditorScreenStrings& s) { s.SetAttributeWord(90, 1u << 4); }},
        {"attribute word 2", [](TEditorScreenStrings& s) { s.SetAttributeWord2(90, 7); }},
        {"data string", [](TEditorScreenStrings& s) { s.SetDataString(90, "state"); }},
        {"sub state", [](TEditorScreenStrings& s) { s.SetSubState(90, 3); }},
        {"inserted before",
         [](TEditorScreenStrings& s) {
             // The state is written one row off so that the row edit carries it to row 90:
             // inserting at 10 moves row 89 down, and deleting at 10, in the next case, moves row
             // 91 up. Any record of where states lie has to follow such moves.
             s.SetBracketIndex(89, -1);
             s.Insert(10, "new");
         }},
        {"deleted before",
         [](TEditorScreenStrings& s) {
             s.SetBracketIndex(91, -1);
             s.Delete(10);
         }},
        {"exchanged", [](TEditorScreenStrings& s) {
             s.SetElementIndex(30, 5);
             s.Exchange(30, 90);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannedLines lines;
        SmallScreenStore& store = lines.store;
        c.store(store);
        store.UpdateRows(0, 1, "/*\r\n"); // changes every state after it: stops at row 20
        EXPECT_EQ(store.GetBracketIndex(20), 0);
        // The loop runs to the current count, since the insert and delete cases leave 101 and 99
        // rows.
        for (int k = 21; k < store.Count(); ++k) {
            const TRowAttributeData state = store.GetRowAttributeData(k);
            ASSERT_TRUE(state.SameScanState(TRowAttributeData::Unscanned())) << "row " << k;
            // The second attribute word is compared on its own as well, so that no bit of it
            // outlives the reset.
            ASSERT_EQ(store.GetAttributeWord2(k), 0u) << "row " << k;
        }
    }
}

TEST(RowStoreTest, WrapSwitchesWaitForTheFirstViewToFinishLoading) {
    TEditorScreenStrings store;
    RecordingView view;
    view.Loading = true;
    store.AttachEditor(&view);
    view.Store = &store;
    SetLines(store, std::string(190, 'a'));
    store.SetWordWrap(true);
    EXPECT_TRUE(store.WordWrap());
    // The switch is stored at once, but the 190 letters stay in one row while the view is loading;
    // the new width below causes no wrapping notice either.
    EXPECT_EQ(store.Count(), 1);
    store.WrapOption().SetWrapByte(40);
    EXPECT_EQ(view.WrapChanges, 0);

    view.Loading = false;
    store.WrapAll();
    // 190 letters at a width of 40 need 5 rows, four full ones and one of 30. At 50 they need 4.
    EXPECT_EQ(store.Count(), 5);
    store.WrapOption().SetWrapByte(50);
    EXPECT_EQ(store.Count(), 4);
    // One notice in all is expected for the two wraps made since loading ended.
    EXPECT_EQ(view.WrapChanges, 1);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// A store that shows where its rows lie.
class RowsInView : public TEditorScreenStrings {
public:
    // Makes the address of the row array reachable, which the test needs to look up the memory
    // mapping behind it.
    const TRowSlot* RowData() { return Rows().data(); }
};

TEST(RowStoreTest, WrappingALongTextPutsItsRowsInMemoryAdvisedForHugePages) {
    // Rows of a whole long text fill megabytes, which fault in once per huge page, not per page.
    constexpr int lines = 150000;
    std::string text;
    for (int k = 0; k < lines; ++k)
        text += std::string(50, char('a' + k % 26)) + "\r\n";
    RowsInView store;
    SetLines(store, text);
    // The text goes in unwrapped, so switching wrap on lays out all rows in one pass: each line of
    // 50 letters becomes rows of 40 and 10, 300,000 in total.
    store.WrapOption().SetWrapByte(40);
    store.SetWordWrap(true);
    ASSERT_EQ(store.Count(), 2 * lines);
    EXPECT_EQ(store.Get(0), std::string(40, 'a'));
    EXPECT_EQ(store.Get(1), std::string(10, 'a'));
    EXPECT_EQ(store.Get(2 * lines - 1), std::string(10, char('a' + (lines - 1) % 26)));
    // The first whole huge page of the rows.
    const auto start = reinterpret_cast<std::uintptr_t>(store.RowData());
    const std::uintptr_t huge = std::uintptr_t(2) << 20;
    // Rounds the address up to the next multiple of 2 MiB, for example 0x250000 to 0x400000,
    // because memory before the first boundary can't be part of a whole huge page.
    const std::string flags = MappingFlags(reinterpret_cast<const void*>((start + huge - 1) & ~(huge - 1)));
    // Linux lists "hg" among the flags of a mapping that was advised for huge pages. The flags are
    // printed on failure to show what the mapping had instead.
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}
#endif

} // namespace
