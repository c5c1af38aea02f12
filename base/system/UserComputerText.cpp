/*
 * Joins the login name and the host name into one line.
 */
#include "base/system/UserComputerText.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString UserName() {
    // getpwuid gives null for a user id without an entry; USER then stands in, empty when unset.
    if (const passwd* Entry = ::getpwuid(::getuid()); Entry && Entry->pw_name)
        return QString::fromLocal8Bit(Entry->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

QString GetUserAndComputerText() {
    return QStringLiteral("USERNAME: ") + UserName() + QStringLiteral("  PCNAME: ") + QSysInfo::machineHostName();
}
