// The result grid: its rows and header, column sizing, drawing of message rows, the comma- and
// tab-separated exports byte for byte, and the detail lines of the editor list.
#include "tests/grep/GrepFixture.h"
#include "grep/GrepResultFormats.h"
#include "grep/MorvaUnicodeStrGridGrep.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the bytes an export should hold: the byte order mark FF FE, then the text as UTF-16LE, so
// "a" gives FF FE 61 00. The mark is put in by hand because QStringEncoder writes none unless it
// is asked to, and this encoder is created without that flag.
QByteArray Utf16File(const QString& Text) {
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(Text));
}

class ResultGrid : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running. Root ends in a slash so that file
    // names can be appended directly, while the search folder gets no slash and two blanks on
    // either side; the relative folders expected below hold only if the grid copes with those
    // blanks.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Root = Dir.path() + u'/';
        Grid.SearchFolder = QStringLiteral("  ") + Dir.path() + QStringLiteral("  ");
    }
    // A run's rows: a cell with a comma, one with quotes, one with both, a tab-indented line and a
    // failure message.
    void AddRunRows() {
        // The order matters: the header is row 0, so these become rows 1 to 5, and the tests
        // address them by those numbers. New rows belong at the end, and the row counts and export
        // texts below must then grow with them.
        Grid.AddResultRow(Root + "sub/a.txt", 3, "a,b", 5, QString());
        Grid.AddResultRow(Root + "b.txt", 12, "say \"hi\"", 1, QString());
        Grid.AddResultRow(Root + "sub/deep/c.txt", 1, "x,\"y\"", 2, QString());
        Grid.AddResultRow(Root + "e.txt", 7, "\tfoo\tbar  ", 2, QString());
        Grid.AddResultRow(TGrepResultRow::Message(Root + "d.txt", "書込禁止に設定されています。", true));
    }
    QTemporaryDir Dir;
    QString Root;
    TMorvaUnicodeStrGridGrep Grid;
};

TEST_F(ResultGrid, HeaderAloneHasNoFixedRowAndTheFirstResultGetsOne) {
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_EQ(Grid.ColCount(), 7);
    EXPECT_EQ(Grid.FixedRows(), 0);
    // Two columns share one heading: column 2 holds the full folder with its closing slash, column
    // 3 the folder relative to the search folder, without one.
    EXPECT_EQ(Grid.RowTexts(0), (QStringList{"", "ファイル名", "場所", "場所", "行", "文字列", ""}));
    EXPECT_FALSE(Grid.HasResults());

    AddRunRows();
    EXPECT_EQ(Grid.FixedRows(), 1);
    EXPECT_EQ(Grid.RowCount(), 6);
    EXPECT_EQ(Grid.RowTexts(0)[1], "ファイル名");
    EXPECT_EQ(Grid.RowTexts(1), (QStringList{"", "a.txt", Root + "sub/", "sub", "3", "a,b", "5"}));
    EXPECT_EQ(Grid.RowTexts(3)[3], "sub/deep");
    EXPECT_EQ(Grid.RowTexts(2)[3], "");
    // Each tab turns into exactly four blanks rather than filling up to a tab stop, and the blanks
    // at both ends stay in the cell. Only the exports and the editor list trim them.
    EXPECT_EQ(Grid.RowTexts(4)[5], "    foo    bar  ");
    // A failure message has marker 1, line -1 and column 0.
    EXPECT_EQ(Grid.RowTexts(5), (QStringList{"1", "d.txt", Root, "", "-1", "書込禁止に設定されています。", "0"}));
    EXPECT_EQ(Grid.FullPath(3), Root + "sub/deep/c.txt");
    EXPECT_TRUE(Grid.HasResults());

    Grid.ClearResults();
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_EQ(Grid.FixedRows(), 0);
    EXPECT_FALSE(Grid.HasResults());
}

TEST_F(ResultGrid, OneBlankRowUnderTheHeaderIsNoResult) {
    // Two rows alone do not count as a result; the row below the header must have content, which
    // the file name set next supplies.
    Grid.SetRowCount(2);
    EXPECT_FALSE(Grid.HasResults());
    Grid.SetCells(TMorvaUnicodeStrGridGrep::rcFileName, 1, "a.txt");
    EXPECT_TRUE(Grid.HasResults());
}

// A line holds cells 1 to 6, so neither the marker nor the header row is written, and every line
// ends in CR LF. A cell is quoted when it holds the delimiter or a quote: a,b is quoted between
// commas but stays bare between tabs, while say "hi" is quoted in both.
TEST_F(ResultGrid, ExportsAreByteExactWithSixCellsAndEveryQuoteDoubled) {
    AddRunRows();
    const QString csv = Dir.filePath("out.csv"), tsv = Dir.filePath("out.txt");
    ASSERT_TRUE(Grid.SaveAsCSV(csv));
    ASSERT_TRUE(Grid.SaveAsTSV(tsv));
    const QString sub = Root + "sub/", deep = Root + "sub/deep/";
    EXPECT_EQ(ReadAll(csv), Utf16File("a.txt," + sub + ",sub,3,\"a,b\",5\r\n"
                                      "b.txt," + Root + ",,12,\"say \"\"hi\"\"\",1\r\n"
                                      "c.txt," + deep + ",sub/deep,1,\"x,\"\"y\"\"\",2\r\n"
                                      "e.txt," + Root + ",,7,foo    bar,2\r\n"
                                      "d.txt," + Root + ",,-1,書込禁止に設定されています。,0\r\n"));
    EXPECT_EQ(ReadAll(tsv), Utf16File("a.txt\t" + sub + "\tsub\t3\ta,b\t5\r\n"
                                      "b.txt\t" + Root + "\t\t12\t\"say \"\"hi\"\"\"\t1\r\n"
                                      "c.txt\t" + deep + "\tsub/deep\t1\t\"x,\"\"y\"\"\"\t2\r\n"
                                      "e.txt\t" + Root + "\t\t7\tfoo    bar\t2\r\n"
                                      "d.txt\t" + Root + "\t\t-1\t書込禁止に設定されています。\t0\r\n"));
    // With this set, each comma-separated line gets one more comma after its last cell; the
    // quoting stays the same. The second save replaces the first file.
    Grid.CSVEndComma = true;
    ASSERT_TRUE(Grid.SaveAsCSV(csv));
    EXPECT_EQ(ReadAll(csv), Utf16File("a.txt," + sub + ",sub,3,\"a,b\",5,\r\n"
                                      "b.txt," + Root + ",,12,\"say \"\"hi\"\"\",1,\r\n"
                                      "c.txt," + deep + ",sub/deep,1,\"x,\"\"y\"\"\",2,\r\n"
                                      "e.txt," + Root + ",,7,foo    bar,2,\r\n"
                                      "d.txt," + Root + ",,-1,書込禁止に設定されています。,0,\r\n"));
}

TEST_F(ResultGrid, ExportsWriteNothingWithoutResultsAndKeepTheOldFileOnFailure) {
    const QString csv = Dir.filePath("old.csv");
    QFile old(csv);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // With only the header in the grid both saves return false and leave the existing file's
    // content alone.
    EXPECT_FALSE(Grid.SaveAsCSV(csv));
    EXPECT_FALSE(Grid.SaveAsTSV(csv));
    EXPECT_EQ(ReadAll(csv), "old");
    AddRunRows();
    // Now there are rows, so the failure comes from the folder: a save does not create a missing
    // one.
    EXPECT_FALSE(Grid.SaveAsCSV(Dir.filePath("missing/out.csv")));
}

// Padding only fills up and never cuts. A path of 20 gets 19 blanks and one of 38 gets 1, while
// one of 39 or 40 runs straight into the line number. "12" gets 5 blanks to reach 7, and an
// eight-digit number is followed by the text at once.
TEST(EditorListLine, PathIsPaddedTo39AndLineTo7) {
    const struct {
        int PathLength;
        int Blanks;
    } cases[] = {{20, 19}, {38, 1}, {39, 0}, {40, 0}};
    for (const auto& c : cases) {
        const QString path(c.PathLength, u'p');
        EXPECT_EQ(EditorListLine(path, "12", "text"), path + QString(c.Blanks, u' ') + "12     text") << c.PathLength;
    }
    EXPECT_EQ(EditorListLine("p", "12345678", "t"), "p" + QString(38, u' ') + "12345678t");
}

TEST_F(ResultGrid, EditorListHoldsOneTrimmedDetailLinePerRow) {
    AddRunRows();
    // The list starts with an entry of its own to show that the lines are appended. That entry
    // also makes index n of the list match row n of the grid.
    QStringList list{"head"};
    Grid.BuildEditorList(list);
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list[0], "head");
    EXPECT_EQ(list[2], EditorListLine(Root + "b.txt", "12", "say \"hi\""));
    EXPECT_EQ(list[4], EditorListLine(Root + "e.txt", "7", "foo    bar"));
    EXPECT_EQ(list[5], EditorListLine(Root + "d.txt", "-1", "書込禁止に設定されています。"));
}

TEST_F(ResultGrid, ColumnsKeepTheirWidestTextAndHiddenOnesStayHidden) {
    using G = TMorvaUnicodeStrGridGrep;
    Grid.AddResultRow(Root + "a.txt", 1, "short", 1, QString());
    Grid.AutoSizeColumns();
    EXPECT_EQ(Grid.ColWidths(G::rcMarker), Grid.GrepBitmap().width());
    // These two columns are given no width, yet their cells keep their texts for the exports.
    EXPECT_EQ(Grid.ColWidths(G::rcFolder), 0);
    EXPECT_EQ(Grid.ColWidths(G::rcColumn), 0);
    // The file lies directly in the search folder, so its relative folder is empty and the heading
    // sets the width, plus 8 pixels of room.
    EXPECT_EQ(Grid.ColWidths(G::rcRelative), Grid.TextWidthW("場所") + 8);
    const int textWidth = Grid.ColWidths(G::rcText);
    EXPECT_EQ(textWidth, Grid.TextWidthW("文字列") + 8);

    Grid.AddResultRow(Root + "a.txt", 2, QString(80, u'w'), 1, QString());
    Grid.AutoSizeColumns();
    const int wide = Grid.ColWidths(G::rcText);
    EXPECT_EQ(wide, Grid.TextWidthW(QString(80, u'w')) + 8);
    Grid.AddResultRow(Root + "a.txt", 3, "x", 1, QString());
    Grid.AutoSizeColumns();
    // A narrower row added later must not shrink the column.
    EXPECT_EQ(Grid.ColWidths(G::rcText), wide);

    Grid.ClearResults();
    Grid.AddResultRow(Root + "a.txt", 1, "short", 1, QString());
    Grid.AutoSizeColumns();
    // Emptying the grid also forgets the widest text; otherwise the 80 letters of the earlier rows
    // would still set the width.
    EXPECT_EQ(Grid.ColWidths(G::rcText), textWidth);
}

TEST_F(ResultGrid, FailureTextIsDrawnRedAtTheRightEdge) {
    Grid.resize(900, 200);
    Grid.AddResultRow(Root + "a.txt", 1, "hit", 1, QString());
    Grid.AddResultRow(TGrepResultRow::Message(Root + "d.txt", "失敗", true));
    // The column is far wider than the two-character message, so text drawn at the right edge
    // stays clear of the left half.
    Grid.SetColWidths(TMorvaUnicodeStrGridGrep::rcText, 300);
    Grid.SetRow(1);
    const QImage image = Grid.RenderCells();
    // Counts the red pixels in the left and right halves of a row's text cell. The limits leave
    // some room around pure red, since the edges of drawn letters blend into the ground.
    const auto redPixels = [&](int Row) {
        const QRect cell = Grid.CellRect(TMorvaUnicodeStrGridGrep::rcText, Row);
        int left = 0, right = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                    ++(x < cell.center().x() ? left : right);
            }
        return std::pair(left, right);
    };
    const auto [messageLeft, messageRight] = redPixels(2);
    EXPECT_GT(messageRight, 0);
    EXPECT_EQ(messageLeft, 0);
    EXPECT_EQ(redPixels(1), std::pair(0, 0));
}

TEST_F(ResultGrid, MessageRowShowsNoLineNumberButKeepsItsMinusOne) {
    using G = TMorvaUnicodeStrGridGrep;
    Grid.resize(900, 200);
    Grid.AddResultRow(Root + "a.txt", 1, "hit", 1, QString());
    Grid.AddResultRow(TGrepResultRow::Message(Root + "d.txt", "置換しました。", false));
    Grid.SetColWidths(G::rcLine, 60);
    // Tells whether anything is drawn in the line cell, by comparing each pixel with the top left
    // one. The cell is taken one pixel smaller on each side to keep its border out of the
    // comparison, and the grid is rendered anew on each call because the current row changes in
    // between.
    const auto inked = [&](int Row) {
        const QImage image = Grid.RenderCells();
        const QRect cell = Grid.CellRect(G::rcLine, Row).adjusted(1, 1, -1, -1);
        const QColor ground = image.pixelColor(cell.topLeft());
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y) != ground)
                    return true;
        return false;
    };
    // Each row is checked both as the current row and as another one, so the number must stay
    // hidden in either state.
    for (const int current : {1, 2}) {
        Grid.SetRow(current);
        EXPECT_TRUE(inked(1)) << "hit row, current row " << current;
        EXPECT_FALSE(inked(2)) << "message row, current row " << current;
    }
    EXPECT_EQ(Grid.Cells(G::rcLine, 2), "-1");
}

TEST_F(ResultGrid, RowsAddedUnderTheRedrawLockJoinTheGridLater) {
    Grid.LockRedraw();
    AddRunRows();
    // While the lock holds, the row count stays at the header alone, but HasResults and Cells
    // already see the waiting rows.
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_TRUE(Grid.HasResults());
    EXPECT_EQ(Grid.Cells(TMorvaUnicodeStrGridGrep::rcFileName, 2), "b.txt");
    Grid.UnlockRedraw();
    EXPECT_EQ(Grid.RowCount(), 6);
    EXPECT_EQ(Grid.FixedRows(), 1);

    // Soon after a show, the next rows wait for the timer or a flush.
    Grid.LockRedraw();
    Grid.AddResultRow(Root + "f.txt", 1, "late", 1, QString());
    Grid.UnlockRedraw();
    EXPECT_EQ(Grid.RowCount(), 6);
    // The flush brings the waiting row in at once, so the test need not wait for the timer.
    Grid.FlushRows();
    EXPECT_EQ(Grid.RowCount(), 7);
    EXPECT_EQ(Grid.RowTexts(6)[5], "late");

    // A run's rows start below the header again after the grid was emptied.
    Grid.ClearResults();
    Grid.AddResultRow(Root + "g.txt", 4, "again", 1, QString());
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.RowTexts(1)[1], "g.txt");
}

TEST_F(ResultGrid, PressOnTheMarkerColumnPreparesTheRowsFileForDragging) {
    using G = TMorvaUnicodeStrGridGrep;
    Grid.resize(800, 300);
    AddRunRows();
    Grid.AutoSizeColumns();
    // Sends a press at the middle of a cell straight to the viewport, whose coordinates CellRect
    // uses. sendEvent returns after the press is handled, so the results can be checked right
    // away.
    const auto press = [this](int Col, int Row, Qt::MouseButton Button) {
        const QPoint at = Grid.CellRect(Col, Row).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, Grid.viewport()->mapToGlobal(at), Button, Button, {});
        QApplication::sendEvent(Grid.viewport(), &event);
    };
    press(G::rcMarker, 3, Qt::LeftButton);
    EXPECT_EQ(Grid.PreparedDragFile(), Root + "sub/deep/c.txt");
    EXPECT_EQ(Grid.Row(), 3);
    // This follows a press that did prepare a file, so the empty name shows that a press on
    // another column clears it.
    press(G::rcFileName, 2, Qt::LeftButton);
    EXPECT_EQ(Grid.PreparedDragFile(), "");
    press(G::rcMarker, 2, Qt::RightButton);
    EXPECT_EQ(Grid.PreparedDragFile(), "");
    press(G::rcMarker, 0, Qt::LeftButton); // the header
    EXPECT_EQ(Grid.PreparedDragFile(), "");
}

TEST_F(ResultGrid, CopiesFileNameAndFullPathOfTheCurrentRow) {
    AddRunRows();
    Grid.SetRow(3);
    Grid.EditCopy2Execute();
    // Both copies go to the one clipboard, so the file name has to be checked before the path
    // replaces it.
    EXPECT_EQ(QApplication::clipboard()->text(), "c.txt");
    Grid.EditCopyPathExecute();
    EXPECT_EQ(QApplication::clipboard()->text(), Root + "sub/deep/c.txt");
}

} // namespace
