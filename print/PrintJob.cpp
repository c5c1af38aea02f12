#include "print/PrintJob.h"

#include "platform/PrintServer.h"
#include "print/PdfTextMap.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include <malloc.h>

bool WritePdfPages(QPrinter& Device, const TMetaFileList& Pages, const TPagePrinted& Printed, int Copies) {
    // The PDF writer frees and regrows its page buffers on every page; freed memory is kept for
    // reuse while the pages are written instead of going back to the system each time.
    struct TKeepFreedMemory {
        TKeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, 256 << 20); }
        ~TKeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, 128 << 10); }
    } keepFreedMemory;
    QPainter painter;
    bool started = false;
    for (int copy = 0; copy < Copies; ++copy)
        for (int k = 0; k < static_cast<int>(Pages.size()); ++k) {
            if (!Printed(k))
                continue;
            if (!started) {
                if (!painter.begin(&Device))
                    return false;
                started = true;
            } else {
                Device.newPage();
            }
            Pages[static_cast<std::size_t>(k)]->Play(painter);
        }
    if (started)
        painter.end();
    return Device.printerState() != QPrinter::Error && RepairPdfFileTextMap(Device.outputFileName(), Pages);
}

void ForgetPdfFile(QPrinter& Device) {
    if (Device.outputFormat() == QPrinter::PdfFormat)
        Device.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, QString());
}

namespace {

// The toolkit's page set-up dialog keeps what it chose for a queue of the print server (pages per
// sheet and their order) on the printer's print engine, as a list of option names each followed by
// its value, under this key.
constexpr auto kQueueOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

TPrintJobOptions QueueJobOptions(const QPrinter& Printer) {
    TPrintJobOptions options{{"media", Printer.pageLayout().pageSize().key().toUtf8()}};
    const QStringList chosen = Printer.printEngine()->property(kQueueOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
        // A value may carry the terminating zero of the text it was made from.
        const QString value = chosen[i + 1].section(QChar(0), 0, 0);
        options.push_back({chosen[i].toUtf8(), value.toUtf8()});
    }
    return options;
}

} // namespace

QString PrintPagesOnQueue(const QPrinter& Printer, const TMetaFileList& Pages, const TPagePrinted& Printed,
                          const QString& Title) {
    // The job is written in the printer's own page layout and resolution, the ones the pages were
    // laid out for, into a folder only this user can read.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("一時フォルダーを作れませんでした。\n") + folder.errorString();
    QPrinter job(QPrinter::HighResolution);
    job.setOutputFormat(QPrinter::PdfFormat);
    job.setResolution(Printer.resolution());
    job.setFullPage(Printer.fullPage());
    job.setPageLayout(Printer.pageLayout());
    job.setColorMode(Printer.colorMode());
    job.setDocName(Title);
    job.setOutputFileName(folder.filePath(QStringLiteral("job.pdf")));
    if (!WritePdfPages(job, Pages, Printed))
        return QStringLiteral("印刷データを一時ファイル「%1」に書き込めませんでした。").arg(job.outputFileName());
    return SubmitPrintFile(Printer.printerName(), job.outputFileName(), Title, QueueJobOptions(Printer));
}
