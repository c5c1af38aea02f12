#pragma once
// Wide-string file names: their parts, full paths, existence tests and the current folder. The
// name functions take the spelling they work in (PathStyle.h); the file-system functions work on
// the real, native names. Positions are 1-based.
#include "base/system/PathStyle.h"

#include <QString>
#include <QtGlobal>

// True for a missing file (its attribute word has every bit set) and for a file without the
// owner's write bit or that this process may not write to.
bool HasReadOnlyAttrW(const QString& Path);

// Name up to its extension, followed by Extension (which carries its own ".").
QString ChangeFileExtW(const QString& Name, const QString& Extension, PathStyle Style = NativePathStyle);
// From the last "." of the file-name part to the end, "." included; empty when there is none.
QString ExtractFileExtW(const QString& Name, PathStyle Style = NativePathStyle);
// True when Position lies within Text and the character there is the folder delimiter.
bool IsPathDelimiterW(const QString& Text, int Position, PathStyle Style = NativePathStyle);
QString IncludeTrailingPathDelimiterW(const QString& Path, PathStyle Style = NativePathStyle);
// Removes one trailing folder delimiter.
QString ExcludeTrailingPathDelimiterW(const QString& Path, PathStyle Style = NativePathStyle);
// Everything up to and including the last delimiter; empty when there is none.
QString ExtractFilePathW(const QString& Name, PathStyle Style = NativePathStyle);
// Like ExtractFilePathW without the final folder delimiter, unless that delimiter is the first
// character or follows a drive or another folder delimiter ("C:\", "/", "\\").
QString ExtractFileDirW(const QString& Name, PathStyle Style = NativePathStyle);
// Everything after the last delimiter.
QString ExtractFileNameW(const QString& Name, PathStyle Style = NativePathStyle);

// The full name: relative names are taken from the current folder and "." and ".." parts are
// resolved by name (links are not followed); a trailing delimiter stays. Empty for an empty name.
QString ExpandFileNameW(const QString& Name);

// The name is an existing entry that is not a folder (links are followed).
bool FileExistsPlainW(const QString& Path);
bool DirectoryExistsW(const QString& Path);
// The file-exists test of the whole program: false for an empty name, a folder or a missing file.
// A file that exists lies on a mounted, ready file system, so nothing more is asked of the mount.
bool FileExistsSafeW(const QString& Path);

// Total bytes of the file system holding Path; -1 when it cannot be read.
qint64 DiskSizeW(const QString& Path);
// The file system holding Path is mounted and readable; a network or optical one must also list
// at least one entry in its top folder.
bool IsDriveReadyW(const QString& Path);

bool SetCurrentDirW(const QString& Folder);
QString GetCurrentDirW();
