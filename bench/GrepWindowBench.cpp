// The grep window's search as its user waits for it: the real window, offscreen, from the click on
// "検索開始(&F)" until the window is idle and painted with "終了しました。" on its status line.
//   GrepWindowBench [--regexp] [--case] FOLDER MASK FIND [CSV]
//       with --regexp the find text is a regular expression, with --case letters match their case
//       (the window opens with both unticked); prints the grid's data rows, the seconds from the click and the process's peak memory in
//       bytes; with CSV, then writes the rows there as the window's CSV export does and prints its
//       seconds, the longest time (ms) the window's event loop went without turning meanwhile, and
//       1 when the export's progress window was shown (else 0)
// Run it with a HOME of its own: the window reads and writes its settings and histories there.
#include "engine/EngineStartup.h"
#include "grep/GrepResultActions.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "grep/UnitGrepMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The offscreen platform says, at every change of the window's size limits, that it keeps none.
void QuietOffscreenMessages(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (!Text.startsWith(QStringLiteral("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(Text));
    if (Type == QtFatalMsg)
        std::abort();
}

struct TExportFigures {
    double Seconds = 0;
    double LongestGapMs = 0;
    bool ProgressShown = false;
};

// The CSV export of the window's rows into File, with a timer that turns as often as the event loop
// lets it.
bool TimeExport(TFormSift5& Form, const QString& File, TExportFigures& Figures) {
    QElapsedTimer clock, sinceTurn;
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    turn.setInterval(1);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        Figures.LongestGapMs = std::max(Figures.LongestGapMs, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.start();
        for (const QProgressDialog* progress : Form.findChildren<QProgressDialog*>())
            Figures.ProgressShown = Figures.ProgressShown || progress->isVisible();
    });
    clock.start();
    sinceTurn.start();
    turn.start();
    const bool written = Form.ResultActions().ExportResults(false, File);
    Figures.LongestGapMs = std::max(Figures.LongestGapMs, double(sinceTurn.nsecsElapsed()) / 1e6);
    Figures.Seconds = double(clock.nsecsElapsed()) / 1e9;
    return written;
}
} // namespace

int main(int argc, char** argv) {
    bool regexp = false, matchCase = false;
    for (; argc > 1 && argv[1][0] == '-' && argv[1][1] == '-'; --argc, ++argv) {
        if (std::strcmp(argv[1], "--regexp") == 0)
            regexp = true;
        else if (std::strcmp(argv[1], "--case") == 0)
            matchCase = true;
        else
            argc = 0;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: GrepWindowBench [--regexp] [--case] FOLDER MASK FIND [CSV]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreenMessages);
    QApplication app(argc, argv);
    InitializeEngine();
    int rows = 0;
    double seconds = 0;
    TExportFigures exported;
    {
        TFormSift5 form(QStringList{QApplication::applicationFilePath()});
        form.show();
        QApplication::processEvents();
        form.ComboBoxDir->setEditText(QString::fromLocal8Bit(argv[1]));
        form.ComboBoxFile->setEditText(QString::fromLocal8Bit(argv[2]));
        form.ComboBoxFindStr->setEditText(QString::fromLocal8Bit(argv[3]));
        form.CheckBoxRegexp->setChecked(regexp);
        form.CheckBoxKubetu->setChecked(matchCase);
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
        if (argc == 5 && !TimeExport(form, QString::fromLocal8Bit(argv[4]), exported)) {
            std::fprintf(stderr, "GrepWindowBench: the export was not written\n");
            return 1;
        }
    }
    FinalizeEngine();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d %.4f %lld", rows, seconds, static_cast<long long>(usage.ru_maxrss) * 1024);
    if (argc == 5)
        std::printf(" %.4f %.1f %d", exported.Seconds, exported.LongestGapMs, exported.ProgressShown ? 1 : 0);
    std::printf("\n");
    return 0;
}
