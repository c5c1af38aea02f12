#pragma once
// Writing the result grid's rows as comma- or tab-separated text on a thread of its own: the lines
// are made and written a batch at a time, so a million rows never lie in memory as one text, and the
// window stays free, sees how far the export got and can stop it. A stopped or failed export leaves
// the file as it was (no file when there was none).
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class TGrepResultExport {
public:
    // The line of a data row, from 0.
    using TLineOf = std::function<QString(int Row)>;

    // Starts writing Rows lines into FileName as UTF-16 little-endian with a byte-order mark, each
    // ended by CR LF, whole or not at all. LineOf is called on the export's thread: what it reads
    // must not change until the export is done or stopped, and it must not wait for another thread,
    // so that any thread may wait for the export (Stop).
    TGrepResultExport(const QString& FileName, int Rows, TLineOf LineOf);
    // Stops the export when it still runs.
    ~TGrepResultExport();
    TGrepResultExport(const TGrepResultExport&) = delete;
    TGrepResultExport& operator=(const TGrepResultExport&) = delete;

    void Cancel() { FCancel = true; }
    // Cancels the export and waits for its thread to end; at once when it has ended. Called on the
    // thread that made the export.
    void Stop();
    bool Cancelled() const { return FCancel; }
    bool Done() const { return FDone; }
    // True once Done when the file holds every line.
    bool Succeeded() const { return FSucceeded; }
    int Rows() const { return FRows; }
    int RowsWritten() const { return FWritten; }

private:
    int FRows;
    std::atomic<bool> FCancel{false};
    std::atomic<bool> FDone{false};
    std::atomic<bool> FSucceeded{false};
    std::atomic<int> FWritten{0};
    std::thread FThread;
};
