#pragma once
// The kind of storage a file name lies on, read from the mount that holds it. The numbers are the
// drive-type codes the rest of the program compares against.
#include <QString>

enum TDriveType {
    dtUnknown = 0,
    dtNoRootDir = 1,   // nothing is mounted there: the name does not exist
    dtRemovable = 2,
    dtFixed = 3,
    dtRemote = 4,
    dtCdRom = 5,
    dtRamDisk = 6,
};

TDriveType GetDriveTypeW(const QString& Path);
