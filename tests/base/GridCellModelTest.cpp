/*
 * Checks a table model's sizes, texts and change notices. Texts are addressed by column and then
 * row, while Qt's index() takes the row first. Sizes have to be set before texts are written,
 * since a cell outside them keeps nothing.
 */
#include "base/grids/GridCellModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(GridCellModel, RowsComeAndGoInBlocksAndUnwrittenCellsAreEmpty) {
    TGridCellModel M;
    M.SetCols(3);
    std::vector<std::pair<int, int>> Inserted;
    QObject::connect(&M, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int First, int Last) {
        Inserted.emplace_back(First, Last);
    });
    M.SetRows(1000000);
    ASSERT_EQ(Inserted.size(), 1u); // one notice for the whole block
    EXPECT_EQ(Inserted[0], std::make_pair(0, 999999));
    EXPECT_EQ(M.rowCount(), 1000000);
    EXPECT_EQ(M.Text(2, 999999), "");

    M.SetText(1, 5, "five");
    M.SetText(7, 5, "outside"); // no such column
    M.SetText(0, 1000000, "outside");
    EXPECT_EQ(M.Text(1, 5), "five");
    EXPECT_EQ(M.data(M.index(5, 1)).toString(), "five");
    EXPECT_EQ(M.Text(7, 5), "");

    // The text sits at column 1, row 5. Removing row 2 moves it up to row 4, and removing column 0
    // then moves it to column 0.
    M.RemoveRow(2);
    EXPECT_EQ(M.Text(1, 4), "five");
    M.RemoveCol(0);
    EXPECT_EQ(M.Text(0, 4), "five");
    M.SetRows(4); // cuts the written row off
    M.SetRows(6);
    EXPECT_EQ(M.Text(0, 4), "");
}

TEST(GridCellModel, ReorderAndClearKeepTheCounts) {
    TGridCellModel M;
    M.SetCols(2);
    M.SetRows(4);
    for (int r = 0; r < 4; ++r)
        M.SetText(0, r, QString::number(r));
    // The list holds old row numbers, counted from the top of the table, for the places from row 1
    // on: rows 1, 2, 3 receive old rows 3, 1, 2, and row 0 stays.
    M.ReorderRows(1, {3, 1, 2});
    EXPECT_EQ(M.Text(0, 0), "0");
    EXPECT_EQ(M.Text(0, 1), "3");
    EXPECT_EQ(M.Text(0, 2), "1");
    EXPECT_EQ(M.Text(0, 3), "2");
    M.ClearTexts();
    EXPECT_EQ(M.rowCount(), 4);
    EXPECT_EQ(M.columnCount(), 2);
    EXPECT_EQ(M.Text(0, 1), "");
}

TEST(GridCellModel, ShowsTheTextsTheGridGives) {
    TGridCellModel M;
    M.SetCols(1);
    M.SetRows(2);
    M.SetCellText([](int Col, int Row) { return QStringLiteral("%1:%2").arg(Col).arg(Row); });
    EXPECT_EQ(M.data(M.index(1, 0)).toString(), "0:1");
    EXPECT_FALSE(M.data(M.index(1, 0), Qt::DecorationRole).isValid());
}

} // namespace
