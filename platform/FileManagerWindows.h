#pragma once
// The folders shown in the desktop's file-manager windows, as the file managers that follow the
// freedesktop FileManager1 interface publish them on the session bus (the property
// OpenWindowsWithLocations). Nothing is started to answer: without a session bus, or without such a
// file manager running, the list is empty.
#include <QDBusConnection>
#include <QString>

#include <vector>

struct TFileManagerFolder {
    QString Folder; // a local folder
    QString Window; // the file manager's name of the window that shows it
};

// Every local folder shown, window by window in the order the file manager gives them.
std::vector<TFileManagerFolder> OpenFileManagerFolders(const QDBusConnection& Bus = QDBusConnection::sessionBus());
