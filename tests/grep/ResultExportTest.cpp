// The comma- and tab-separated exports of a long result: the grid's own saves write on a thread of
// their own while the window's event loop goes on, byte for byte the rows' lines; the progress
// window's cancel stops them without leaving a file behind, a new run stops them first, and the
// window's export action reports a failed write but no stopped one.
#include "grep/GrepExportProgress.h"
#include "grep/GrepResultActions.h"
#include "grep/GrepResultFormats.h"
#include "grep/MorvaUnicodeStrGridGrep.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>

namespace {

class ResultExport : public testing::Test {
protected:
    static constexpr int kRows = 200000;
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Root = Dir.path() + u'/';
        Grid.SearchFolder = Dir.path();
        // Texts that need quoting in either form, a tab, and a failure message among them.
        Grid.LockRedraw();
        for (int n = 0; n < kRows; ++n) {
            const QString path = Root + QStringLiteral("d%1/f%2.txt").arg(n % 7).arg(n / 100);
            if (n % 1000 == 999)
                Grid.AddResultRow(TGrepResultRow::Message(path, "書込禁止に設定されています。", true));
            else
                Grid.AddResultRow(path, n % 100 + 1, QStringLiteral("行 %1,\t\"needle\"").arg(n), n % 40 + 1, QString());
        }
        Grid.UnlockRedraw();
        Grid.FinishRows();
        ASSERT_EQ(Grid.RowCount(), kRows + 1);
        Actions.SetStatus = [this](const QString& Text) { Statuses << Text; };
    }
    static QByteArray ReadAll(const QString& Path) {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file an export of the rows holds: each row's cells 1 to 6 as one line.
    QByteArray Expected(QChar Delimiter) const {
        QStringList lines;
        for (int r = 1; r < Grid.RowCount(); ++r) {
            QStringList cells;
            for (int c = TMorvaUnicodeStrGridGrep::rcFileName; c < TMorvaUnicodeStrGridGrep::rcCount; ++c)
                cells << Grid.Cells(c, r);
            lines << DelimitedLine(cells, Delimiter);
        }
        return Utf16LeLines(lines);
    }
    // The names in the test's folder, the files the exports wrote and any they left behind.
    QStringList Files() const { return QDir(Root).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir Dir;
    QString Root;
    QWidget Owner;
    TMorvaUnicodeStrGridGrep Grid{&Owner};
    TGrepConditions Cond;
    TGrepResultActions Actions{Grid, Cond};
    QStringList Statuses;
};

TEST_F(ResultExport, TheGridsSavesWriteOffTheWindowThreadAsTheActionsDo) {
    for (const bool tabs : {false, true}) {
        const QString file = Root + (tabs ? "out.txt" : "out.csv");
        // A timer of the window's thread turns while the export runs.
        int turns = 0;
        QTimer turn;
        turn.setInterval(5);
        QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
        turn.start();
        ASSERT_TRUE(tabs ? Grid.SaveAsTSV(file) : Grid.SaveAsCSV(file)) << tabs;
        turn.stop();
        EXPECT_GT(turns, 0) << tabs;
        EXPECT_FALSE(Grid.ExportStopped());
        const QByteArray bytes = ReadAll(file);
        EXPECT_EQ(bytes, Expected(tabs ? u'\t' : u',')) << tabs;
        ASSERT_TRUE(Actions.ExportResults(tabs, Root + "action")) << tabs;
        EXPECT_EQ(bytes, ReadAll(Root + "action")) << tabs;
    }
    EXPECT_TRUE(Statuses.isEmpty()) << Statuses.join(u'|').toStdString();
}

TEST_F(ResultExport, CancelInTheProgressWindowLeavesNoFileAndKeepsAnOldOne) {
    QFile old(Root + "old.csv");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The window shows at once: an optimised build writes the rows in less than the usual delay.
    const int delay = std::exchange(ExportProgressDelayMs, 0);
    for (const QString& name : {QStringLiteral("new.csv"), QStringLiteral("old.csv")}) {
        // The user presses the progress window's cancel as soon as it shows.
        bool shown = false;
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, [&] {
            for (QProgressDialog* progress : Owner.findChildren<QProgressDialog*>())
                if (QPushButton* cancel = progress->findChild<QPushButton*>(); cancel && progress->isVisible()) {
                    shown = true;
                    cancel->click();
                }
        });
        press.start();
        EXPECT_FALSE(Actions.ExportResults(false, Root + name)) << name.toStdString();
        press.stop();
        EXPECT_TRUE(shown) << name.toStdString();
        EXPECT_TRUE(Grid.ExportStopped()) << name.toStdString();
    }
    EXPECT_EQ(Files(), QStringList{"old.csv"}) << "no new file and no piece of one";
    EXPECT_EQ(ReadAll(Root + "old.csv"), "old");
    EXPECT_TRUE(Statuses.isEmpty()) << "a cancel is no failure";
    ExportProgressDelayMs = delay;
}

TEST_F(ResultExport, ANewRunStopsTheExportBeforeItEmptiesTheRows) {
    // The run starts while the window waits for the export: once the rows are emptied, the export's
    // thread has ended and taken its unfinished file away.
    QStringList filesAfterClear{"not run"};
    QTimer::singleShot(0, &Grid, [&] {
        Grid.ClearResults();
        filesAfterClear = Files();
    });
    EXPECT_FALSE(Actions.ExportResults(false, Root + "out.csv"));
    EXPECT_TRUE(Grid.ExportStopped());
    EXPECT_TRUE(filesAfterClear.isEmpty()) << filesAfterClear.join(u'|').toStdString();
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(Statuses.isEmpty()) << "a stopped export is no failure";
}

TEST_F(ResultExport, AFailedWriteIsShownOnTheStatusLine) {
    const QString file = Root + "missing/out.csv";
    EXPECT_FALSE(Actions.ExportResults(true, file));
    EXPECT_FALSE(Grid.ExportStopped());
    EXPECT_EQ(Statuses, QStringList{file + " に書き込めません。"});
}

} // namespace
