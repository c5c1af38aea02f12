// The worker threads of a run: outcomes in the order given, work on one file after another, stop.
#include "grep/GrepPipeline.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

TGrepFileOutcome Named(const QString& Path) {
    TGrepFileOutcome outcome;
    outcome.Path = Path;
    outcome.Done = true;
    return outcome;
}

TEST(GrepPipeline, OutcomesComeBackInTheOrderGiven) {
    TGrepPipeline pipeline(4);
    for (int n = 0; n < 20; ++n) {
        // The early files take longest, so later ones end first.
        pipeline.Submit([n] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 - n));
            return Named(QString::number(n));
        });
    }
    EXPECT_EQ(pipeline.Pending(), 20u);
    TGrepPipeline::TOutcome outcome;
    QStringList order;
    while (pipeline.Next(outcome, true))
        order << outcome.get().Path;
    QStringList expected;
    for (int n = 0; n < 20; ++n)
        expected << QString::number(n);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(pipeline.Next(outcome, false));
}

TEST(GrepPipeline, WorkHandedOverSlowlyOrInBurstsIsAllDone) {
    // Threads sleep between files handed over slowly and are called again; a burst wakes more of them.
    // Every file's work ends without anyone waiting for its outcome.
    TGrepPipeline pipeline(4);
    std::vector<TGrepPipeline::TOutcome> outcomes;
    std::atomic<int> done{0};
    for (int n = 0; n < 120; ++n) {
        if (n % 40 < 20)
            std::this_thread::sleep_for(std::chrono::microseconds(n % 3 == 0 ? 2000 : 50));
        outcomes.push_back(pipeline.Submit([&done, n] {
            ++done;
            return Named(QString::number(n));
        }));
    }
    for (const TGrepPipeline::TOutcome& outcome : outcomes)
        ASSERT_EQ(outcome.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(done.load(), 120);
}

TEST(GrepPipeline, AWaitForABatchEndsWithTheBatchOrAtItsDeadline) {
    // The third file is held until the test lets it go: a wait for the first two ends with them, a
    // wait for more ends at its deadline with what is ready, and a deadline already passed never waits.
    TGrepPipeline pipeline(2);
    std::promise<void> letGo;
    std::shared_future<void> held = letGo.get_future().share();
    for (int n = 0; n < 4; ++n)
        pipeline.Submit([n, held] {
            if (n == 2)
                held.wait();
            return Named(QString::number(n));
        });
    const auto far = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    EXPECT_TRUE(pipeline.WaitReady(2, far));
    TGrepPipeline::TOutcome outcome;
    QStringList taken;
    while (pipeline.Next(outcome, false))
        taken << outcome.get().Path;
    EXPECT_EQ(taken, QStringList({"0", "1"}));
    EXPECT_FALSE(pipeline.WaitReady(8, std::chrono::steady_clock::now()));
    EXPECT_FALSE(pipeline.WaitReady(8, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
    EXPECT_FALSE(pipeline.Next(outcome, false));
    letGo.set_value();
    EXPECT_TRUE(pipeline.WaitReady(8, far));
    while (pipeline.Next(outcome, false))
        taken << outcome.get().Path;
    EXPECT_EQ(taken, QStringList({"0", "1", "2", "3"}));
    EXPECT_FALSE(pipeline.WaitReady(8, far));
}

} // namespace

TEST(GrepPipeline, ReleasedOutcomesAreFreedByAWorkerOrAtTheEnd) {
    // The caller hands back what it took; the rows' memory is given back by the worker that takes the
    // next file, not on the caller's thread, and whatever no worker freed goes with the pipeline.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> freedByCaller{0}, freedByWorker{0};
    const auto withRow = [&](const QString& Path) {
        TGrepFileOutcome outcome = Named(Path);
        TGrepResultRow row;
        row.Lines = std::shared_ptr<const THitLines>(new THitLines({}, nullptr, 0), [&, caller](const THitLines* Lines) {
            ++(std::this_thread::get_id() == caller ? freedByCaller : freedByWorker);
            delete Lines;
        });
        outcome.Rows.push_back(row);
        return outcome;
    };
    {
        TGrepPipeline pipeline(2);
        for (int n = 0; n < 10; ++n)
            pipeline.Submit([&, n] { return withRow(QString::number(n)); });
        TGrepPipeline::TOutcome outcome;
        while (pipeline.Next(outcome, true))
            pipeline.Release(std::move(outcome));
        EXPECT_EQ(freedByCaller.load(), 0);
        pipeline.Submit([&] { return withRow("last"); });
        ASSERT_TRUE(pipeline.Next(outcome, true));
        EXPECT_EQ(freedByWorker.load(), 10);
        pipeline.Release(std::move(outcome));
        EXPECT_EQ(freedByCaller.load() + freedByWorker.load(), 10);
    }
    EXPECT_EQ(freedByCaller.load() + freedByWorker.load(), 11);
}
