#pragma once
// Writing the result grid's rows as comma- or tab-separated text: the lines are made and written a
// batch at a time, so a million rows never lie in memory as one text, and a run on a thread of its
// own leaves the window free, shows how far it got and can be stopped. A stopped or failed export
// leaves the file as it was (no file when there was none).
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class TGrepResultExport {
public:
    // The line of a data row, from 0.
    using TLineOf = std::function<QString(int Row)>;

    // Writes Rows lines as UTF-16 little-endian with a byte-order mark, each ended by CR LF, whole
    // or not at all. Stops with false when Cancel turns true; Written counts the lines made so far.
    static bool Write(const QString& FileName, int Rows, const TLineOf& LineOf, const std::atomic<bool>* Cancel = nullptr,
                      std::atomic<int>* Written = nullptr);

    // Starts the same on a thread of its own. LineOf is called there: what it reads must not change
    // until the export is done or destroyed.
    TGrepResultExport(const QString& FileName, int Rows, TLineOf LineOf);
    // Stops the export when it still runs, and waits for its thread.
    ~TGrepResultExport();
    TGrepResultExport(const TGrepResultExport&) = delete;
    TGrepResultExport& operator=(const TGrepResultExport&) = delete;

    void Cancel() { FCancel = true; }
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
