/*
 * Answers version questions by comparing major and minor numbers, and names the running system in
 * Shift-JIS.
 */
#include "base/system/OSVersion.h"

#include "base/system/StringHelpers.h"

#include <QSysInfo>

TOSVersion ReadWindowsVersion() {
    static const TOSVersion Cached = kReportedOSVersion;
    return Cached;
}

bool IsVistaOrLater(TOSVersion Version) { return Version.Major > 5; }

bool IsXPOrLater(TOSVersion Version) { return Version.Major > 5 || (Version.Major == 5 && Version.Minor > 0); }

// 6.1 passes and 6.0 does not; 10.0 passes on its major number alone.
bool IsWindows7OrLater(TOSVersion Version) { return Version.Major > 6 || (Version.Major == 6 && Version.Minor > 0); }

std::string GetOSName() { return WideToLocaleSJIS(QSysInfo::prettyProductName()); }
