// Printing a long Japanese text to PDF: every page laid out with the colouring on and the header's
// page count ("%p/%P") counted first, then written as PDF. Prints "print-pdf SECONDS" and
// "pages COUNT".
//
//     PrintBench SJIS_FILE OUTPUT_PDF
#include "engine/EditorFountain.h"
#include "print/StringsPrinter.h"
#include "platform/TStringList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: PrintBench SJIS_FILE OUTPUT_PDF\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    TStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        lines.Add(line.chopped(line.endsWith('\r') ? 1 : 0).toStdString());

    const std::unique_ptr<TEditorFountain> scheme(TFountain::Create<TEditorFountain>());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    TStringsPrinter strings;
    strings.SetPrinter(&printer);
    strings.SetFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10));
    strings.SetFountain(scheme.get());
    strings.SetPrintMode(TStringsPrinter::pmColorToken);
    strings.SetHeader("%p/%P");
    strings.SetHeaderAlign(TStringsPrinter::haRight);
    strings.SetMarginLeft(15);
    strings.SetMarginRight(15);
    strings.SetMarginTop(15);
    strings.SetMarginBottom(15);

    QElapsedTimer timer;
    timer.start();
    if (!strings.Print(lines)) {
        std::fprintf(stderr, "printing failed\n");
        return 1;
    }
    std::printf("print-pdf %.4f\npages %d\n", timer.nsecsElapsed() / 1e9, strings.TotalPageCount());
    return 0;
}
