// A Shift-JIS document printed to a PDF file, read back with the PDF tools as a person would check
// the sheets: every line in order, the page headers, the page count.
#include "platform/Cp932.h"
#include "print/StringsPrinter.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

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

    // The PDF's character map names the shared glyphs of the CJK font by their compatibility code
    // points (a Kangxi radical for 行): compare in compatibility form.
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .normalized(QString::NormalizationForm_KC);
    qsizetype at = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString line = cp932::ToUnicode(lines.Get(i)).normalized(QString::NormalizationForm_KC);
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, 0) << "line " << i + 1 << " missing or out of order in:\n" << text.mid(at, 400).toStdString();
        at = found + line.size();
    }
    for (int page = 1; page <= count; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("%1/%2").arg(page).arg(count))) << page;
}

} // namespace
