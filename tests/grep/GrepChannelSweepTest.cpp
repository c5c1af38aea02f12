// The hand-over sockets of grep windows that were killed are removed at the next start; nothing else
// in the runtime folder is.
#include "grep/GrepChannelSweep.h"
#include "tests/grep/GrepFixture.h"
#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// Leaves a socket named after an ended process beside entries that each miss one condition for
// removal, then runs the sweep once and checks that only the first is gone. The entries meant to
// survive lie in the user's runtime folder, so the last loop deletes them.
TEST(GrepChannelSweep, OnlyTheSocketsOfEndedGrepWindowsGo) {
    const QString folder = UserRuntimeFolder();
    ASSERT_FALSE(folder.isEmpty());
    const pid_t ended = EndedProcess();
    const QString dead = GrepToolChannelPath(ended);
    const QString ours = GrepToolChannelPath(QCoreApplication::applicationPid());
    const QString live = GrepToolChannelPath(::getppid());
    const QString editor = InstanceSocketPath(kEditorInstanceName);
    const QString notGrep = folder + QStringLiteral("/sift7-x%1.sock").arg(ended);
    // A regular file under an ended process's channel name: the name alone must not be enough for
    // removal.
    const QString plainFile = GrepToolChannelPath(EndedProcess());
    for (const QString& path : {dead, ours, live, editor, notGrep})
        LeaveSocket(path);
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString othersDead;
    // Giving an entry to another user takes root. Without it othersDead stays empty, and both
    // loops below pass over it.
    if (::geteuid() == 0) {
        othersDead = GrepToolChannelPath(EndedProcess());
        LeaveSocket(othersDead);
        ASSERT_EQ(::lchown(QFile::encodeName(othersDead).constData(), 65534, 65534), 0);
    }

    RemoveDeadGrepSockets();
    EXPECT_FALSE(QFileInfo::exists(dead));
    for (const QString& kept : {ours, live, editor, notGrep, plainFile, othersDead})
        EXPECT_TRUE(kept.isEmpty() || QFileInfo::exists(kept)) << kept.toStdString();
    for (const QString& path : {ours, live, editor, notGrep, plainFile, othersDead})
        if (!path.isEmpty())
            QFile::remove(path);
}

} // namespace
