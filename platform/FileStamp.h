#pragma once
// What tells whether a file changed since it was last read: its identity, size and modification time
// in nanoseconds. A file replaced by a rename gets a new identity even when size and time agree.
#include "platform/FileNameCodec.h"

#include <QString>
#include <sys/stat.h>

struct TFileStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long ModifiedNs = 0;

    bool operator==(const TFileStamp&) const = default;

    static TFileStamp Of(const QString& fileName) {
        TFileStamp stamp;
        struct stat info {};
        if (::stat(EncodeFileName(fileName).constData(), &info) != 0)
            return stamp;
        stamp.Exists = true;
        stamp.Device = info.st_dev;
        stamp.Inode = info.st_ino;
        stamp.Size = info.st_size;
        stamp.ModifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
        return stamp;
    }
};
