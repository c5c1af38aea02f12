/*
 * Classifies the mount that holds a path, first by its file system name and then, for the rest, by
 * the removable mark of its block device. What matches nothing counts as a fixed disk.
 */
#include "base/system/DriveTypes.h"

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 14> kRemoteFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs",
    "fuse.sshfs", "sshfs", "fuse.davfs", "davfs",
};
constexpr std::array<const char*, 2> kOpticalFileSystems = {"iso9660", "udf"};
constexpr std::array<const char*, 3> kMemoryFileSystems = {"tmpfs", "ramfs", "devtmpfs"};

template <std::size_t N> bool IsOneOf(const QByteArray& Type, const std::array<const char*, N>& Names) {
    return std::any_of(Names.begin(), Names.end(), [&](const char* Name) { return Type == Name; });
}

// The kernel marks removable block devices; a partition inherits the mark of its disk.
bool IsRemovableDevice(const QByteArray& Device) {
    // Sources such as "tmpfs" or "host:/share" are not block devices and have no mark to read.
    if (!Device.startsWith("/dev/"))
        return false;
    const QString Block = QStringLiteral("/sys/class/block/") + QFile::decodeName(Device.mid(5));
    // A partition such as sdb1 has no mark of its own. Its entry links into the directory of its
    // disk, so ".." leads to the mark of sdb. The first file that opens decides.
    for (const QString& Candidate : {Block + QStringLiteral("/removable"), Block + QStringLiteral("/../removable")}) {
        QFile Flag(Candidate);
        if (Flag.open(QIODevice::ReadOnly))
            return Flag.read(1) == "1";
    }
    return false;
}

} // namespace

TDriveType GetDriveTypeW(const QString& Path) {
    const QStorageInfo Storage(Path);
    if (Path.isEmpty() || !Storage.isValid())
        return dtNoRootDir;
    const QByteArray Type = Storage.fileSystemType();
    // The file system type goes before the device mark, so an ISO 9660 disc in a removable drive
    // is reported as dtCdRom.
    if (IsOneOf(Type, kRemoteFileSystems))
        return dtRemote;
    if (IsOneOf(Type, kOpticalFileSystems))
        return dtCdRom;
    if (IsOneOf(Type, kMemoryFileSystems))
        return dtRamDisk;
    if (IsRemovableDevice(Storage.device()))
        return dtRemovable;
    return dtFixed;
}
