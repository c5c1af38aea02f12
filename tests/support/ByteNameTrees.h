#pragma once
// Removing a test's folder tree by the bytes of its names. A name whose bytes are no valid UTF-8 has
// no spelling in the toolkit's path type that reaches the file again, so a temporary folder that holds
// one cannot remove it and stays behind; the system's own calls walk and remove the tree by its bytes.
#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <ftw.h>
#include <sys/stat.h>

// Removes Path and everything below it (symbolic links as the links they are), going on past what
// cannot be removed; true when nothing of Path is left.
inline bool RemoveTreeByBytes(const QByteArray& Path) {
    const auto removeOne = [](const char* Name, const struct stat*, int, struct FTW*) {
        std::remove(Name);
        return 0;
    };
    ::nftw(Path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
    struct stat status {};
    return ::lstat(Path.constData(), &status) != 0 && errno == ENOENT;
}
