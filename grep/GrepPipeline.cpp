#include "GrepPipeline.h"

#include <algorithm>

TGrepPipeline::TGrepPipeline(int Threads) {
    for (int n = std::max(Threads, 1); n > 0; --n)
        FThreads.emplace_back([this] { Serve(); });
}

TGrepPipeline::~TGrepPipeline() {
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FQuit = true;
    }
    FWake.notify_all();
    for (std::thread& thread : FThreads)
        thread.join();
}

TGrepPipeline::TOutcome TGrepPipeline::Submit(TWork Work, TOutcome After) {
    std::packaged_task<TGrepFileOutcome()> task([Work = std::move(Work), After = std::move(After)] {
        if (After.valid())
            After.wait();
        return Work();
    });
    TOutcome outcome = task.get_future().share();
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FQueue.push_back(std::move(task));
    }
    FWake.notify_one();
    FOutcomes.push_back(outcome);
    return outcome;
}

bool TGrepPipeline::Next(TOutcome& Outcome, bool Wait) {
    if (FOutcomes.empty())
        return false;
    if (!Wait && FOutcomes.front().wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    FOutcomes.front().wait();
    Outcome = std::move(FOutcomes.front());
    FOutcomes.pop_front();
    return true;
}

void TGrepPipeline::Abandon() {
    std::unique_lock<std::mutex> lock(FLock);
    FQueue.clear();
    FOutcomes.clear();
    FIdle.wait(lock, [this] { return FBusy == 0; });
}

void TGrepPipeline::Serve() {
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return FQuit || !FQueue.empty(); });
        if (FQueue.empty())
            return;
        std::packaged_task<TGrepFileOutcome()> task = std::move(FQueue.front());
        FQueue.pop_front();
        ++FBusy;
        lock.unlock();
        task(); // an exception of the work is kept in its outcome
        lock.lock();
        --FBusy;
        if (FBusy == 0)
            FIdle.notify_all();
    }
}
