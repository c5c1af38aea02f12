#pragma once
// The grep tool's folder walker: walks a folder tree depth first in the file system's own order,
// tests every regular file against the masks and reports each match. The folders are listed on a
// thread of the walk's own, a little ahead of the reports, so the system calls of the listing cost
// the UI thread nothing; the events are raised on the UI thread, in the listing's order, and the
// application handles its events between them every few milliseconds, so a stop arrives mid-walk.
//
// A folder reached a second time (a link back up the tree, or two links to one folder) is not walked
// again, so a link loop ends.
#include "base/system/FileSearch.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The application's events are handled during a run at most this often: a stop still arrives at
// once, and thousands of files a second do not each wait for a look at the event queue.
inline constexpr qint64 kGrepEventsEveryNs = 2'000'000;

class TMorvaUnicodeFindFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FolderName MEMBER FolderName)
    Q_PROPERTY(QStringList FileMask MEMBER FileMask)
    Q_PROPERTY(bool IsFindSub MEMBER IsFindSub)
public:
    using TOnFindEvent =
        std::function<void(const QString& FileName, const QString& Path, const TSearchRecW& Search, bool& Cancel)>;
    using TOnDirChangeEvent = std::function<void(const QString& DirName)>;

    explicit TMorvaUnicodeFindFile(QObject* Owner = nullptr);
    ~TMorvaUnicodeFindFile() override;

    QString FolderName = QStringLiteral("/");
    QStringList FileMask;   // empty: every file
    bool IsFindSub = true;
    int DepthLimit = -1;    // sub-folder levels below the root; -1: no limit
    TOnFindEvent OnFind;
    TOnDirChangeEvent OnDirChange;

    // -1 when FolderName is empty; otherwise the number of files reported.
    int Execute();
    // Ends the walk at the next entry.
    void Stop() { FStop = true; }

private:
    class TListing;

    bool FStop = false;
    int FFoundCount = 0;
};
