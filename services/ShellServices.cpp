#include "ShellServices.h"

#include "MessageBoxes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStorageInfo>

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

