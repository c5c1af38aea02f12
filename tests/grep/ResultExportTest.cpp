// The comma- and tab-separated exports of a long result from the window: written on a thread of their
// own while the window's event loop goes on, byte for byte what the direct save writes, stopped by the
// progress window's cancel without leaving a file behind, and stopped first by a new run.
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

TEST_F(ResultExport, WritesOffTheWindowThreadWhatTheDirectSaveWrites) {
    for (const bool tabs : {false, true}) {
        const QString file = Root + (tabs ? "out.txt" : "out.csv");
        // A timer of the window's thread turns while the export runs.
        int turns = 0;
        QTimer turn;
        turn.setInterval(5);
        QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
        turn.start();
        ASSERT_TRUE(Actions.ExportResults(tabs, file, &Owner)) << tabs;
        turn.stop();
        EXPECT_GT(turns, 0) << tabs;
        const QByteArray bytes = ReadAll(file);
        EXPECT_EQ(bytes, Utf16LeLines(Grid.DelimitedLines(tabs ? u'\t' : u','))) << tabs;
        EXPECT_TRUE(tabs ? Grid.SaveAsTSV(Root + "direct") : Grid.SaveAsCSV(Root + "direct"));
        EXPECT_EQ(bytes, ReadAll(Root + "direct")) << tabs;
    }
    EXPECT_TRUE(Statuses.isEmpty()) << Statuses.join(u'|').toStdString();
}

TEST_F(ResultExport, CancelInTheProgressWindowLeavesNoFileAndKeepsAnOldOne) {
    QFile old(Root + "old.csv");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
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
        EXPECT_FALSE(Actions.ExportResults(false, Root + name, &Owner)) << name.toStdString();
        press.stop();
        EXPECT_TRUE(shown) << name.toStdString();
    }
    EXPECT_EQ(Files(), QStringList{"old.csv"}) << "no new file and no piece of one";
    EXPECT_EQ(ReadAll(Root + "old.csv"), "old");
    EXPECT_TRUE(Statuses.isEmpty()) << "a cancel is no failure";
}

TEST_F(ResultExport, ANewRunStopsTheExportBeforeItEmptiesTheRows) {
    const std::shared_ptr<TGrepResultExport> job = Grid.StartExport(Root + "out.csv", u',');
    ASSERT_TRUE(job);
    Grid.ClearResults();
    EXPECT_TRUE(job->Done());
    EXPECT_FALSE(job->Succeeded());
    EXPECT_LT(job->RowsWritten(), kRows);
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(ResultExport, AFailedWriteIsShownOnTheStatusLine) {
    const QString file = Root + "missing/out.csv";
    EXPECT_FALSE(Actions.ExportResults(true, file, &Owner));
    EXPECT_EQ(Statuses, QStringList{file + " に書き込めません。"});
}

} // namespace
