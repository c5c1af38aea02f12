// Printing to a queue of a real print server (a private one the test starts): the job's PDF says the
// document's text exactly, and a queue that cannot take the job says why in a box and gets nothing.
#include "platform/Cp932.h"
#include "platform/TStringList.h"
#include "print/PrintJob.h"
#include "print/StringsPrinter.h"
#include "tests/print/PrivatePrintServer.h"
#include "tests/support/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>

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

class PrintServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Server = std::make_unique<TPrivatePrintServer>();
        if (Server->Error().isEmpty())
            Server->AddQueue(QStringLiteral("File"));
    }
    static void TearDownTestSuite() { Server.reset(); }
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
         [] {
             Server->PointClientsAt(Server->Socket() + QStringLiteral(".gone"));
             return QString();
         },
         {QStringLiteral("印刷サーバーに接続できません")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Queue);
        const QString queue = QString::fromLatin1(c.Queue);
        ASSERT_EQ(Server->AddQueue(queue), QString());
        QPrinter device(QPrinter::HighResolution);
        device.setPrinterName(queue);
        ASSERT_EQ(device.outputFormat(), QPrinter::NativeFormat);
        Strings.SetPrinter(&device);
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

// A queue that begins to refuse jobs after the print was asked for: the server's refusal of the job
// itself comes back as the reason.
TEST_F(PrintServerTest, AJobTheServerRefusesGivesItsReason) {
    ASSERT_EQ(Server->AddQueue(QStringLiteral("Closing")), QString());
    TMetaFileList pages;
    pages.push_back(std::make_unique<TMetafile>());
    pages.back()->DrawText(QPointF(100, 100), QStringLiteral("文書"));
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(QStringLiteral("Closing"));
    ASSERT_EQ(Server->Admin(QStringLiteral("cupsreject"), {QStringLiteral("Closing")}), QString());
    const qsizetype before = Server->JobFiles().size();
    const QString refusal = PrintPagesOnQueue(device, pages, [](int) { return true; }, QStringLiteral("文書.txt"));
    EXPECT_TRUE(refusal.contains(QStringLiteral("ジョブを受け付けませんでした"))) << refusal.toStdString();
    EXPECT_GT(refusal.count(u'\n'), 0) << "the server's words follow: " << refusal.toStdString();
    EXPECT_EQ(Server->JobFiles().size(), before);
}

} // namespace
