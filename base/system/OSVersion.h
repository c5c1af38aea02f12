#pragma once
// The operating system's version tests and name. This system reports a fixed modern version (10.0),
// so every "this version or later" branch is taken; the tests of a given version are pure.
#include <string>

struct TOSVersion {
    int Major = -1;
    int Minor = -1;
};
inline constexpr TOSVersion kReportedOSVersion{10, 0};
// The version, read once and kept for the process.
TOSVersion ReadWindowsVersion();
bool IsVistaOrLater(TOSVersion Version);
bool IsXPOrLater(TOSVersion Version);
bool IsWindows7OrLater(TOSVersion Version);
inline bool IsVistaOrLater() { return IsVistaOrLater(ReadWindowsVersion()); }
inline bool IsXPOrLater() { return IsXPOrLater(ReadWindowsVersion()); }
inline bool IsWindows7OrLater() { return IsWindows7OrLater(ReadWindowsVersion()); }
// The name and version of the operating system we run on, in Shift-JIS.
std::string GetOSName();
