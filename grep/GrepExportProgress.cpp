#include "grep/GrepExportProgress.h"

#include "grep/GrepResultExport.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

int ExportProgressDelayMs = 300;

namespace {
// How often the progress window follows the export (ms).
constexpr int kExportPollInterval = 30;
} // namespace

void WaitForExport(TGrepResultExport& Export, QWidget* Owner) {
    if (Export.Done())
        return;
    // A short export ends before the window shows. The window goes with its owner should that end
    // first.
    const QPointer<QProgressDialog> progress =
        new QProgressDialog(QStringLiteral("結果を保存しています..."), QStringLiteral("キャンセル"), 0,
                            std::max(Export.Rows(), 1), Owner);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(ExportProgressDelayMs);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    QObject::connect(progress, &QProgressDialog::canceled, progress, [&Export] { Export.Cancel(); });
    QObject::connect(progress, &QDialog::rejected, progress, [&Export] { Export.Cancel(); });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kExportPollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (Export.Done())
            loop.quit();
        else if (progress)
            progress->setValue(Export.RowsWritten());
    });
    poll.start();
    if (!Export.Done())
        loop.exec();
    delete progress.data();
}
