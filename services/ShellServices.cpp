/*
 * Hands files, folders and URLs to the desktop. Requests for files and folders are passed to the
 * opener threads, while the launch itself, StartOpener, blocks its caller for a moment and is
 * reached through the replaceable DesktopUrlOpener. What the opener complains about stays in a
 * per-thread string for LastDesktopOpenerComplaint. The drive list is built separately, from the
 * mounted volumes.
 */
#include "services/ShellServices.h"

#include "services/OpenerThreads.h"
#include "base/system/SpecialFolders.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QWidget>

#include <signal.h>

namespace {

// One per thread, so openers running at once do not overwrite each other's text; it has to be read
// on the thread that made the hand-over.
thread_local QString OpenerComplaint;

// How long the opener is given to say that it cannot hand a file on. A program it started for the
// file keeps running on its own; its own messages are not the opener's.
constexpr int kOpenerWaitMs = 1500;

bool StartOpener(const QString& Argument, const QString& Folder) {
    OpenerComplaint.clear();
    QTemporaryFile Said;
    QProcess Opener;
    Opener.setProgram(QStringLiteral("xdg-open"));
    Opener.setArguments({Argument});
    Opener.setWorkingDirectory(Folder);
    Opener.setStandardInputFile(QProcess::nullDevice());
    Opener.setStandardOutputFile(QProcess::nullDevice());
    // A detached process has no pipe back to this object, so its error output is collected in a
    // file.
    if (Said.open())
        Opener.setStandardErrorFile(Said.fileName());
    qint64 Pid = 0;
    if (!Opener.startDetached(&Pid))
        return false;
    QElapsedTimer Waited;
    Waited.start();
    // Signal 0 only tests whether the process exists. The wait ends when the opener exits or after
    // 1500 ms; one still running then counts as a success unless it has already complained.
    while (Waited.elapsed() < kOpenerWaitMs && ::kill(static_cast<pid_t>(Pid), 0) == 0)
        QThread::msleep(20);
    // Without the file no complaint can be read, so having started is enough.
    if (!Said.isOpen())
        return true;
    for (const QByteArray& Line : Said.readAll().split('\n'))
        if (Line.startsWith("xdg-open:"))
            OpenerComplaint += QString::fromLocal8Bit(Line.trimmed()) + QStringLiteral("\r\n");
    OpenerComplaint = OpenerComplaint.trimmed();
    return OpenerComplaint.isEmpty();
}

} // namespace

std::function<bool(const QUrl& Url)> DesktopUrlOpener = [](const QUrl& Url) {
    if (!Url.isLocalFile())
        return StartOpener(Url.toString(), QString());
    const QFileInfo Target(Url.toLocalFile());
    return StartOpener(Target.filePath(), Target.isFile() ? Target.absolutePath() : QString());
};

QString LastDesktopOpenerComplaint() { return OpenerComplaint; }

QString ShellFolderPath(int Kind) {
    switch (Kind) {
    case 1: return GetSpecialFolderPathW(CSIDL_DESKTOPDIRECTORY);
    case 2: return GetSpecialFolderPathW(CSIDL_PROFILE);
    case 3: return QStringLiteral("network:///");
    case 4: return GetSpecialFolderPathW(CSIDL_PERSONAL);
    // OpenFolderInThread does nothing for an empty path, so an unknown kind opens nothing.
    default: return {};
    }
}

void OpenShellFolder(int Kind, const TOpenErrorHandler& OnError, QObject* Owner) {
    // The network is a location of the desktop, not a folder that could be looked for.
    OpenFolderInThread(ShellFolderPath(Kind), Kind != 3, OnError, Owner);
}

void RunProgram(const QString& Path) { OpenFileInThread(Path); }

QWidget* GetTopOwnerWindow(QWidget* Window) {
    QWidget* Top = Window ? Window->window() : nullptr;
    // The parent of a top-level window is its owner, so each round climbs from a window to the one
    // that holds its owner.
    while (Top && Top->parentWidget())
        Top = Top->parentWidget()->window();
    return Top;
}

bool OpenShellSearch(const QString& Folder) {
    // Each program with the argument that names the folder to search in.
    static const std::pair<const char*, const char*> kSearchPrograms[] = {
        {"catfish", "--path="}, {"kfind", ""}, {"gnome-search-tool", "--path="}, {"mate-search-tool", "--path="}};
    for (const auto& [Program, Option] : kSearchPrograms) {
        const QString Found = QStandardPaths::findExecutable(QString::fromLatin1(Program));
        // For "/home/a" kfind gets the bare folder and the others "--path=/home/a", as one
        // argument. A program that is found but does not start leaves the turn to the next.
        if (!Found.isEmpty() && QProcess::startDetached(Found, {QString::fromLatin1(Option) + Folder}, Folder))
            return true;
    }
    OpenFolderInThread(Folder, false);
    return true;
}

QList<TDriveEntry> GetDriveList() {
    QList<TDriveEntry> Drives;
    for (const QStorageInfo& Volume : QStorageInfo::mountedVolumes()) {
        if (!Volume.isValid() || !Volume.isReady())
            continue;
        const QString Root = Volume.rootPath();
        Drives.append({Root, Volume.displayName(), GetDriveTypeW(Root)});
    }
    return Drives;
}

QString GetDriveDisplayName(const TDriveEntry& Drive) {
    if (Drive.Type != dtCdRom && Drive.Type != dtRemovable)
        return Drive.DisplayName;
    // A volume without a label shows its mount point, so the last part of the path serves as the
    // name: "/media/cd" gives "cdドライブ (/media/cd)".
    const QString Name = Drive.DisplayName == Drive.Root ? QFileInfo(Drive.Root).fileName() : Drive.DisplayName;
    return Name + QStringLiteral("ドライブ (") + Drive.Root + QLatin1Char(')');
}

