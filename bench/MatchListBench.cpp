// MatchListBench FILE WORD
//   Opens the Shift-JIS FILE in a document editor, opens the match list over it with WORD (UTF-8 on
//   the command line) and presses "検索開始(&F)"; prints the number of listed rows and the seconds
//   from the press to the grid drawn with its rows. Loading the file is not timed.
#include "encoding/EncodingCodes.h"
#include "editor/MorvaEditorSP.h"
#include "tools/UnitSearchAll.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: MatchListBench FILE WORD\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "MatchListBench: cannot read %s\n", argv[1]);
        return 1;
    }
    TMorvaEditorSP editor;
    editor.SetText(file.readAll().toStdString());
    auto* list = ShowSearchAll(nullptr, &editor, {}, WideToSJIS(QString::fromUtf8(argv[2])));
    list->ChkDelDupSearchAll->setChecked(false);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    list->SpeedButton1Click();
    list->StringGrid1->repaint();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%d %.4f\n", list->StringGrid1->HitCount(), seconds);
    delete list;
    return 0;
}
