#include "MorvaUnicodeFindFile.h"

#include "GrepMasks.h"

#include <QCoreApplication>
#include <QFile>

#include <set>
#include <utility>

namespace {
const QChar kDelimiter = u'/';

QString WithTrailingDelimiter(const QString& Folder) {
    return Folder.endsWith(kDelimiter) ? Folder : Folder + kDelimiter;
}
} // namespace

struct TMorvaUnicodeFindFile::TWalk {
    TGrepMaskList Masks;
    std::set<std::pair<dev_t, ino_t>> Entered; // every folder walked, by device and inode
};

TMorvaUnicodeFindFile::TMorvaUnicodeFindFile(QObject* Owner) : QObject(Owner) {}

TMorvaUnicodeFindFile::~TMorvaUnicodeFindFile() = default;

int TMorvaUnicodeFindFile::Execute() {
    if (FolderName.isEmpty())
        return -1;
    FFoundCount = 0;
    FStop = false;
    const QString root = WithTrailingDelimiter(FolderName);
    FRootDepth = int(root.count(kDelimiter));
    TWalk walk{TGrepMaskList(FileMask), {}};
    struct stat st {};
    if (::stat(QFile::encodeName(root).constData(), &st) == 0)
        walk.Entered.emplace(st.st_dev, st.st_ino);
    WalkFolder(root, walk);
    return FFoundCount;
}

bool TMorvaUnicodeFindFile::DepthAllows(const QString& SubFolder) const {
    return DepthLimit < 0 || SubFolder.count(kDelimiter) <= FRootDepth + DepthLimit;
}

void TMorvaUnicodeFindFile::WalkFolder(const QString& Folder, TWalk& Walk) {
    const QString dir = WithTrailingDelimiter(Folder);
    if (OnDirChange)
        OnDirChange(dir);
    TSearchRecW entry;
    if (FindFirstW(dir + QStringLiteral("*.*"), faAnyFile, entry) != 0)
        return;
    do {
        QCoreApplication::processEvents();
        if (FStop)
            break;
        if (entry.Attr & faDirectory) {
            const QString sub = dir + entry.Name + kDelimiter;
            if (IsFindSub && DepthAllows(sub) &&
                Walk.Entered.emplace(entry.FindData.st_dev, entry.FindData.st_ino).second)
                WalkFolder(sub, Walk);
            continue;
        }
        // Only regular files are reported: a pipe or a device (a link to one too) would block the
        // reader or never end.
        if (!S_ISREG(entry.FindData.st_mode))
            continue;
        if (!Walk.Masks.Empty() && !Walk.Masks.Matches(entry.Name))
            continue;
        ++FFoundCount;
        if (OnFind)
            OnFind(entry.Name, dir, entry, FStop);
    } while (FindNextW(entry) == 0);
    FindCloseW(entry);
}
