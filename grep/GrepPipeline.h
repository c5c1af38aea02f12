#pragma once
// Runs the work of a grep run on its files on worker threads and hands the outcomes back on the
// calling thread in the order the files were given, so the result rows keep the walker's order. The
// work of a file must not touch the window or the work editor: it reads, searches and writes files
// only, and returns the rows for the grid.
#include "grep/GrepFileText.h"
#include "grep/GrepResultRow.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What the work on one file gives back.
struct TGrepFileOutcome {
    QString Path;
    bool Done = false; // the file was worked on (it loaded); false for work skipped by a stop
    bool Hit = false;  // the search found something in it
    bool PatternFailed = false; // the engine refused the pattern or gave up on it
    std::vector<TGrepResultRow> Rows;
    // For the modes that change a file in the work editor: the file as loaded, and whether it may be
    // written back.
    std::shared_ptr<TGrepFileText> File;
    TRoundTrip Check = TRoundTrip::Safe;
};

class TGrepPipeline {
public:
    using TWork = std::function<TGrepFileOutcome()>;

    // Threads: how many files are worked on at once (at least one).
    explicit TGrepPipeline(int Threads);
    ~TGrepPipeline(); // waits for the work in hand, then ends the threads
    TGrepPipeline(const TGrepPipeline&) = delete;
    TGrepPipeline& operator=(const TGrepPipeline&) = delete;

    // Queues the work on a file.
    using TOutcome = std::shared_future<TGrepFileOutcome>;
    TOutcome Submit(TWork Work);
    // Outcomes not yet handed back.
    std::size_t Pending() const { return FOutcomes.size(); }
    // Hands back the oldest outcome, waiting for it when Wait; false when there is none (yet).
    bool Next(TOutcome& Outcome, bool Wait);
    // Waits until the oldest Count outcomes not yet handed back are ready (all of them when fewer are
    // pending), or until Until has passed; true when at least the oldest is ready. The threads wake
    // the caller once for the lot, not once for every file.
    bool WaitReady(std::size_t Count, std::chrono::steady_clock::time_point Until);
    // Takes an outcome the caller is done with; a worker thread frees it before its next file, so
    // the caller's thread does not pay for giving back the memory of the rows.
    void Release(TOutcome Outcome);

private:
    void Serve();
    // Marks a file's work over (under the lock); true when it completes what a waiting caller wants.
    bool Finished(std::uint64_t Number);

    std::vector<std::thread> FThreads;
    std::mutex FLock;
    std::condition_variable FWake;
    struct TQueued {
        std::packaged_task<TGrepFileOutcome()> Task;
        std::uint64_t Number; // in the order given, from 0
    };
    std::deque<TQueued> FQueue;
    std::uint64_t FGiven = 0;   // files given to the threads
    std::uint64_t FHanded = 0;  // outcomes handed back
    // Files whose work is over: all of the first FDone, and from there those marked in FDoneAfter.
    std::uint64_t FDone = 0;
    std::deque<bool> FDoneAfter;
    // The number of files a caller waits to see done from the first, 0 while none waits.
    std::uint64_t FWanted = 0;
    std::condition_variable FReady;
    // Threads not asleep, counting those called and not yet up; and calls not yet taken up. Waking a
    // thread is a system call: a sleeping thread is called only when no thread is awake or the queue
    // holds more than a few files for each thread that is.
    std::size_t FAwake = 0;
    std::size_t FCalls = 0;
    // The queue's length, read without the lock by the last awake thread while it waits a moment
    // for the next file before it sleeps.
    std::atomic<std::size_t> FQueued{0};
    bool FQuit = false;
    std::deque<TOutcome> FOutcomes;
    std::vector<TOutcome> FReleased; // freed by the next thread that takes a file
};
