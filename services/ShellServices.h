#pragma once
// Handing files and folders to the desktop: opening a file with its associated program, a folder in
// the file manager, and the list of mounted file systems standing in for the drives. Everything goes
// through the desktop's URL handler with a file URL, never through a shell command line.
#include "DriveTypes.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// Receives the path that could not be opened; none: the standard error message.
using TOpenErrorHandler = std::function<void(const QString& Path)>;

// Opens the file with its associated program when it exists; otherwise OnError, or an error box
// with the path and "ファイルが存在しません。". Nothing for an empty path. The desktop's opener starts
// detached, so a slow one never holds the window.
void OpenFileInThread(const QString& Path, const TOpenErrorHandler& OnError = {});
// Opens the folder in the file manager when it exists or CheckExists is off; otherwise OnError, or an
// error box with the path and "フォルダが存在しません。".
void OpenFolderInThread(const QString& Path, bool CheckExists, const TOpenErrorHandler& OnError = {});

// Opens the desktop's file search in the folder: the first search program of the desktop that is
// installed, else the folder in the file manager (whose own search serves). Always true.
bool OpenShellSearch(const QString& Folder);

// What opens a URL on the desktop; replaceable for tests.
extern std::function<bool(const QUrl& Url)> DesktopUrlOpener;

// One mounted file system in place of a drive.
struct TDriveEntry {
    QString Root;        // its mount point
    QString DisplayName; // its label, or its mount point
    TDriveType Type = dtUnknown;
};
// The mounted file systems that hold files, in mount order.
QList<TDriveEntry> GetDriveList();
// For a CD or removable medium: its name, "ドライブ (" and its mount point and ")"; for any other
// the display name.
QString GetDriveDisplayName(const TDriveEntry& Drive);

