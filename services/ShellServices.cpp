#include "services/ShellServices.h"

#include "services/OpenerThreads.h"
#include "base/SystemHelpers.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QWidget>

std::function<bool(const QUrl& Url)> DesktopUrlOpener = [](const QUrl& Url) {
    if (!Url.isLocalFile())
        return QProcess::startDetached(QStringLiteral("xdg-open"), {Url.toString()});
    const QFileInfo Target(Url.toLocalFile());
    return QProcess::startDetached(QStringLiteral("xdg-open"), {Target.filePath()},
                                   Target.isFile() ? Target.absolutePath() : QString());
};

QString ShellFolderPath(int Kind) {
    switch (Kind) {
    case 1: return GetSpecialFolderPathW(CSIDL_DESKTOPDIRECTORY);
    case 2: return GetSpecialFolderPathW(CSIDL_PROFILE);
    case 3: return QStringLiteral("network:///");
    case 4: return GetSpecialFolderPathW(CSIDL_PERSONAL);
    default: return {};
    }
}

void OpenShellFolder(int Kind, const TOpenErrorHandler& OnError, QObject* Owner) {
    // The network is a location of the desktop, not a folder that could be looked for.
    OpenFolderInThread(ShellFolderPath(Kind), Kind != 3, OnError, Owner);
}

void RunProgram(const QString& Path) { new TExecExe(Path, QFileInfo(Path).absolutePath(), {}); }

QWidget* GetTopOwnerWindow(QWidget* Window) {
    QWidget* Top = Window ? Window->window() : nullptr;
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
    const QString Name = Drive.DisplayName == Drive.Root ? QFileInfo(Drive.Root).fileName() : Drive.DisplayName;
    return Name + QStringLiteral("ドライブ (") + Drive.Root + QLatin1Char(')');
}

