#pragma once
// Helpers for file names used across the program: comparing and normalising paths, telling
// network and removable storage apart, cleaning Shift-JIS file names, finding the nearest existing
// folder and the small file tests built on them. "A" functions take Shift-JIS byte names; the
// others wide names. Name helpers take the spelling they work in (PathStyle.h).
#include "base/system/PathStyle.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Characters that may not stand in a file name, besides the control bytes 1..26.
inline constexpr std::array<char, 11> InvalidFileNameChars = {
    '\\', '/', ':', '\xA4', ';', '*', '?', '<', '>', '|', '"',
};

// The two names are the same after one trailing delimiter is removed from each. Windows names
// compare without regard to case; native names exactly, as the file system does.
bool SamePathName(const QString& A, const QString& B, PathStyle Style = NativePathStyle);
// Removes every trailing folder delimiter; a native root "/" stays.
QString ExcludeTrailingBackslashesW(const QString& Path, PathStyle Style = NativePathStyle);
// Short (8.3) names do not exist here, so only the trailing delimiters are removed.
QString ShortToLongPathW(const QString& Path, PathStyle Style = NativePathStyle);
// The target of a shortcut, which is a symbolic link here; any other name, and a link whose
// target cannot be read, gives the name itself.
QString GetLinkTargetW(const QString& Name);
// Trims blanks and control characters, removes trailing delimiters and resolves a shortcut.
QString NormalizeFileNameW(const QString& Name, PathStyle Style = NativePathStyle);
// Name expanded against Folder (a relative folder against the current one); the current folder
// stays as it was.
QString ExpandFileNameInDirW(const QString& Folder, const QString& Name);

// The drive part: "X:" or "\\server\share" in the Windows spelling, empty otherwise.
QString ExtractFileDriveW(const QString& Path, PathStyle Style = NativePathStyle);
// The name is rooted ("X:", "\\" or "/") and need not be expanded against the current folder.
bool HasDriveOrIsNetworkPathW(const QString& Path, PathStyle Style = NativePathStyle);
// The name starts with two folder delimiters, or it has no drive part of its own ("X:" in the
// Windows spelling, the root "/" natively) and so cannot be told to be local.
bool IsNetworkPathW(const QString& Path, PathStyle Style = NativePathStyle);
bool IsNetworkPath(std::string_view Path, PathStyle Style = NativePathStyle);
// IsNetworkPath, or the name lies on a network file system.
bool IsNetworkDrive(std::string_view Path);
bool IsRemovableDrive(std::string_view Path);
// No network connections are made here: always false, as for a refused connection.
bool ConnectNetworkShare(std::string_view Path);

// Checks and cleaning of Shift-JIS file names; the second byte of a double-byte character is
// never taken for one of InvalidFileNameChars.
bool IsValidFileName(std::string_view Name);
std::string RemoveInvalidFileNameChars(std::string_view Name);
// Replaces every byte From by To and returns how many were replaced.
int ReplaceCharInPlace(std::string& Text, char From, char To);
std::string BackslashToSlash(std::string Text);
std::string SlashToBackslash(std::string Text);

// The path when it is an existing folder, else its nearest existing parent; empty when none.
QString GetExistingDirW(const QString& Path, PathStyle Style = NativePathStyle);
// Raised by ForceFoldersW for a folder without a name.
class EFolderCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Creates the folder with every missing parent; true when it exists afterwards. An empty name
// raises EFolderCreateError "ディレクトリを作成できません".
bool ForceFoldersW(const QString& Folder);
// The parent folder with its trailing delimiter ("C:\a\b" and "C:\a\b\" give "C:\a\"); empty for
// a root or a name without folder.
QString ExtractParentDirW(const QString& Path, PathStyle Style = NativePathStyle);

// File tests on Shift-JIS names.
bool FileExistsA(std::string_view Path);
bool DirectoryExistsA(std::string_view Path);
// Every bit of Mask is set in the file's attributes; a missing file has none.
bool HasFileAttr(std::string_view Path, std::uint32_t Mask);
bool IsDriveReady(std::string_view Path);
bool FileExistsSafe(std::string_view Path);

// The file-exists test of the whole program (FileExistsSafeW).
bool FileExistsW(const QString& Path);
bool IsReadOnlyFileW(const QString& Path);
// Bytes of the file (0 for a folder), -1 when there is no such entry.
qint64 GetFileSizeW(const QString& Path);
