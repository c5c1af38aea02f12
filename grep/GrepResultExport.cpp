#include "grep/GrepResultExport.h"

#include "editor/SafeFileWrite.h"
#include "grep/GrepResultFormats.h"

#include <QByteArray>

namespace {
// The bytes handed to the file at a time.
constexpr qsizetype kBatchBytes = 1 << 20;

// The lines of Rows rows, written a batch at a time; false when Cancel turned true or the file could
// not be written. Written counts the lines made so far.
bool WriteLines(const QString& FileName, int Rows, const TGrepResultExport::TLineOf& LineOf,
                const std::atomic<bool>& Cancel, std::atomic<int>& Written) {
    const TByteSource source = [&](const TBlockWrite& write) {
        QByteArray batch("\xFF\xFE", 2);
        batch.reserve(kBatchBytes + 4096);
        for (int row = 0; row < Rows; ++row) {
            if (Cancel.load(std::memory_order_relaxed))
                return false;
            AppendUtf16Le(batch, LineOf(row));
            AppendUtf16Le(batch, u"\r\n");
            Written.store(row + 1, std::memory_order_relaxed);
            if (batch.size() >= kBatchBytes) {
                if (!write(batch))
                    return false;
                batch.resize(0);
            }
        }
        return write(batch);
    };
    int error = 0;
    return WriteFileSafely(FileName, source, error);
}
} // namespace

TGrepResultExport::TGrepResultExport(const QString& FileName, int Rows, TLineOf LineOf) : FRows(Rows) {
    FThread = std::thread([this, FileName, LineOf = std::move(LineOf)] {
        bool written = false;
        try {
            written = WriteLines(FileName, FRows, LineOf, FCancel, FWritten);
        } catch (...) {
        }
        FSucceeded = written;
        FDone = true;
    });
}

TGrepResultExport::~TGrepResultExport() { Stop(); }

void TGrepResultExport::Stop() {
    if (!FDone)
        FCancel = true;
    if (FThread.joinable())
        FThread.join();
}
