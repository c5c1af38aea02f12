// A Shift-JIS document printed to a PDF file, read back with the PDF tools as a person would check
// the sheets: every line in order, the page headers, the page count.
#include "platform/Cp932.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterEditor.h"
#include "print/StringsPrinterInfo.h"
#include "print/WinSpinEdit.h"
#include "platform/TStringList.h"
#include "tests/support/FileDialogTyping.h"
#include "tests/support/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString RunTool(const QString& Program, const QStringList& Arguments) {
    QProcess tool;
    tool.start(Program, Arguments);
    EXPECT_TRUE(tool.waitForFinished(60000)) << Program.toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << Program.toStdString() << ": " << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A one-line document printed to a PDF file whose name is not chosen yet.
struct OneLinePdf {
    OneLinePdf() {
        Lines.Add("line");
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Strings.SetPrinter(&Printer);
        Strings.SetFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10));
    }
    TStringList Lines;
    QPrinter Printer{QPrinter::HighResolution};
    TStringsPrinter Strings;
};

TEST(PrintToPdfTest, AShiftJisDocumentPrintsItsLinesAndNumberedHeaders) {
    QFile fixture(QStringLiteral(PRINT_TEST_DATA "/sjis-memo.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    TStringList lines;
    for (const QByteArray& line : fixture.readAll().split('\n'))
        if (!line.isEmpty())
            lines.Add(line.chopped(line.endsWith('\r') ? 1 : 0).toStdString());
    ASSERT_EQ(lines.Count(), 150);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("memo.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TStringsPrinter strings;
    strings.SetPrinter(&printer);
    strings.SetFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10));
    strings.SetMarginTop(15);
    strings.SetMarginBottom(15);
    strings.SetMarginLeft(20);
    strings.SetHeader("%p/%P");
    strings.SetHeaderAlign(TStringsPrinter::haRight);
    strings.SetPrintMode(TStringsPrinter::pmBW);
    ASSERT_TRUE(strings.Print(lines));

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    const int count = pages.captured(1).toInt();
    EXPECT_EQ(count, strings.TotalPageCount());
    EXPECT_GE(count, 2);

    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    qsizetype at = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString line = cp932::ToUnicode(lines.Get(i));
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, 0) << "line " << i + 1 << " missing or out of order in:\n" << text.mid(at, 400).toStdString();
        at = found + line.size();
    }
    for (int page = 1; page <= count; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("%1/%2").arg(page).arg(count))) << page;
}

// Characters whose glyph the CJK font shares with a compatibility character of a lower code point
// (文 with the Kangxi radical U+2F42, 長 with U+2ED1, ・ with U+2027, ～ with U+301C), and runs that
// the font would join into one glyph (――, ffi): the PDF's text says the characters drawn, so that
// searching and copying find them.
TEST(PrintToPdfTest, TheTextLayerHoldsTheCharactersDrawn) {
    const QStringList shown = {QStringLiteral("文 示 田 力 角 行 日 山"), QStringLiteral("長い・短い～長さ"),
                               QStringLiteral("行番号 表示ソース ｶﾀｶﾅ ＡＢＣ abc"), QStringLiteral("力角山日田示文行"),
                               QStringLiteral("a――b ―― x―y ―――― office")};
    TStringList lines;
    for (const QString& line : shown)
        lines.Add(cp932::FromUnicode(line));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chars.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TStringsPrinter strings;
    strings.SetPrinter(&printer);
    strings.SetFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10));
    strings.SetFileName(cp932::FromUnicode(QStringLiteral("C:\\メモ\\表示ソース.txt")).c_str());
    strings.SetPrintMode(TStringsPrinter::pmBW);
    ASSERT_TRUE(strings.Print(lines));

    QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.remove(u'\f');
    EXPECT_EQ(text.trimmed(), shown.join(u'\n'));
    // The job, and so the PDF, is named after the document.
    EXPECT_EQ(printer.docName(), QStringLiteral("表示ソース.txt"));
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("表示ソース.txt")));
}

// A print that does not go through says so in a box, with why, instead of ending as if printed.
TEST(PrintToPdfTest, APrintThatFailsSaysSo) {
    OneLinePdf one;
    QPrinter& printer = one.Printer;
    TStringsPrinter& strings = one.Strings;
    const TStringList& lines = one.Lines;
    QTemporaryDir folder;

    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/out.pdf")));
    {
        ModalAnswerer answers({mrAbort});
        EXPECT_FALSE(strings.Print(lines));
        ASSERT_EQ(answers.Texts.size(), 1u);
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("missing/out.pdf"))) << answers.Texts[0].toStdString();
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("書き込めません"))) << answers.Texts[0].toStdString();
    }
    printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
    {
        ModalAnswerer answers({});
        EXPECT_TRUE(strings.Print(lines));
        EXPECT_TRUE(answers.Texts.empty());
    }
}

// A page range or a page choice that leaves no page to print says so, with what was asked against
// what the document has, and asks for no file.
TEST(PrintToPdfTest, APrintWithNoPageInItsRangeSaysWhy) {
    OneLinePdf one;
    TStringsPrinter& strings = one.Strings;
    const TStringList& lines = one.Lines;
    int asked = 0;
    strings.ChoosePdfFile = [&] {
        ++asked;
        return QString();
    };
    const struct {
        TStringsPrinter::TStringsPrinterRangeOption Range;
        int Start, Last;
        TStringsPrinter::TStringsPrinterPageOption Pages;
        const char* Said;
    } cases[] = {
        {TStringsPrinter::roLimited, 300, 310, TStringsPrinter::poBoth, "印刷ページの指定範囲 300～310 ページに当たるページが、1 ページの文書にはありません。"},
        {TStringsPrinter::roLimited, 2, 3, TStringsPrinter::poBoth, "印刷ページの指定範囲 2～3 ページに当たるページが、1 ページの文書にはありません。"},
        {TStringsPrinter::roWhole, 1, 1, TStringsPrinter::poEven, "偶数ページがありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Said);
        strings.SetRangeOption(c.Range);
        strings.SetStartPage(c.Start);
        strings.SetLastPage(c.Last);
        strings.SetPageOption(c.Pages);
        ModalAnswerer answers({mrAbort});
        EXPECT_FALSE(strings.Print(lines));
        ASSERT_EQ(answers.Texts.size(), 1u);
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("印刷するページがありません。\n") + QString::fromUtf8(c.Said)))
            << answers.Texts[0].toStdString();
    }
    EXPECT_EQ(asked, 0);
}

// The PDF file's save box takes a pattern typed into it as a pattern: it lists the matching files
// and stays open; no file named after the pattern is written.
TEST(PrintToPdfTest, APatternInThePdfFilesBoxNamesNoFile) {
    OneLinePdf one;
    TStringsPrinter& strings = one.Strings;
    const TStringList& lines = one.Lines;
    QTemporaryDir folder;
    FileDialogTyping typing(folder.path(), QStringLiteral("*"));
    EXPECT_FALSE(strings.Print(lines));
    EXPECT_TRUE(typing.Came);
    EXPECT_TRUE(typing.StayedOpen);
    EXPECT_EQ(typing.Filters, QStringList{QStringLiteral("*")});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// 印刷実行 with 部数 3 to a PDF file writes the three copies into the one file; a file that could not
// be written is asked for again at the next 印刷実行, instead of failing on it again unasked.
TEST(PrintToPdfTest, ThePrintButtonWritesEveryCopyAndAsksAgainAfterAFailure) {
    OneLinePdf one;
    QTemporaryDir folder;
    QStringList offered = {folder.filePath(QStringLiteral("missing/out.pdf")), folder.filePath(QStringLiteral("out.pdf"))};
    int asked = 0;
    one.Strings.ChoosePdfFile = [&] {
        ++asked;
        return offered.isEmpty() ? QString() : offered.takeFirst();
    };
    TFormStringsPrinterEditor dialog(nullptr, one.Strings, &one.Lines);
    dialog.CopiesEdit->SetValue(3);
    {
        ModalAnswerer answers({mrAbort});
        dialog.PrintClicked();
        ASSERT_EQ(answers.Texts.size(), 1u);
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("missing/out.pdf"))) << answers.Texts[0].toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    {
        ModalAnswerer answers({});
        dialog.PrintClicked();
        EXPECT_TRUE(answers.Texts.empty()) << (answers.Texts.empty() ? std::string() : answers.Texts[0].toStdString());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(asked, 2);
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    EXPECT_EQ(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).count(QStringLiteral("line")), 3);
}

// The PDF file's save box says what it is for, and a name typed without ".pdf" is saved with it.
TEST(PrintToPdfTest, ThePdfFilesBoxIsTitledAndANameWithoutItsExtensionGetsIt) {
    OneLinePdf one;
    QTemporaryDir folder;
    FileDialogTyping typing(folder.path(), QStringLiteral("report"));
    EXPECT_TRUE(one.Strings.Print(one.Lines));
    EXPECT_TRUE(typing.Came);
    EXPECT_FALSE(typing.StayedOpen);
    EXPECT_EQ(typing.Title, PdfWriterName());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

} // namespace
