#include "ShellServices.h"

#include "MessageBoxes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStandardPaths>
#include <QProcess>

std::function<bool(const QUrl& Url)> DesktopUrlOpener = [](const QUrl& Url) { return QDesktopServices::openUrl(Url); };

namespace {

void ReportMissing(const QString& Path, const TOpenErrorHandler& OnError, const QString& What) {
    if (OnError)
        OnError(Path);
    else
        ShowErrorAbort(nullptr, Path + QStringLiteral("\r\n") + What);
}

} // namespace

void OpenFileInThread(const QString& Path, const TOpenErrorHandler& OnError) {
    if (Path.isEmpty())
        return;
    if (QFileInfo(Path).isFile())
        DesktopUrlOpener(QUrl::fromLocalFile(Path));
    else
        ReportMissing(Path, OnError, QStringLiteral("ファイルが存在しません。"));
}

void OpenFolderInThread(const QString& Path, bool CheckExists, const TOpenErrorHandler& OnError) {
    if (Path.isEmpty())
        return;
    if (!CheckExists || QFileInfo(Path).isDir())
        DesktopUrlOpener(QUrl::fromLocalFile(Path));
    else
        ReportMissing(Path, OnError, QStringLiteral("フォルダが存在しません。"));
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

