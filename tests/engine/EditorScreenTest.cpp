// What a change of the store makes a control repaint, seen through a spy in place of its screen.
#include "engine/Editor.h"
#include "engine/EditorScreen.h"
#include "engine/EditorStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct RepaintLog {
    // Pairs of first and last row, both included.
    std::vector<std::pair<int, int>> Rows, Leftbar;
    std::vector<std::pair<int, int>> Scrolls; // (from row, by rows)
    int Full = 0;
};

// Replaces only the painting steps and doesn't call the base versions, so TEditorScreen still
// decides what to repaint while nothing is drawn.
class SpyScreen : public TEditorScreen {
public:
    SpyScreen(TEditor* Editor, RepaintLog& Log) : TEditorScreen(Editor), FLog(Log) {}

protected:
    void RepaintRows(int First, int Last) override { FLog.Rows.emplace_back(First, Last); }
    void RepaintAll() override { ++FLog.Full; }
    void ScrollRowsBelow(int Row, int Rows) override { FLog.Scrolls.emplace_back(Row, Rows); }
    void RepaintLeftbar(int First, int Last) override { FLog.Leftbar.emplace_back(First, Last); }

private:
    // Refers to the log inside the editor, which lets a test read and clear it without reaching
    // the screen object.
    RepaintLog& FLog;
};

// A control that shows 30 rows and repaints through the spy.
class ThirtyRowEditor : public TEditor {
public:
    RepaintLog Log;
    // Construct is called from this body because only now does Log exist and do virtual calls
    // reach the CreateScreen below; in the base constructor neither would hold.
    ThirtyRowEditor() : TEditor(nullptr, TDeferred{}) {
        Construct();
        // Fixed by hand so that the expected rows don't depend on font or window size.
        FVisibleRowCount = 30;
    }

protected:
    std::unique_ptr<TEditorScreen> CreateScreen() override { return std::make_unique<SpyScreen>(this, Log); }
};

std::string NumberedLines(int Count) {
    std::string text;
    for (int k = 0; k < Count; ++k)
        text += "line " + std::to_string(k) + "\r\n";
    return text;
}
} // namespace

using Pairs = std::vector<std::pair<int, int>>;

// The record of a change (first row, rows replaced, rows made, rows rescanned) against what the
// screen repaints, in a view of 30 rows over a text of 40.
TEST(EditorScreen, RepaintsWhatAChangeTouchedAndScrollsTheRest) {
    struct Case {
        const char* name;
        // The order here isn't that of SetLastChange, which takes rescanned before newCount.
        int first, oldCount, newCount, rescanned;
        bool lineNumbers;
        Pairs rows, scrolls, leftbar;
        int full;
    };
    // The scroll starts at first + newCount and moves by newCount - oldCount: Enter on row 5 gives
    // row 7 by 1, joining two lines gives row 6 by -1. Removing 30 rows still scrolls, while 31
    // exceed the view and give one full repaint.
    const std::vector<Case> cases = {
        {"a character typed", 5, 1, 1, 1, false, {{5, 5}}, {}, {}, 0},
        {"a character typed that changes the next row's state", 5, 1, 1, 2, false, {{5, 6}}, {}, {}, 0},
        {"Enter", 5, 1, 2, 2, false, {{5, 6}}, {{7, 1}}, {}, 0},
        {"Enter with line numbers", 5, 1, 2, 2, true, {{5, 6}}, {{7, 1}}, {{7, 30}}, 0},
        {"two lines joined", 5, 2, 1, 1, false, {{5, 5}}, {{6, -1}}, {}, 0},
        {"rescanned further than it changed", 5, 1, 1, 4, false, {{5, 8}}, {}, {}, 0},
        {"the last row retyped", 39, 1, 1, 1, false, {{39, 41}}, {}, {}, 0},
        {"a row added at the end", 39, 1, 2, 2, false, {{39, 40}, {41, 42}}, {{41, 1}}, {}, 0},
        {"more rows gone than the view shows", 3, 31, 0, 0, true, {}, {}, {}, 1},
        {"as many as it shows", 3, 30, 0, 0, false, {}, {{3, -30}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThirtyRowEditor editor;
        editor.Leftbar()->SetVisible(c.lineNumbers);
        editor.Leftbar()->SetShowNumberMode(TEditorLeftbar::nmLine);
        editor.Lines()->SetText(NumberedLines(40));
        // Drops what the set-up above may have logged.
        editor.Log = {};
        // Only the record is set and the text keeps its 40 rows, so the test sees how Update reads
        // a record, apart from any real edit.
        editor.ScreenStrings().SetLastChange(c.first, c.oldCount, c.rescanned, c.newCount);
        editor.Screen()->Update();
        EXPECT_EQ(editor.Log.Rows, c.rows);
        EXPECT_EQ(editor.Log.Scrolls, c.scrolls);
        EXPECT_EQ(editor.Log.Leftbar, c.leftbar);
        EXPECT_EQ(editor.Log.Full, c.full);
    }
}

// With 20 rows the text ends inside the view, and an added row changes which rows carry a number,
// so 7 to 30 are repainted. With 200 each visible position keeps its row number.
TEST(EditorScreen, NumbersOfRowsMoveOnlyWhenTheViewReachesTheEnd) {
    for (const int rows : {20, 200}) {
        SCOPED_TRACE(rows);
        ThirtyRowEditor editor;
        editor.Leftbar()->SetVisible(true);
        editor.Lines()->SetText(NumberedLines(rows));
        editor.Log = {};
        editor.ScreenStrings().SetLastChange(5, 1, 2, 2);
        editor.Screen()->Update();
        EXPECT_EQ(editor.Log.Leftbar, (rows == 20 ? Pairs{{7, 30}} : Pairs{}));
    }
}

TEST(EditorScreen, AnEditOfTheStoreReachesTheScreenOnce) {
    ThirtyRowEditor editor;
    editor.Lines()->SetText(NumberedLines(200));
    editor.Log = {};
    // Takes out 100 rows from row 10, more than the 30 shown, so one full repaint replaces both
    // row repaints and scrolling. The test doesn't call Update for this; the edit does the
    // reporting.
    editor.ScreenStrings().UpdateRows(10, 100, std::string_view());
    EXPECT_EQ(editor.Log.Full, 1);
    EXPECT_TRUE(editor.Log.Rows.empty());
    EXPECT_TRUE(editor.Log.Scrolls.empty());
    // Outside an edit there is no record, and nothing to repaint.
    editor.Screen()->Update();
    EXPECT_EQ(editor.Log.Full, 1);
}
