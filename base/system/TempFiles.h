#pragma once
// The temporary files the programs make beside a file they replace or copy: ".qsave-<pid>-XXXXXX",
// created new (never through an existing name or link) and readable by their maker alone. The pid in
// the name tells at the next start whether the process that made one is gone, so that what a killed
// save left behind can be cleared away.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

struct stat;

// The start of every temporary file name of ours.
inline constexpr std::string_view kTempFilePrefix = ".qsave-";

// Creates a new temporary file in Folder (a path ending in "/", or empty for the current folder);
// its name goes to Name. The descriptor, or -1 with errno.
int MakeOwnTempFile(const std::string& Folder, std::string& Name);
// The same beside the file Path.
int MakeTempBesideFile(const std::string& Path, std::string& Name);
// The pid in a temporary file name of ours (the prefix, the pid, "-" and the six letters or digits
// MakeOwnTempFile adds), else 0: a name of any other form is some other file.
pid_t TempFileOwner(std::string_view FileName);
// No process of that number runs any more.
bool IsProcessGone(pid_t Pid);
// Path (bytes) is a temporary file of ours that a process now gone left behind: a plain file of this
// user's, under such a name, whose pid no longer runs. It may hold the only whole copy of a file's
// old or new text. Status, when given, receives what lstat tells of the file.
bool IsLeftTempFile(const std::string& Path, struct stat* Status = nullptr);
// The folder part of a path, with its "/" ("" for a bare name).
std::string FolderPartOf(const std::string& Path);

// Writes all of Data to Fd, across short writes; false with errno.
bool WriteWhole(int Fd, const char* Data, std::size_t Size);
// Copies every byte of From, from its start, to To at its present position, across short reads and
// writes; the count goes to Copied. False with errno when a read or a write fails.
bool CopyWholeFile(int From, int To, off_t& Copied);
// Puts the entries of a folder (a path, empty for the current folder) on the disk.
void SyncFolder(const std::string& Folder);
