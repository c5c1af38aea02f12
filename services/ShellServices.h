#pragma once
// Handing files and folders to the desktop: opening a file with its associated program, a folder in
// the file manager (on threads of their own, OpenerThreads.h), the desktop's special folders, its
// file search, the program folder's helpers, and the list of mounted file systems standing in for the
// drives. Everything goes through the desktop's opener with an argument list, never through a shell
// command line.
#include "base/system/DriveTypes.h"
#include "services/OpenerThreads.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The special folders: 1 the desktop, 2 the computer (the home folder stands for it), 3 the network,
// 4 the documents folder. Any other kind opens nothing.
QString ShellFolderPath(int Kind);
// Opens a special folder in the file manager; a missing desktop or documents folder is reported.
void OpenShellFolder(int Kind, const TOpenErrorHandler& OnError = {}, QObject* Owner = nullptr);
// Opens the file as OpenFileInThread does (in its own folder, with the program the desktop gives
// it); a file or program that cannot be opened is said in a box.
void RunProgram(const QString& Path);
// The window at the end of the owner chain of the window that holds Window (a dialog's owner, its
// owner's owner ...); null for null.
QWidget* GetTopOwnerWindow(QWidget* Window);

// Opens the desktop's file search in the folder: the first search program of the desktop that is
// installed, else the folder in the file manager (whose own search serves). Always true.
bool OpenShellSearch(const QString& Folder);

// What opens a URL on the desktop: "xdg-open" with the path (or the URL) as its one argument, a file's
// folder as working folder; false when it cannot start or says at once that it cannot hand the URL
// on (no program for the type, the program missing). Called from the opener threads, which it holds
// for a moment while it waits for that; replaceable for tests.
extern std::function<bool(const QUrl& Url)> DesktopUrlOpener;
// What the desktop's opener said when the last hand-over from this thread failed; empty when it
// said nothing.
QString LastDesktopOpenerComplaint();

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

