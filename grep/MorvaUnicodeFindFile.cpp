#include "grep/MorvaUnicodeFindFile.h"

#include "platform/FileNameCodec.h"
#include "grep/GrepMasks.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {
const QChar kDelimiter = u'/';
// Entries the listing runs ahead of the reports at most; then it waits for them to catch up.
constexpr std::size_t kListedAhead = 4096;
// How long the UI thread waits for the listing before it handles its events again.
constexpr std::chrono::milliseconds kListingWait(10);

QString WithTrailingDelimiter(const QString& Folder) {
    return Folder.endsWith(kDelimiter) ? Folder : Folder + kDelimiter;
}
} // namespace

// The walk's listing thread and what it has listed and the reports have not yet taken.
class TMorvaUnicodeFindFile::TListing {
public:
    // What the listing met, in its order: a folder entered, or a file the masks take.
    struct TListedEntry {
        QString Dir;       // the folder, with its trailing delimiter
        TSearchRecW Found; // a file's entry; its listing is not kept open
        bool Folder = false;
    };

    TListing(const TMorvaUnicodeFindFile& Walker, const QString& Root)
        : FMasks(Walker.FileMask), FFindSub(Walker.IsFindSub), FDepthLimit(Walker.DepthLimit), FRoot(Root),
          FRootDepth(int(Root.count(kDelimiter))) {
        FThread = std::thread([this] { Run(); });
    }
    // Ends the listing at its next entry and waits for its thread.
    ~TListing() {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FStopped = true;
        }
        FRoomMade.notify_one();
        FThread.join();
    }
    TListing(const TListing&) = delete;
    TListing& operator=(const TListing&) = delete;

    // Moves what was listed since the last call into Out, waiting a moment when nothing is; false
    // once the listing has ended and everything was taken.
    bool Take(std::vector<TListedEntry>& Out) {
        Out.clear();
        std::unique_lock<std::mutex> lock(FLock);
        if (FListed.empty() && !FEnded)
            FListedSome.wait_for(lock, kListingWait, [this] { return !FListed.empty() || FEnded; });
        if (FListed.empty())
            return !FEnded;
        Out.swap(FListed);
        lock.unlock();
        FRoomMade.notify_one();
        return true;
    }

private:
    void Run() {
        std::set<std::pair<dev_t, ino_t>> entered; // every folder walked, by device and inode
        struct stat st {};
        if (::stat(EncodeFileName(FRoot).constData(), &st) == 0)
            entered.emplace(st.st_dev, st.st_ino);
        WalkFolder(FRoot, entered);
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FEnded = true;
        }
        FListedSome.notify_one();
    }

    // False once the walk is stopped.
    bool Put(TListedEntry&& Entry) {
        std::unique_lock<std::mutex> lock(FLock);
        FRoomMade.wait(lock, [this] { return FStopped || FListed.size() < kListedAhead; });
        if (FStopped)
            return false;
        FListed.push_back(std::move(Entry));
        const bool first = FListed.size() == 1;
        lock.unlock();
        if (first)
            FListedSome.notify_one();
        return true;
    }

    bool DepthAllows(const QString& SubFolder) const {
        return FDepthLimit < 0 || SubFolder.count(kDelimiter) <= FRootDepth + FDepthLimit;
    }

    // False once the walk is stopped. The folder is listed by its names' own bytes, so that a name
    // that is no UTF-8 still reaches its file.
    bool WalkFolder(const QString& Folder, std::set<std::pair<dev_t, ino_t>>& Entered) {
        const QString dir = WithTrailingDelimiter(Folder);
        if (!Put(TListedEntry{dir, {}, true}))
            return false;
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(EncodeFileName(dir).constData()), ::closedir);
        if (!listing)
            return true;
        bool going = true;
        while (going) {
            const dirent* entry = ::readdir(listing.get());
            if (!entry)
                break;
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            // What a link points to; a broken link is no file.
            struct stat status {};
            if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, 0) != 0)
                continue;
            const QString name = DecodeFileName(entry->d_name);
            if (S_ISDIR(status.st_mode)) {
                const QString sub = dir + name + kDelimiter;
                if (FFindSub && DepthAllows(sub) && Entered.emplace(status.st_dev, status.st_ino).second)
                    going = WalkFolder(sub, Entered);
                continue;
            }
            // Only regular files are reported: a pipe or a device (a link to one too) would block the
            // reader or never end.
            if (!S_ISREG(status.st_mode))
                continue;
            if (!FMasks.Empty() && !FMasks.Matches(name))
                continue;
            TListedEntry file{dir, {}, false};
            file.Found.Name = name;
            file.Found.Size = status.st_size;
            file.Found.Attr = (status.st_mode & S_IWUSR) ? 0 : faReadOnly;
            file.Found.FindData = status;
            going = Put(std::move(file));
        }
        return going;
    }

    const TGrepMaskList FMasks;
    const bool FFindSub;
    const int FDepthLimit;
    const QString FRoot;
    const int FRootDepth;
    std::mutex FLock;
    std::condition_variable FListedSome, FRoomMade;
    std::vector<TListedEntry> FListed;
    bool FEnded = false;
    bool FStopped = false;
    std::thread FThread; // last: started once everything it reads is set
};

TMorvaUnicodeFindFile::TMorvaUnicodeFindFile(QObject* Owner) : QObject(Owner) {}

TMorvaUnicodeFindFile::~TMorvaUnicodeFindFile() = default;

int TMorvaUnicodeFindFile::Execute() {
    if (FolderName.isEmpty())
        return -1;
    FFoundCount = 0;
    FStop = false;
    TListing listing(*this, WithTrailingDelimiter(FolderName));
    std::vector<TListing::TListedEntry> listed;
    QElapsedTimer sinceEvents;
    const auto handleEvents = [&sinceEvents] {
        QCoreApplication::processEvents();
        sinceEvents.start();
    };
    handleEvents();
    while (!FStop && listing.Take(listed)) {
        if (listed.empty())
            handleEvents(); // a slow listing: the window stays usable
        for (const TListing::TListedEntry& entry : listed) {
            if (sinceEvents.nsecsElapsed() >= kGrepEventsEveryNs) {
                handleEvents();
                if (FStop)
                    break;
            }
            if (entry.Folder) {
                if (OnDirChange)
                    OnDirChange(entry.Dir);
                continue;
            }
            ++FFoundCount;
            if (OnFind)
                OnFind(entry.Found.Name, entry.Dir, entry.Found, FStop);
            if (FStop)
                break;
        }
    }
    return FFoundCount;
}
