/*
 * Drives the string grids as a user would, with header clicks, keys and mouse moves, and checks
 * cells, current row and column widths afterwards. MakeGrid fills column 1 with the original row
 * numbers, so reading it back through Column shows whether whole rows travelled with a sort and in
 * which order equal keys ended. Texts in the narrow grids sort by Shift-JIS bytes, in the Unicode
 * grids by UTF-16 code units. The last tests compare rendered pixels and drag column edges.
 */
#include "tests/base/InputEvents.h"
#include "base/grids/MorvaStrGrid.h"
#include "base/grids/MorvaUnicodeCheckStrGrid.h"
#include "base/grids/MorvaUnicodeStrGridShell.h"
#include "tests/base/ThemeFixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A grid of one header row and the given column-0 texts; column 1 numbers the rows as they were.
template <class Grid> std::unique_ptr<Grid> MakeGrid(const std::vector<QString>& Texts) {
    auto G = std::make_unique<Grid>();
    G->resize(300, 400);
    G->SetColCount(3);
    // One row more than the texts, for the header; an empty list leaves the header alone.
    G->SetRowCount(int(Texts.size()) + 1);
    G->SetFixedRows(1);
    G->HeaderSort = true;
    G->show();
    G->SetCells(0, 0, "key");
    for (size_t i = 0; i < Texts.size(); ++i) {
        G->SetCells(0, int(i) + 1, Texts[i]);
        G->SetCells(1, int(i) + 1, QString::number(i));
    }
    return G;
}

// Reads the data rows from top to bottom, leaving out the fixed ones.
QStringList Column(const TStringGridCore& G, int Col) {
    QStringList L;
    for (int r = G.FixedRows(); r < G.RowCount(); ++r)
        L << G.Cells(Col, r);
    return L;
}

// Aims at the middle of the cell, because a press on a column edge in the header sizes the column
// instead of sorting.
void ClickHeader(TStringGridCore& G, int Col) {
    input::Click(G.viewport(), G.CellRect(Col, 0).center());
}

} // namespace

TEST(StringGridSort, HeaderClicksAlternateAndEqualTextsKeepTheirOrder) {
    // The rows are b0, a1, b2, a3. Ascending gives a1, a3, b0, b2, so column 1 reads 1, 3, 0, 2.
    auto G = MakeGrid<TMorvaStrGridBasic>({"b", "a", "b", "a"});
    ClickHeader(*G, 0);
    EXPECT_EQ(Column(*G, 0), QStringList({"a", "a", "b", "b"}));
    EXPECT_EQ(Column(*G, 1), QStringList({"1", "3", "0", "2"}));
    ClickHeader(*G, 0);
    EXPECT_EQ(Column(*G, 0), QStringList({"b", "b", "a", "a"}));
    // Equal keys stay in the order they had before this sort, descending too.
    EXPECT_EQ(Column(*G, 1), QStringList({"0", "2", "1", "3"}));
    ClickHeader(*G, 0);
    EXPECT_EQ(Column(*G, 0), QStringList({"a", "a", "b", "b"}));
    // Another column after a descending sort starts ascending.
    ClickHeader(*G, 0);
    // Column 0 was left descending by the click before, so this shows that the direction does not
    // carry over to another column.
    ClickHeader(*G, 1);
    EXPECT_FALSE(G->LastSortDescending());
    EXPECT_EQ(Column(*G, 1), QStringList({"0", "1", "2", "3"}));
}

// Each case runs on a narrow and a Unicode grid; the expected orders differ only for bytes against
// code units.
TEST(StringGridSort, NumbersSortByValueBeforeTextsAndTextsByTheFamilysOrder) {
    struct Case {
        const char* Name;
        std::vector<QString> In;
        QStringList Narrow, Wide;
    };
    // As texts, 10 and 100 would come before 9; by value they follow it. "1a" is not a number, so
    // it comes after 10, and an empty cell is the first of the texts.
    const std::vector<Case> Cases = {
        {"integers", {"10", "9", "100", "-2"}, {"-2", "9", "10", "100"}, {"-2", "9", "10", "100"}},
        {"decimals", {"12.5", "12.25", "3e1"}, {"12.25", "12.5", "3e1"}, {"12.25", "12.5", "3e1"}},
        // Shift-JIS 0x81CA before 0xB1; as UTF-16 U+FF71 before U+FFE2.
        {"bytes against code units", {u8"ｱ", u8"￢"}, {u8"￢", u8"ｱ"}, {u8"ｱ", u8"￢"}},
        {"prefix first", {"ab", "a", "abc"}, {"a", "ab", "abc"}, {"a", "ab", "abc"}},
        // U+301C typed is 0x8160, after "@" 0x40; as "?" 0x3F it would come first.
        {"JIS forms as their twins", {u8"\u301C", "@"}, {"@", u8"\u301C"}, {"@", u8"\u301C"}},
        // Numbers before texts, so that the order is one whatever order the rows had.
        {"numbers and texts", {"9", "10", "1a"}, {"9", "10", "1a"}, {"9", "10", "1a"}},
        {"numbers and texts, rows reversed", {"1a", "10", "9"}, {"9", "10", "1a"}, {"9", "10", "1a"}},
        {"numbers, texts and an empty cell", {"b", "", "2", "-1", "1a"}, {"-1", "2", "", "1a", "b"}, {"-1", "2", "", "1a", "b"}},
    };
    for (const Case& C : Cases) {
        auto N = MakeGrid<TMorvaStrGridBasic>(C.In);
        // The first sort of a new grid is ascending.
        N->SortByColumn(0, 0);
        EXPECT_EQ(Column(*N, 0), C.Narrow) << C.Name;
        auto W = MakeGrid<TMorvaUnicodeStrGridBasic>(C.In);
        W->SortByColumn(0, 0);
        EXPECT_EQ(Column(*W, 0), C.Wide) << C.Name;
    }
}

TEST(StringGridSort, EachGridKeepsItsOwnDirection) {
    auto A = MakeGrid<TMorvaStrGrid>({"x", "y"});
    auto B = MakeGrid<TMorvaStrGrid>({"x", "y"});
    A->SortByColumn(0, 0);
    // Sorting the same column again turns the direction round.
    A->SortByColumn(0, 0);
    ASSERT_TRUE(A->LastSortDescending());
    // B's first sort of the same column is ascending whatever A did.
    B->SortByColumn(0, 0);
    EXPECT_EQ(Column(*B, 0), QStringList({"x", "y"}));
}

TEST(StringGridSort, HeaderClickDoesNotSortWithoutHeaderSortHeaderRowsOrData) {
    auto Off = MakeGrid<TMorvaStrGridBasic>({"b", "a"});
    Off->HeaderSort = false;
    ClickHeader(*Off, 0);
    EXPECT_EQ(Column(*Off, 0), QStringList({"b", "a"}));

    auto NoFixed = MakeGrid<TMorvaStrGridBasic>({"b", "a"});
    // Without a fixed row, row 0 is ordinary data: the click makes it current and sorts nothing.
    NoFixed->SetFixedRows(0);
    ClickHeader(*NoFixed, 0);
    EXPECT_EQ(NoFixed->Cells(0, 0), "key");
    EXPECT_EQ(NoFixed->Row(), 0);

    auto Empty = MakeGrid<TMorvaStrGridBasic>({});
    ClickHeader(*Empty, 0);
    // -1 means that no column has been sorted yet.
    EXPECT_EQ(Empty->LastSortColumn(), -1);
    EXPECT_EQ(Empty->Cells(0, 0), "key");
}

// Locks do not need matching unlocks: after two locks a single unlock sets the count to 0 and
// turns updates on again.
TEST(StringGrid, RedrawLockNestsAndOneUnlockEndsIt) {
    TMorvaStrGrid G;
    G.LockRedraw();
    G.LockRedraw();
    EXPECT_FALSE(G.updatesEnabled());
    G.UnlockRedraw();
    EXPECT_EQ(G.RedrawLockCount(), 0);
    EXPECT_TRUE(G.updatesEnabled());
}

TEST(StringGrid, CommaRowsFixedRows2AndClearCells) {
    TMorvaStrGrid G;
    G.SetColCount(3);
    G.SetRowCount(1);
    // A comma inside quotes belongs to the field, so this row has three fields, not four. It is
    // added after the existing row 0.
    G.AddCommaRow(R"(0,"a b","c,d")");
    EXPECT_EQ(G.RowTexts(1), QStringList({"0", "a b", "c,d"}));
    G.SetCells(2, 1, QStringLiteral("\u301C\u2016\u2212\u2014"));
    EXPECT_EQ(G.CellsSJIS(2, 1), "\x81\x60\x81\x61\x81\x7C\x81\x5C") << "a typed cell keeps the twins of JIS forms";
    int Clicks = 0;
    G.OnClick = [&](QObject*) { ++Clicks; };
    // The grid has two rows, so two fixed rows would leave no data row. This value and -1 are both
    // ignored, without a click.
    G.SetFixedRows2(2);
    G.SetFixedRows2(-1);
    EXPECT_EQ(G.FixedRows(), 0);
    EXPECT_EQ(Clicks, 0);
    // A valid count makes the first data row current and reports it as one click.
    G.SetFixedRows2(1);
    EXPECT_EQ(G.FixedRows(), 1);
    EXPECT_EQ(G.Row(), 1);
    EXPECT_EQ(Clicks, 1);
    G.ClearCells();
    EXPECT_TRUE(G.RowIsEmpty(0));
    EXPECT_TRUE(G.RowIsEmpty(1));
}

TEST(StringGrid, AutoColWidthsKeepsHiddenColumnsAndFillsTheClientWidth) {
    TMorvaStrGrid G;
    G.resize(600, 200);
    G.show();
    G.SetColCount(3);
    G.SetRowCount(2);
    G.SetCells(0, 1, "a fairly long text");
    G.SetCells(1, 1, "x");
    G.SetCells(2, 1, "hidden text");
    // Width 0 hides a column. AutoColWidths(false) leaves it hidden, while true gives it a width
    // again.
    G.SetColWidths(2, 0);
    G.AutoColWidths(false);
    EXPECT_EQ(G.ColWidths(2), 0);
    // A column gets the width of its text plus 8 pixels.
    EXPECT_EQ(G.ColWidths(0), G.fontMetrics().horizontalAdvance("a fairly long text") + 8);
    int Sum = 0;
    for (int c = 0; c < 3; ++c)
        Sum += G.ColWidths(c) + G.GridLineWidth;
    // Column 0 has exactly its text's width and column 2 is hidden, so column 1 must have taken
    // the space left over.
    EXPECT_GE(Sum, G.viewport()->width());
    G.AutoColWidths(true);
    EXPECT_GT(G.ColWidths(2), 0);
}

TEST(UnicodeStrGrid, RowMovesStopAtTheEndsAndDeletingTheLastRowSelectsTheNewLast) {
    auto G = MakeGrid<TMorvaUnicodeStrGrid>({"a", "b", "c"});
    G->SetRow(1);
    // Row 1 is the first data row; moving further up would swap it with the header.
    G->MoveCurrentRowUp();
    EXPECT_EQ(Column(*G, 0), QStringList({"a", "b", "c"}));
    G->MoveCurrentRowDown();
    EXPECT_EQ(Column(*G, 0), QStringList({"b", "a", "c"}));
    // The current row follows the moved text, here from 1 to 2.
    EXPECT_EQ(G->Row(), 2);
    G->SetRow(3);
    G->MoveCurrentRowDown();
    EXPECT_EQ(Column(*G, 0), QStringList({"b", "a", "c"}));
    // Moves the last row to the top of the data; the selection goes with it from 3 to 1.
    G->MoveRow(3, 1);
    EXPECT_EQ(Column(*G, 0), QStringList({"c", "b", "a"}));
    EXPECT_EQ(G->Row(), 1);
    G->SetRow(3);
    G->DeleteDataRow(3);
    EXPECT_EQ(Column(*G, 0), QStringList({"c", "b"}));
    // Row 3 no longer exists, so the selection falls back to row 2.
    EXPECT_EQ(G->Row(), 2);
    // A header row is never deleted as a data row.
    G->SetRow(0);
    G->DeleteDataRow(0);
    // Still the header and two data rows.
    EXPECT_EQ(G->RowCount(), 3);
}

TEST(StringGrid, KeysThatMoveTheCurrentCellClickTheNewOne) {
    auto G = MakeGrid<TMorvaUnicodeStrGrid>({"a", "b", "c"});
    G->SetRowSelect(true);
    G->SetRow(1);
    std::vector<int> Clicked;
    QObject::connect(G.get(), &TStringGridCore::CellClicked, [&](int Row, int) { Clicked.push_back(Row); });
    const auto Press = [&](Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QKeyEvent Event(QEvent::KeyPress, Key, Modifiers);
        QApplication::sendEvent(G.get(), &Event);
    };
    Press(Qt::Key_Down);
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_Down); // at the last row: no move, no click
    Press(Qt::Key_A);
    Press(Qt::Key_Up);
    // From row 1, Down clicks 2, Ctrl+End clicks 3, and Up clicks 2; the letter A moves nothing
    // and so clicks nothing.
    EXPECT_EQ(Clicked, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(G->Row(), 2);
}

// In a dialog the arrows move between the cells and Tab and Shift+Tab leave the grid.
TEST(StringGrid, TabLeavesTheGridAndTheArrowsStayInIt) {
    QDialog Dialog;
    // The order in which the three controls are created sets the tab order, so the grid must come
    // between the buttons.
    auto* Before = new QPushButton(QStringLiteral("前"), &Dialog);
    auto* Grid = new TMorvaUnicodeStrGrid(&Dialog);
    auto* After = new QPushButton(QStringLiteral("後"), &Dialog);
    auto* Layout = new QVBoxLayout(&Dialog);
    for (QWidget* Control : {static_cast<QWidget*>(Before), static_cast<QWidget*>(Grid), static_cast<QWidget*>(After)})
        Layout->addWidget(Control);
    Grid->SetColCount(2);
    Grid->SetRowCount(3);
    Dialog.show();
    Dialog.activateWindow();
    // The application has a focus widget only while one of its windows is active, so the focus
    // checks need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Grid->setFocus();
    Grid->SetRow(1);
    QTest::keyClick(Grid, Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Grid);
    QTest::keyClick(Grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), After);
    Grid->setFocus();
    // Qt reports Shift+Tab as the Backtab key with Shift held.
    QTest::keyClick(Grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Before);
}

TEST(UnicodeStrGrid, RowHintsFollowTheMouse) {
    auto G = MakeGrid<TMorvaUnicodeStrGrid>({"a"});
    G->SetCells(1, 1, "name.txt");
    G->SetCells(2, 1, "/home/u/");
    G->show();
    input::Move(G->viewport(), G->CellRect(1, 1).center(), Qt::NoButton);
    // By default the hint joins column 2, the folder, and column 1, the name.
    EXPECT_EQ(G->toolTip(), "/home/u/name.txt");
    // A handler replaces the default hint, and it is asked for the header row as well.
    G->OnRowHint = [](QObject*, int Row, QString& Hint) { Hint = QString("row %1").arg(Row); };
    input::Move(G->viewport(), G->CellRect(1, 0).center(), Qt::NoButton);
    EXPECT_EQ(G->toolTip(), "row 0");
    // A point below the last row belongs to no row, so the hint is emptied although the handler is
    // still set.
    input::Move(G->viewport(), QPoint(5, G->viewport()->height() - 2), Qt::NoButton);
    EXPECT_EQ(G->toolTip(), "");
}

// A cell holding "1" is checked. An empty cell and "0" both count as unchecked, so toggling an
// empty one gives "1" and toggling "1" gives "0".
TEST(UnicodeCheckStrGrid, ClickAndSpaceToggleDataRowsOnly) {
    auto G = MakeGrid<TMorvaUnicodeCheckStrGrid>({"", "1"});
    G->show();
    input::Click(G->viewport(), G->CellRect(0, 1).center());
    EXPECT_EQ(G->Cells(0, 1), "1");
    input::Click(G->viewport(), G->CellRect(0, 2).center());
    EXPECT_EQ(G->Cells(0, 2), "0");
    // Space checks an empty box at once, as a click does.
    G->SetCells(0, 1, "");
    G->SetRow(1);
    QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(G.get(), &Space);
    EXPECT_EQ(G->Cells(0, 1), "1");
    QApplication::sendEvent(G.get(), &Space);
    EXPECT_EQ(G->Cells(0, 1), "0");
    // Row 0 never toggles.
    G->SetFixedRows(0);
    G->SetCells(0, 0, "");
    G->SetRow(0);
    QApplication::sendEvent(G.get(), &Space);
    input::Click(G->viewport(), G->CellRect(0, 0).center());
    EXPECT_EQ(G->Cells(0, 0), "");
    G->AutoColWidths(false);
    // The check column gets a set width, not one measured from its texts.
    EXPECT_EQ(G->ColWidths(0), TMorvaUnicodeCheckStrGrid::CheckColumnWidth);
}

class ShellGridTest : public ThemeTest {};

// Where a cell's text is drawn: the pixels that change when the text is taken away.
QRect TextInk(TStringGridCore& Grid, int Col, int Row) {
    const QRect Cell = Grid.CellRect(Col, Row);
    // Copying starts at the cell's corner, so the resulting rectangle is relative to the cell, not
    // to the grid.
    const QImage With = Grid.RenderCells().copy(Cell);
    const QString Text = Grid.Cells(Col, Row);
    Grid.SetCells(Col, Row, QString());
    const QImage Without = Grid.RenderCells().copy(Cell);
    // Puts the text back, so that the grid is left as it was found.
    Grid.SetCells(Col, Row, Text);
    // Starts empty and grows to hold each differing pixel; it stays empty if taking the text away
    // changes nothing.
    QRect Ink;
    for (int y = 0; y < With.height(); ++y)
        for (int x = 0; x < With.width(); ++x)
            if (With.pixel(x, y) != Without.pixel(x, y))
                Ink |= QRect(x, y, 1, 1);
    return Ink;
}

TEST_F(ShellGridTest, DigitNamesAreLeftAlignedInTheSelectedRowAndTheNameColumnFillsTheWidth) {
    TMorvaUnicodeStrGridShell Shell;
    Shell.resize(300, 200);
    Shell.show();
    Shell.SetRowCount(1);
    Shell.SetRowText(R"(1,"12345","/t/12345")", 0);
    // Writing to row 1 of a one-row grid adds the row.
    Shell.SetRowText(R"(0,"sub","/t/sub")", 1);
    ASSERT_EQ(Shell.RowCount(), 2);
    EXPECT_EQ(Shell.Cells(1, 1), "sub");
    Shell.LayoutColumns();
    // The column with the full path is kept hidden.
    EXPECT_EQ(Shell.ColWidths(2), 0);
    EXPECT_GE(Shell.ColWidths(0) + Shell.ColWidths(1) + Shell.GridLineWidth, Shell.viewport()->width());
    Shell.SetRow(0);
    // The middle of the drawn digits lies in the left third of the cell; in the themed grid below
    // it lies in the right third.
    EXPECT_LT(TextInk(Shell, 1, 0).center().x(), Shell.CellRect(1, 0).width() / 3);

    // The same digits in an ordinary themed grid's selected row stand at the right.
    TMorvaTBXUnicodeStrGrid Themed;
    Themed.resize(300, 200);
    Themed.SetColCount(2);
    Themed.SetRowCount(2);
    Themed.SetColWidths(1, 200);
    Themed.SetCells(1, 1, "12345");
    Themed.SetRow(1);
    EXPECT_GT(TextInk(Themed, 1, 1).center().x(), Themed.CellRect(1, 1).width() * 2 / 3);
}

TEST(StringGrid, DraggingAColumnEdgeInTheHeaderSizesTheColumn) {
    auto G = MakeGrid<TMorvaStrGridBasic>({"a", "b"});
    G->SetColWidths(0, 60);
    G->SetColWidths(1, 0); // hidden: its edge is not there to take
    G->SetColWidths(2, 50);
    QWidget* view = G->viewport();
    const int y = G->CellRect(0, 0).center().y();
    // 60 is the right edge of column 0. The hidden column 1 ends at about the same place, but the
    // drag must size column 0: 60 + 35 gives 95.
    input::Press(view, QPoint(60, y));
    input::Move(view, QPoint(95, y), Qt::LeftButton);
    input::Release(view, QPoint(95, y));
    EXPECT_EQ(G->ColWidths(0), 95);
    EXPECT_EQ(G->ColWidths(1), 0);
    EXPECT_EQ(G->LastSortColumn(), -1); // a press on an edge does not sort
    // The next edge is that of column 2; a data row's edges are not for sizing.
    input::Press(view, QPoint(95 + 50, y));
    input::Move(view, QPoint(95 + 20, y), Qt::LeftButton);
    input::Release(view, QPoint(95 + 20, y));
    EXPECT_EQ(G->ColWidths(2), 20);
    const int dataY = G->CellRect(0, 1).center().y();
    // The same edge pressed in a data row must leave the width at 95.
    input::Press(view, QPoint(95, dataY));
    input::Move(view, QPoint(130, dataY), Qt::LeftButton);
    input::Release(view, QPoint(130, dataY));
    EXPECT_EQ(G->ColWidths(0), 95);
}
