#include "grep/GrepPipeline.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Files queued for each awake thread before another one is called.
constexpr std::size_t kQueuedPerAwakeThread = 4;
// How long the last awake thread looks for a next file before it sleeps, in pauses of the processor
// (up to about a tenth of a millisecond, by processor): a walk that hands over a file every few
// microseconds then seldom has to wake it.
constexpr int kPausesBeforeSleep = 2000;

void Pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}
} // namespace

TGrepPipeline::TGrepPipeline(int Threads) {
    FAwake = std::size_t(std::max(Threads, 1));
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

TGrepPipeline::TOutcome TGrepPipeline::Submit(TWork Work) {
    std::packaged_task<TGrepFileOutcome()> task(std::move(Work));
    TOutcome outcome = task.get_future().share();
    bool call = false;
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FQueue.push_back({std::move(task), FGiven++});
        FQueued = FQueue.size();
        // An awake thread takes what is queued before it sleeps again, so while one is awake the
        // queue is always worked on.
        call = FAwake < FThreads.size() && (FAwake == 0 || FQueue.size() > kQueuedPerAwakeThread * FAwake);
        if (call) {
            ++FAwake;
            ++FCalls;
        }
    }
    if (call)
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
    ++FHanded;
    return true;
}

bool TGrepPipeline::WaitReady(std::size_t Count, std::chrono::steady_clock::time_point Until) {
    if (FOutcomes.empty())
        return false;
    {
        std::unique_lock<std::mutex> lock(FLock);
        FWanted = FHanded + std::min<std::uint64_t>(std::max<std::size_t>(Count, 1), FOutcomes.size());
        FReady.wait_until(lock, Until, [this] { return FDone >= FWanted; });
        FWanted = 0;
    }
    return FOutcomes.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void TGrepPipeline::Release(TOutcome Outcome) {
    const std::lock_guard<std::mutex> lock(FLock);
    FReleased.push_back(std::move(Outcome));
}

void TGrepPipeline::Serve() {
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
        while (FQueue.empty()) {
            if (FQuit)
                return;
            if (FAwake == 1) {
                lock.unlock();
                for (int n = 0; n < kPausesBeforeSleep && FQueued.load(std::memory_order_relaxed) == 0; ++n)
                    Pause();
                lock.lock();
                if (!FQueue.empty())
                    break;
            }
            --FAwake;
            FWake.wait(lock, [this] { return FQuit || FCalls > 0; });
            if (FCalls > 0)
                --FCalls; // the caller counted this thread awake
            else
                ++FAwake;
        }
        TQueued queued = std::move(FQueue.front());
        FQueue.pop_front();
        FQueued = FQueue.size();
        std::vector<TOutcome> released;
        released.swap(FReleased);
        lock.unlock();
        released.clear();
        queued.Task(); // an exception of the work is kept in its outcome
        lock.lock();
        if (Finished(queued.Number))
            FReady.notify_one();
    }
}

bool TGrepPipeline::Finished(std::uint64_t Number) {
    const std::size_t after = std::size_t(Number - FDone);
    if (FDoneAfter.size() <= after)
        FDoneAfter.resize(after + 1, false);
    FDoneAfter[after] = true;
    while (!FDoneAfter.empty() && FDoneAfter.front()) {
        FDoneAfter.pop_front();
        ++FDone;
    }
    return FWanted > 0 && FDone >= FWanted;
}
