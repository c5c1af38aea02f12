// The grep window's search as its user waits for it: the real window, offscreen, from the click on
// "検索開始(&F)" until the window is idle and painted with "終了しました。" on its status line.
//   GrepWindowBench FOLDER MASK FIND    prints the grid's data rows and the seconds from the click
// Run it with a HOME of its own: the window reads and writes its settings and histories there.
#include "engine/EngineStartup.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "grep/UnitGrepMain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace {
// The offscreen platform says, at every change of the window's size limits, that it keeps none.
void QuietOffscreenMessages(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (!Text.startsWith(QStringLiteral("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(Text));
    if (Type == QtFatalMsg)
        std::abort();
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: GrepWindowBench FOLDER MASK FIND\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreenMessages);
    QApplication app(argc, argv);
    InitializeEngine();
    int rows = 0;
    double seconds = 0;
    {
        TFormSift5 form(QStringList{QApplication::applicationFilePath()});
        form.show();
        QApplication::processEvents();
        form.ComboBoxDir->setEditText(QString::fromLocal8Bit(argv[1]));
        form.ComboBoxFile->setEditText(QString::fromLocal8Bit(argv[2]));
        form.ComboBoxFindStr->setEditText(QString::fromLocal8Bit(argv[3]));
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        form.ButtonSearch->click();
        // What the run left queued (the grid's and the window's updates) is handled and painted.
        QApplication::processEvents();
        form.repaint();
        seconds = double(clock.nsecsElapsed()) / 1e9;
        if (form.LabelMsg->text() != QStringLiteral("終了しました。")) {
            std::fprintf(stderr, "GrepWindowBench: the run ended with \"%s\"\n", qPrintable(form.LabelMsg->text()));
            return 1;
        }
        const TMorvaUnicodeStrGridGrep& grid = *form.MorvaTBXStrGridResult;
        rows = grid.HasResults() ? grid.RowCount() - grid.FixedRows() : 0;
    }
    FinalizeEngine();
    std::printf("%d %.4f\n", rows, seconds);
    return 0;
}
