/*
 * Drives undo and redo of a text store by editing rows and comparing the whole text after each
 * step. The fixture attaches a recording view, so the caret position that a step keeps can be
 * checked too. Where the starting text must not count as a step, the undo object is cleared after
 * it is loaded. The last test replaces the undo object through the store's factory method to make
 * a step fail halfway.
 */
#include "engine/EditorScreenStrings.h"
#include "tests/engine/RecordingView.h"
#include "tests/engine/TestScanner.h"

#include <gtest/gtest.h>

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.Store = &store;
        store.AttachEditor(&view);
    }
    // Types Text at the end of row Row, as the editor does: the row is replaced with its line end.
    void Type(int Row, const std::string& text) {
        std::string row = std::string(store.Text(Row)) + text;
        store.AppendLineBreak(Row, row);
        store.UpdateRows(Row, 1, row);
    }
    TEditorScreenStrings store;
    RecordingView view;
};

TEST_F(UndoTest, UndoesKeystrokesOneByOne) {
    store.UpdateRows(0, 0, "x\r\n");
    store.UndoObj().Clear();
    Type(0, "a");
    Type(0, "b");
    Type(0, "c");
    EXPECT_EQ(StoreText(store), "xabc\r\n");
    // Three keystrokes give three steps; the fourth Undo finds an empty list and must leave "x" as
    // it is.
    for (const char* expected : {"xab\r\n", "xa\r\n", "x\r\n", "x\r\n"}) {
        store.Undo();
        EXPECT_EQ(StoreText(store), expected);
    }
    EXPECT_FALSE(store.UndoObj().CanUndo());
    EXPECT_TRUE(store.UndoObj().CanRedo());
    store.Redo();
    EXPECT_EQ(StoreText(store), "xa\r\n");
    // A new edit after an undo ends the redo list.
    Type(0, "z");
    EXPECT_FALSE(store.UndoObj().CanRedo());
    EXPECT_EQ(view.CaretHides, 0);
}

TEST_F(UndoTest, KeepsAtLeastSixtyFourSteps) {
    store.UpdateRows(0, 0, "\r\n");
    store.UndoObj().Clear();
    store.UndoObj().SetUndoListMax(10);
    EXPECT_EQ(store.UndoObj().UndoListMax(), 64);
    for (int i = 0; i < 65; ++i)
        Type(0, "k");
    // A limit of 10 is raised to 64, so the 65th keystroke pushes out the oldest record and one
    // "k" stays for good.
    EXPECT_EQ(store.UndoObj().UndoList().Count(), 64);
    while (store.UndoObj().CanUndo())
        store.Undo();
    // The first keystroke can no longer be undone.
    EXPECT_EQ(StoreText(store), "k\r\n");
}

TEST_F(UndoTest, UndoingALineDeletionRestoresItsRowsAndTheCaret) {
    store.WrapOption().SetWrapByte(20);
    store.SetWordWrap(true);
    store.UpdateRows(0, 0, "first\r\n" + std::string(50, 'w') + "\r\nlast");
    // At width 20 the 50 letters take rows of 20, 20 and 10, which with "first" and "last" makes
    // five.
    ASSERT_EQ(store.Count(), 5);
    // The caret must be placed before the deletion, because the step records where it stood then;
    // it is moved to 0 afterwards to show that Undo brings it back.
    view.CaretRow = 2;
    view.CaretCol = 7;
    store.UpdateRows(1, 3, "");
    EXPECT_EQ(StoreText(store), "first\r\nlast");
    view.CaretRow = view.CaretCol = 0;

    store.Undo();
    ASSERT_EQ(store.Count(), 5);
    EXPECT_EQ(
        (std::vector<int>{store.GetRowAttribute(1), store.GetRowAttribute(2), store.GetRowAttribute(3)}),
        (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(view.CaretRow, 2);
    EXPECT_EQ(view.CaretCol, 7);
    store.Redo();
    EXPECT_EQ(StoreText(store), "first\r\nlast");
}

TEST_F(UndoTest, UndoingAnAppendDeletesTheAppendedRows) {
    store.UpdateRows(0, 0, "one\r\n");
    store.UndoObj().Clear();
    store.UpdateRows(1, 0, "two\r\nthree\r\n");
    // Two lines inserted by one call are one step, so a single Undo removes both.
    ASSERT_EQ(store.UndoObj().UndoList().Count(), 1);
    EXPECT_EQ(store.UndoObj().UndoList().Items(0)->LastAttribute, 3);
    store.Undo();
    EXPECT_EQ(StoreText(store), "one\r\n");
    store.Redo();
    EXPECT_EQ(StoreText(store), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(UndoTest, WrapChangesEmptyBothLists) {
    store.UpdateRows(0, 0, std::string(100, 'a'));
    Type(0, "b");
    store.Undo();
    // The first insertion was not cleared: one of the two steps is undone and one is left, so both
    // lists hold something to lose.
    ASSERT_TRUE(store.UndoObj().CanUndo() && store.UndoObj().CanRedo());
    store.SetWordWrap(true);
    EXPECT_FALSE(store.UndoObj().CanUndo() || store.UndoObj().CanRedo());
    Type(0, "c");
    store.WrapOption().SetWrapByte(30);
    EXPECT_FALSE(store.UndoObj().CanUndo());
}

TEST_F(UndoTest, AStepThatFailsChangesNothing) {
    ScannerControl scanner;
    view.MakeScanner = MakeCommentScanner(scanner);
    store.UpdateRows(0, 0, "keep\r\n/* a\r\nb\r\n");
    store.RescanAll();
    store.UndoObj().Clear();
    store.UpdateRows(1, 2, "replaced\r\n");
    const std::string edited = StoreText(store);
    const int bracket = store.GetBracketIndex(1);

    // The first pass undoes the edit and the second redoes it, each once with a failing scanner
    // and once with a working one.
    for (bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        const std::string before = StoreText(store);
        scanner.Fail = true;
        EXPECT_THROW(redo ? store.Redo() : store.Undo(), std::runtime_error);
        EXPECT_EQ(StoreText(store), before);
        EXPECT_EQ(store.UndoObj().UndoList().Count(), redo ? 0 : 1);
        EXPECT_EQ(store.UndoObj().RedoList().Count(), redo ? 1 : 0);
        EXPECT_EQ(view.CaretHides, 0);
        scanner.Fail = false;
        redo ? store.Redo() : store.Undo();
        // The same call now succeeds, which shows that the failed attempt did not use up its
        // record.
        EXPECT_NE(StoreText(store), before);
    }
    EXPECT_EQ(StoreText(store), edited);
    EXPECT_EQ(store.GetBracketIndex(1), bracket);
}

// A store whose undo object cannot keep a redo record: the undo step must not happen either.
class FailingUndo : public TEditorUndoObj {
public:
    using TEditorUndoObj::TEditorUndoObj;
    void AddRedoData(TUndoData&&) override { throw std::bad_alloc(); }
};
class StoreWithFailingUndo : public TEditorScreenStrings {
protected:
    // A virtual call from the base constructor would not reach this override, so the base has to
    // create its undo object later than that.
    std::unique_ptr<TEditorUndoObj> CreateUndoObj() override { return std::make_unique<FailingUndo>(this); }
};

TEST(UndoFactoryTest, ASubclassUndoObjectTakesPartInEverystep) {
    StoreWithFailingUndo store;
    store.UpdateRows(0, 0, "a\r\nb\r\n");
    store.SetRowMarks(1, 1);
    store.IncludeRowMarks(1);
    store.UpdateRows(0, 1, "");
    ASSERT_EQ(StoreText(store), "b\r\n");
    EXPECT_THROW(store.Undo(), std::bad_alloc);
    EXPECT_EQ(StoreText(store), "b\r\n");
    // The mark was set on row 1 and moved up with "b" when row 0 was deleted; a half-done undo
    // would have shifted it.
    EXPECT_EQ(store.GetRowMarks(0), 1u);
    EXPECT_TRUE(store.UndoObj().CanUndo());
}

} // namespace
