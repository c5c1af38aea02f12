// One grep run over a folder tree, as the grep window starts it, without the window.
//   GrepBench search FOLDER MASK FIND          prints the number of hits
//   GrepBench replace FOLDER MASK FIND TEXT    prints the number of result rows (one per changed file)
//   GrepBench search-grid FOLDER MASK FIND     the search with its rows going into a shown result
//                                              grid, sized after every file as the window sizes it;
//                                              prints the number of grid rows
//   GrepBench search-idle-grid FOLDER MASK FIND the same search beside a shown result grid that takes
//                                              no rows: the window is open before a search starts,
//                                              so this is what search-grid is measured against
#include "grep/GrepDriver.h"
#include "grep/MorvaUnicodeStrGridGrep.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 5 || (std::strcmp(argv[1], "replace") == 0 && argc < 6)) {
        std::fprintf(stderr, "usage: GrepBench search|search-grid|search-idle-grid|replace FOLDER MASK FIND [TEXT]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TGrepConditions cond;
    cond.ComboBoxDir = QString::fromLocal8Bit(argv[2]);
    cond.ComboBoxFile = QString::fromLocal8Bit(argv[3]);
    cond.ComboBoxFindStr = QString::fromLocal8Bit(argv[4]);
    TGrepHost host;
    long rows = 0;
    host.AddResultRow = [&rows](const TGrepResultRow&) { ++rows; };
    host.ConfirmOkCancel = [](const QString&) { return true; };
    std::unique_ptr<TMorvaUnicodeStrGridGrep> grid;
    const bool fedGrid = std::strcmp(argv[1], "search-grid") == 0;
    if (fedGrid || std::strcmp(argv[1], "search-idle-grid") == 0) {
        grid = std::make_unique<TMorvaUnicodeStrGridGrep>();
        grid->resize(1000, 600);
        grid->show();
        QApplication::processEvents();
    }
    if (fedGrid) {
        grid->SearchFolder = cond.ComboBoxDir;
        host.AddResultRow = [&rows, &grid](const TGrepResultRow& Row) {
            ++rows;
            grid->AddResultRow(Row);
        };
        host.AddResultRows = [&rows, &grid](const std::vector<TGrepResultRow>& Rows) {
            rows += long(Rows.size());
            grid->AddResultRows(Rows);
        };
        host.ClearResults = [&grid] { grid->ClearResults(); };
        host.LineWidth = [&grid] { return grid->LineWidth(); };
        host.BeginFile = [&grid] { grid->LockRedraw(); };
        host.EndFile = [&grid](bool) {
            grid->AutoSizeColumns();
            grid->UnlockRedraw();
        };
    }
    TGrepHistories histories;
    TGrepDriver driver(cond, host, histories);
    if (std::strcmp(argv[1], "replace") == 0) {
        cond.ComboBoxReplaceStr = QString::fromLocal8Bit(argv[5]);
        driver.StartChangeRun(TGrepDriver::ChangeRunName(gmReplace), gmReplace);
    } else {
        driver.StartSearch();
    }
    if (fedGrid) {
        grid->FinishRows();
        rows = grid->RowCount() - 1;
    }
    std::printf("%ld\n", rows);
    return 0;
}
