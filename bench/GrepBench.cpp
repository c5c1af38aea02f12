// One grep run over a folder tree, as the grep window starts it, without the window.
//   GrepBench search FOLDER MASK FIND          prints the number of hits
//   GrepBench replace FOLDER MASK FIND TEXT    prints the number of result rows (one per changed file)
#include "GrepDriver.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 5 || (std::strcmp(argv[1], "replace") == 0 && argc < 6)) {
        std::fprintf(stderr, "usage: GrepBench search|replace FOLDER MASK FIND [TEXT]\n");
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
    TGrepHistories histories;
    TGrepDriver driver(cond, host, histories);
    if (std::strcmp(argv[1], "replace") == 0) {
        cond.ComboBoxReplaceStr = QString::fromLocal8Bit(argv[5]);
        driver.StartChangeRun(TGrepDriver::ChangeRunName(gmReplace), gmReplace);
    } else {
        driver.StartSearch();
    }
    std::printf("%ld\n", rows);
    return 0;
}
