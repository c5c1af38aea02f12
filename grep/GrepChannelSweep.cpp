/*
 * Reads a process number out of each socket name in the runtime folder, and unlinks the entry only
 * when its name, type, owner and vanished process all agree.
 */
#include "grep/GrepChannelSweep.h"

#include "platform/InstanceChannel.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The process a grep window's socket is named after; 0 when the name is no such socket's.
pid_t ProcessOfSocket(const QString& Folder, const QString& Name) {
    const qsizetype dash = Name.indexOf(u'-');
    const qsizetype dot = Name.lastIndexOf(u'.');
    bool number = false;
    // The number sits between the first dash and the last dot: x-412.y gives 412. Without a dash,
    // or with no dot after it, number stays false and the name is refused.
    const qlonglong pid = dash < 0 || dot < dash ? 0 : Name.mid(dash + 1, dot - dash - 1).toLongLong(&number);
    if (!number || pid <= 0 || GrepToolChannelPath(pid) != Folder + u'/' + Name)
        return 0;
    return pid_t(pid);
}
} // namespace

void RemoveDeadGrepSockets() {
    const QString folder = UserRuntimeFolder();
    if (folder.isEmpty())
        return;
    // Qt lists sockets under QDir::System; without that flag none would be found here.
    for (const QString& name : QDir(folder).entryList(QDir::System | QDir::Files | QDir::Hidden)) {
        const pid_t pid = ProcessOfSocket(folder, name);
        if (pid == 0 || pid == ::getpid())
            continue;
        const QByteArray path = QFile::encodeName(folder + u'/' + name);
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::getuid())
            continue;
        // A process of another user answers EPERM: it lives.
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        ::unlink(path.constData());
    }
}
