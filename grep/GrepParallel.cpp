// The search and the replace of a run on worker threads: what each thread does with one file, and
// how the driver feeds the threads and takes their rows back in the walker's order.
#include "grep/GrepDriver.h"

#include "encoding/EncodingCodes.h"
#include "grep/GrepEncodings.h"
#include "grep/GrepRawSearch.h"
#include "grep/GrepTextBytes.h"
#include "grep/GrepTextSearch.h"
#include "grep/MorvaEditorSpGrep.h"
#include "grep/MorvaUnicodeFindFile.h"
#include "editor/search/TextMatcher.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <mutex>

namespace {

// Files in hand per worker thread: enough that no thread waits while the rows of the oldest go to
// the grid. A search's outcomes hold only their rows, which the grid keeps anyway: more of them in
// hand let the window and the threads wait for each other less often.
constexpr int kFilesPerThread = 4;
constexpr int kSearchFilesPerThread = 16;
// Outcomes a wait for the threads asks for at once, fewer than the files in hand of one thread.
constexpr std::size_t kOutcomesPerWait = 8;

std::size_t FilesInHand(TGrepMode Mode, int Threads) {
    return std::size_t((Mode == gmSearch ? kSearchFilesPerThread : kFilesPerThread) * std::max(Threads, 1));
}

} // namespace

struct TGrepDriver::TRunSearch {
    // One matcher for each thread: a compiled pattern keeps its match state, so threads never share one.
    class TMatcherPool {
    public:
        void Put(std::unique_ptr<TTextMatcher> Matcher) {
            {
                const std::lock_guard<std::mutex> lock(FLock);
                FFree.push_back(std::move(Matcher));
            }
            FReturned.notify_one();
        }
        std::unique_ptr<TTextMatcher> Take() {
            std::unique_lock<std::mutex> lock(FLock);
            FReturned.wait(lock, [this] { return !FFree.empty(); });
            std::unique_ptr<TTextMatcher> matcher = std::move(FFree.back());
            FFree.pop_back();
            return matcher;
        }

    private:
        std::mutex FLock;
        std::condition_variable FReturned;
        std::vector<std::unique_ptr<TTextMatcher>> FFree;
    };

    mutable TMatcherPool Matchers;
    std::uint8_t Encoding = EditorEncoding::Auto;
    bool DetectUTF7 = false;
    // A search for plain letters and digits: looked for in the files' own bytes first.
    std::optional<TRawLiteral> RawLiteral;
    // How a search meets the lines.
    TGrepLines Lines = TGrepLines::Whole;
    // A replace: the text put for every hit, and whether the pattern is matched line by line.
    std::string Replacement;
    bool ByRow = true;
    // Measures each hit's line for the grid.
    TGrepLineWidth LineWidth;

    // The matcher of the calling thread for as long as it lives.
    struct TLease {
        explicit TLease(const TRunSearch& Run) : Pool(Run.Matchers), Matcher(Pool.Take()) {}
        ~TLease() { Pool.Put(std::move(Matcher)); }
        TMatcherPool& Pool;
        std::unique_ptr<TTextMatcher> Matcher;
    };

    // Mode 0 on a file's bytes, when the find text allows it: false when the file must be loaded whole.
    bool SearchRaw(const TGrepFileBytes& File, const std::atomic<bool>& Stop, TGrepFileOutcome& Outcome) const {
        if (!RawLiteral)
            return false;
        std::vector<TGrepHit> hits;
        {
            const TLease lease(*this);
            if (!SearchRawLines(File.Bytes, File.Encoding, *RawLiteral, *lease.Matcher, [&Stop] { return Stop.load(); }, hits))
                return false;
        }
        Outcome.Done = true;
        AddHits(hits, Outcome);
        return true;
    }

    // Mode 0 on a loaded file: a row per hit; a binary file gets one row that says it was left.
    void Search(const TGrepFileText& File, const std::atomic<bool>& Stop, TGrepFileOutcome& Outcome) const {
        if (File.NullCount > 0) {
            Outcome.Rows.push_back(TGrepResultRow::Message(Outcome.Path, BinaryFileMessage(), true));
            return;
        }
        TGrepHitSearch how;
        how.Lines = Lines;
        how.Cancelled = [&Stop] { return Stop.load(); };
        how.Placeholders = &File.Placeholders;
        how.Twins = &File.Twins;
        int gaveUp = 0;
        how.GaveUpLines = &gaveUp;
        {
            const TLease lease(*this);
            AddHits(FindAllHitsIn(*lease.Matcher, File.Text, how), Outcome);
        }
        // The lines the pattern gave up on are not listed: a row says the file was not searched whole.
        if (gaveUp > 0)
            Outcome.Rows.push_back(TGrepResultRow::Message(Outcome.Path, SearchGaveUpMessage(), true));
    }

    void AddHits(const std::vector<TGrepHit>& Hits, TGrepFileOutcome& Outcome) const {
        Outcome.Rows = HitRows(Outcome.Path, Hits, LineWidth);
        Outcome.Hit = !Hits.empty();
    }

    // Mode 1 on a loaded file: every hit replaced and the file written when a replacement changed it.
    void Replace(TGrepFileText& File, TGrepWriter& Writer, TGrepFileOutcome& Outcome) const {
        std::string replaced;
        int count = 0;
        {
            const TLease lease(*this);
            count = ReplaceAllHitsIn(*lease.Matcher, File.Text, Replacement, ByRow,
                                     std::uint8_t(std::max(File.Format.LineEnd, 1)), replaced);
        }
        if (count == 0)
            return;
        const TRoundTrip check = CheckGivesBack(File);
        File.Text.clear();
        File.Original.clear();
        // The replaced text holds its final breaks; the writer takes them as line-end codes.
        if (const int first = DetectLineEnd(replaced); first > 0)
            File.Format.LineEnd = first;
        File.Format.Breaks = LineBreaksOf(replaced);
        Outcome.Rows.push_back(Writer.WriteIfRoundTrips(check, WithCRLFBreaks(std::move(replaced)), File.Format,
                                                        Outcome.Path,
                                                        QString::number(count) + QStringLiteral(" 個置き換えました。")));
    }

    // A file that did not load: a row that says why.
    static void NotLoaded(const TGrepFileText& File, TGrepFileOutcome& Outcome) {
        NotWorkedOn(File.LineTooLong ? LineTooLongMessage() : File.Unreadable ? NotReadMessage() : NotDecodedMessage(),
                    Outcome);
    }
    static void NotWorkedOn(const QString& Why, TGrepFileOutcome& Outcome) {
        Outcome.Done = true;
        Outcome.Rows.push_back(TGrepResultRow::Message(Outcome.Path, Why, true));
    }
    // The pattern ran out of retries in this file: the hits found so far are dropped, nothing is
    // written, and the run goes on with the next file.
    static void GaveUp(TGrepFileOutcome& Outcome) {
        Outcome.Rows.clear();
        Outcome.Hit = false;
        NotWorkedOn(SearchGaveUpMessage(), Outcome);
    }

    // The other changing modes: the file loaded for the work editor, with the verdict on writing it.
    static void Load(TGrepFileBytes&& Bytes, TGrepFileOutcome& Outcome) {
        auto file = std::make_shared<TGrepFileText>();
        if (!DecodeGrepFile(std::move(Bytes), *file, true, true)) {
            NotLoaded(*file, Outcome);
            return;
        }
        Outcome.Done = true;
        Outcome.Check = CheckGivesBack(*file);
        file->Original.clear();
        Outcome.File = std::move(file);
    }
};

std::shared_ptr<const TGrepDriver::TRunSearch> TGrepDriver::MakeRunSearch(std::uint8_t Encoding, int Matchers) {
    auto run = std::make_shared<TRunSearch>();
    run->Encoding = Encoding;
    run->DetectUTF7 = FCond.ChkUTF7;
    if (FHost.LineWidth)
        run->LineWidth = FHost.LineWidth();
    // The modes of the work editor search there.
    for (int n = FMode <= gmReplace ? std::max(Matchers, 1) : 0; n > 0; --n)
        run->Matchers.Put(FEditor->MakeRunMatcher());
    if (FMode == gmSearch)
        run->RawLiteral = TRawLiteral::Of(FEditor->FindString(), FEditor->ExSearchOptions());
    if (FMode == gmSearch)
        run->Lines = FEditor->SearchLines();
    if (FMode == gmReplace) {
        run->Replacement = ReplaceBytes();
        run->ByRow = FEditor->CanSearchByRow(FEditor->FindString());
    }
    return run;
}

void TGrepDriver::SubmitFile(const QString& Path) {
    if (!FRunSearch) {
        try {
            ApplySearchOptions();
            FRunSearch = MakeRunSearch(EncodingCodeOfIndex(FCond.ComboBoxEncodeFrom), WorkerThreads);
        } catch (const std::exception&) {
            AddFileRows(Path, [this] { InvalidPattern(); });
            return;
        }
    }
    if (!FPipeline)
        FPipeline = std::make_unique<TGrepPipeline>(WorkerThreads);
    const std::shared_ptr<const TRunSearch> run = FRunSearch;
    const std::shared_ptr<std::atomic<bool>> stop = FStopWork;
    const TGrepMode mode = FMode;
    TGrepWriter* writer = &FWriter;
    auto work = [run, stop, mode, writer, Path] {
        TGrepFileOutcome outcome;
        outcome.Path = Path;
        if (stop->load())
            return outcome;
        try {
            TGrepFileBytes bytes;
            if (!ReadGrepFile(Path, run->Encoding, run->DetectUTF7, bytes)) {
                TRunSearch::NotWorkedOn(NotReadMessage(), outcome);
                return outcome;
            }
            if (mode == gmSearch && run->SearchRaw(bytes, *stop, outcome))
                return outcome;
            if (mode > gmReplace) {
                TRunSearch::Load(std::move(bytes), outcome);
                return outcome;
            }
            TGrepFileText file;
            if (!DecodeGrepFile(std::move(bytes), file, mode == gmReplace)) {
                TRunSearch::NotLoaded(file, outcome);
                return outcome;
            }
            outcome.Done = true;
            if (mode == gmReplace)
                run->Replace(file, *writer, outcome);
            else
                run->Search(file, *stop, outcome);
        } catch (const EOnigRetryLimit&) {
            TRunSearch::GaveUp(outcome);
        } catch (const std::exception&) {
            outcome.PatternFailed = true;
        }
        return outcome;
    };
    FPipeline->Submit(std::move(work));
    TakeOutcomes(FilesInHand(FMode, WorkerThreads));
}

void TGrepDriver::NameLeftTempFile(const QString& Path) {
    TGrepFileOutcome outcome;
    outcome.Path = Path;
    outcome.Done = true;
    outcome.Rows.push_back(TGrepResultRow::Message(
        Path, QStringLiteral("中断された保存が残した一時ファイルのため処理しませんでした。中身を確かめてから削除してください。"),
        true));
    // Behind the files before it that the worker threads still have in hand.
    if (!FPipeline) {
        TakeOutcome(outcome);
        return;
    }
    FPipeline->Submit([outcome] { return outcome; });
    TakeOutcomes(FilesInHand(FMode, WorkerThreads));
}

void TGrepDriver::ReplaceListedFiles() {
    for (const QString& path : FListed) {
        // The stop button reaches the flag only through the event loop.
        QCoreApplication::processEvents();
        if (FCancel) {
            Status(QStringLiteral("キャンセルされました。"));
            break;
        }
        if (SearchCanMatch())
            SubmitFile(path);
        else
            AddFileRows(path, [this] { ApplySearchOptions(); });
    }
}

void TGrepDriver::TakeOutcomes(std::size_t KeepAtMost) {
    if (!FPipeline)
        return;
    TGrepPipeline::TOutcome outcome;
    while (!FCancel) {
        if (!FPipeline->Next(outcome, false)) {
            if (FPipeline->Pending() <= KeepAtMost)
                break;
            // The threads are behind: the events are handled as often as while walking, and between
            // them the wait is for a batch of outcomes, so the threads wake this one once a batch.
            if (!FSinceEvents.isValid() || FSinceEvents.nsecsElapsed() >= kGrepEventsEveryNs) {
                QCoreApplication::processEvents();
                FSinceEvents.start();
                continue;
            }
            FPipeline->WaitReady(kOutcomesPerWait, std::chrono::steady_clock::now() +
                                                       std::chrono::nanoseconds(kGrepEventsEveryNs - FSinceEvents.nsecsElapsed()));
            continue;
        }
        try {
            const TGrepFileOutcome& taken = outcome.get();
            TakeOutcome(taken);
            // Rows are many small allocations made by a worker: a worker frees them too. Without
            // rows there is next to nothing to free.
            if (!taken.Rows.empty())
                FPipeline->Release(std::move(outcome));
        } catch (...) {
            InvalidPattern();
        }
    }
    if (!FCancel)
        return;
    // The work not started yet ends at once; a file a thread has rewritten keeps its row.
    FStopWork->store(true);
    while (FPipeline->Next(outcome, true)) {
        try {
            if (FMode == gmReplace)
                TakeOutcome(outcome.get());
        } catch (...) {
        }
    }
}

void TGrepDriver::TakeOutcome(const TGrepFileOutcome& Outcome) {
    AddFileRows(Outcome.Path, [&] {
        if (Outcome.File) {
            ProcessFileByMode(Outcome.Path, std::move(*Outcome.File), Outcome.Check);
            KeepTaken(Outcome.Path); // the walk may yet meet it under another name
        }
        AddRows(Outcome.Rows);
        if (Outcome.Hit)
            FHitFiles << Outcome.Path;
        if (Outcome.PatternFailed)
            InvalidPattern();
    });
}

bool TGrepDriver::RefineFile(const QString& Path) {
    const bool searchable = ApplySearchOptions();
    if (searchable && !FRunSearch)
        FRunSearch = MakeRunSearch(EditorEncoding::Auto, 1);
    TGrepFileText file;
    TGrepFileOutcome outcome;
    outcome.Path = Path;
    if (!LoadGrepFileText(Path, EditorEncoding::Auto, FCond.ChkUTF7, file)) {
        TRunSearch::NotLoaded(file, outcome);
        TakeOutcome(outcome);
        return false;
    }
    try {
        if (searchable)
            FRunSearch->Search(file, *FStopWork, outcome);
    } catch (const EOnigRetryLimit&) {
        TRunSearch::GaveUp(outcome);
    }
    TakeOutcome(outcome);
    return true;
}
