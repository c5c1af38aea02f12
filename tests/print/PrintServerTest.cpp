// In print_tests: it prints through the print layer's printer to a private print server.
// Printing to a queue of a real print server (a private one the test starts): the job's PDF says the
// document's text exactly, and a queue that cannot take the job says why in a box and gets nothing.
#include "platform/Cp932.h"
#include "platform/TStringList.h"
#include "print/PrintJob.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterEditor.h"
#include "print/StringsPrinterInfo.h"
#include "print/WinSpinEdit.h"
#include "tests/print/PrivatePrintServer.h"
#include "tests/support/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Adds the lines of the Shift-JIS fixture Name to Lines.
void ReadFixture(const char* Name, TStringList& Lines) {
    QFile fixture(QStringLiteral(PRINT_TEST_DATA "/") + QString::fromLatin1(Name));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly)) << Name;
    for (const QByteArray& line : fixture.readAll().split('\n'))
        if (!line.isEmpty())
            Lines.Add(line.chopped(line.endsWith('\r') ? 1 : 0).toStdString());
}

// The number of pages of the PDF file File.
int PdfPageCount(const QString& File) {
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {File});
    EXPECT_TRUE(tool.waitForFinished(60000));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(tool.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class PrintServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Server = std::make_unique<TPrivatePrintServer>();
        if (Server->Error().isEmpty())
            Server->AddQueue(QStringLiteral("File"));
    }
    static void TearDownTestSuite() { Server.reset(); }
    // A printer on Queue, a new queue of the server.
    static std::unique_ptr<QPrinter> NewQueueDevice(const QString& Queue) {
        EXPECT_EQ(Server->AddQueue(Queue), QString());
        auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->setPrinterName(Queue);
        return device;
    }
    // Points this process's print clients at a server that is not there; empty, as an administration
    // command that succeeded.
    static QString LoseServer() {
        Server->PointClientsAt(Server->Socket() + QStringLiteral(".gone"));
        return {};
    }
    void SetUp() override { ASSERT_TRUE(Server->Error().isEmpty()) << Server->Error().toStdString(); }

    // A printer on Queue, set up as a user leaves it: black and white, a Japanese font.
    void PrintOn(const QString& Queue) {
        Device.setPrinterName(Queue);
        ASSERT_EQ(Device.outputFormat(), QPrinter::NativeFormat) << Queue.toStdString();
        Strings.SetPrinter(&Device);
        Strings.SetFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 9));
        Strings.SetMarginTop(15);
        Strings.SetMarginBottom(15);
        Strings.SetMarginLeft(15);
        Strings.SetPrintMode(TStringsPrinter::pmBW);
        Strings.SetFileName(cp932::FromUnicode(QStringLiteral("/home/u/メモ.txt")).c_str());
    }

    static std::unique_ptr<TPrivatePrintServer> Server;
    QPrinter Device{QPrinter::HighResolution};
    TStringsPrinter Strings;
};

std::unique_ptr<TPrivatePrintServer> PrintServerTest::Server;

TEST_F(PrintServerTest, TheJobSaysTheDocumentsTextExactly) {
    TStringList lines;
    ReadFixture("sjis-memo.txt", lines);
    ReadFixture("sjis-marks.txt", lines);
    PrintOn(QStringLiteral("File"));
    const qsizetype before = Server->JobFiles().size();
    {
        ModalAnswerer answers({});
        ASSERT_TRUE(Strings.Print(lines));
        EXPECT_TRUE(answers.Texts.empty());
    }
    ASSERT_TRUE(Server->JobsDone());
    const QStringList jobs = Server->JobFiles();
    ASSERT_EQ(jobs.size(), before + 1);

    QFile job(jobs.back());
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    const QByteArray pdf = job.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(40).toStdString();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {jobs.back(), QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // pdftotext puts blank lines between pages and writes every blank between words as one space,
    // the ideographic one (第一章　文) too; the character map itself names U+3000.
    QStringList printed = QString::fromUtf8(tool.readAllStandardOutput()).remove(u'\f').split(u'\n');
    printed.removeAll(QString());
    ASSERT_EQ(printed.size(), lines.Count()) << printed.join(u'\n').toStdString();
    for (int i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(printed[i], cp932::ToUnicode(lines.Get(i)).replace(u'\u3000', u' ')) << "line " << i + 1;
    EXPECT_TRUE(pdf.contains("<3000>"));
}

// What the print dialogs offer for a queue reaches the server: the page set-up's pages per sheet and
// their order go with each job; the settings dialog's page range and copies are the pages and the
// jobs sent.
TEST_F(PrintServerTest, WhatTheDialogsChoseReachesTheJobs) {
    TStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines.Add(cp932::FromUnicode(QStringLiteral("%1 行目の文").arg(i)));
    PrintOn(QStringLiteral("File"));
    {
        QPageSetupDialog setup(&Device);
        QString chosen;
        QTimer::singleShot(0, [&] {
            auto* perSheet = setup.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
            auto* order = setup.findChild<QComboBox*>(QStringLiteral("pagesPerSheetLayoutCombo"));
            if (perSheet && order) {
                perSheet->setCurrentIndex(perSheet->findText(QStringLiteral("2 (2x1)")));
                order->setCurrentIndex(2);
                chosen = perSheet->currentText();
            }
            setup.accept();
        });
        ASSERT_EQ(setup.exec(), QDialog::Accepted);
        ASSERT_EQ(chosen, QStringLiteral("2 (2x1)"));
    }
    TFormStringsPrinterEditor dialog(nullptr, Strings, &lines);
    dialog.CopiesEdit->SetValue(2);
    dialog.RangeLimited->setChecked(true);
    dialog.StartPageEdit->setText(QStringLiteral("2"));
    dialog.LastPageEdit->setText(QStringLiteral("4"));
    const qsizetype before = Server->JobFiles().size();
    {
        ModalAnswerer answers({});
        dialog.PrintButton->click();
        EXPECT_TRUE(answers.Texts.empty()) << answers.Texts[0].toStdString();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(Server->JobsDone());
    const QStringList jobs = Server->JobFiles();
    ASSERT_EQ(jobs.size(), before + 2) << "one job a copy";
    for (qsizetype k = before; k < jobs.size(); ++k)
        EXPECT_EQ(PdfPageCount(jobs[k]), 3) << "pages 2 to 4 of job " << k;
    const QMap<QString, QString> job = Server->NewestJobAttributes();
    EXPECT_EQ(job.value(QStringLiteral("number-up")), QStringLiteral("2"));
    EXPECT_EQ(job.value(QStringLiteral("number-up-layout")), QStringLiteral("rltb"));
    EXPECT_EQ(job.value(QStringLiteral("job-name")), QStringLiteral("メモ.txt"));
}

// A queue that cannot take the job: the box names the printer and gives the server's reason, the
// print answers false (the settings dialog stays open), and no job reaches the server.
TEST_F(PrintServerTest, AQueueThatCannotTakeTheJobSaysWhy) {
    TStringList lines;
    lines.Add(cp932::FromUnicode(QStringLiteral("文書の一行")));
    const struct {
        const char* Queue;
        std::function<QString()> Break;
        QStringList Said;
    } cases[] = {
        {"Rejecting",
         [] { return Server->Admin(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("用紙交換中"), QStringLiteral("Rejecting")}); },
         {QStringLiteral("印刷を受け付けていません"), QStringLiteral("用紙交換中")}},
        {"Stopped",
         [] { return Server->Admin(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("トナー切れ"), QStringLiteral("Stopped")}); },
         {QStringLiteral("停止しています"), QStringLiteral("トナー切れ")}},
        {"Removed",
         [] { return Server->Admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Removed")}); },
         {QStringLiteral("プリンターがありません")}},
        {"ServerGone",
         LoseServer,
         {QStringLiteral("印刷サーバーに接続できません")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Queue);
        const QString queue = QString::fromLatin1(c.Queue);
        const std::unique_ptr<QPrinter> device = NewQueueDevice(queue);
        ASSERT_EQ(device->outputFormat(), QPrinter::NativeFormat);
        Strings.SetPrinter(device.get());
        Strings.SetFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 9));
        ASSERT_EQ(c.Break(), QString());
        const qsizetype before = Server->JobFiles().size();
        {
            ModalAnswerer answers({mrAbort});
            EXPECT_FALSE(Strings.Print(lines));
            ASSERT_EQ(answers.Texts.size(), 1u);
            EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("プリンター「%1」で印刷できませんでした").arg(queue)))
                << answers.Texts[0].toStdString();
            for (const QString& said : c.Said)
                EXPECT_TRUE(answers.Texts[0].contains(said)) << answers.Texts[0].toStdString();
        }
        Server->PointClientsAt(Server->Socket());
        EXPECT_EQ(Server->JobFiles().size(), before);
    }
}

// A queue that cannot take the job once it is sent: the box says in Japanese what happened, with the
// reason the queue's keeper gave; the client library's own English never stands in for it.
TEST_F(PrintServerTest, AJobTheServerRefusesGivesItsReason) {
    TMetaFileList pages;
    pages.push_back(std::make_unique<TMetafile>());
    pages.back()->DrawText(QPointF(100, 100), QStringLiteral("文書"));
    const struct {
        const char* Queue;
        std::function<QString()> Break;
        const char* Said;
    } cases[] = {
        {"Closing",
         [] { return Server->Admin(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("用紙交換中"), QStringLiteral("Closing")}); },
         "プリンターが印刷を受け付けていません。\n用紙交換中"},
        {"Going", [] { return Server->Admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Going")}); },
         "印刷サーバーにこのプリンターがありません。削除された可能性があります。"},
        {"Unreached",
         LoseServer,
         "印刷サーバーに接続できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Queue);
        const std::unique_ptr<QPrinter> device = NewQueueDevice(QString::fromLatin1(c.Queue));
        ASSERT_EQ(c.Break(), QString());
        const qsizetype before = Server->JobFiles().size();
        const QString refusal = PrintPagesOnQueue(*device, pages, [](int) { return true; }, QStringLiteral("文書.txt"));
        Server->PointClientsAt(Server->Socket());
        EXPECT_EQ(refusal, QString::fromUtf8(c.Said));
        EXPECT_EQ(Server->JobFiles().size(), before);
    }
}

// With the server gone, choosing another queue in the settings dialog says why it cannot be chosen;
// the printer and the list stay on the queue they had.
TEST_F(PrintServerTest, AQueueThatCannotBeChosenSaysWhy) {
    ASSERT_EQ(Server->AddQueue(QStringLiteral("Other")), QString());
    PrintOn(QStringLiteral("File"));
    const auto probe = PrintTargetsProbe;
    PrintTargetsProbe = [] { return TPrintTargets{{QStringLiteral("File"), QStringLiteral("Other")}, true}; };
    TStringList lines;
    lines.Add("line");
    TFormStringsPrinterEditor dialog(nullptr, Strings, &lines);
    PrintTargetsProbe = probe;
    ASSERT_EQ(dialog.PrinterChoice->currentText(), QStringLiteral("File"));
    LoseServer();
    {
        ModalAnswerer answers({mrAbort});
        dialog.ChoosePrinter(dialog.PrinterChoice->findText(QStringLiteral("Other")));
        ASSERT_EQ(answers.Texts.size(), 1u);
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("プリンター「Other」に切り替えられませんでした。\n印刷サーバーに接続できません。")))
            << answers.Texts[0].toStdString();
    }
    Server->PointClientsAt(Server->Socket());
    EXPECT_EQ(Device.printerName(), QStringLiteral("File"));
    EXPECT_EQ(dialog.PrinterChoice->currentText(), QStringLiteral("File"));
}

} // namespace
