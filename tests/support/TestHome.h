#pragma once
// A home of a test program's own: HOME and the XDG configuration, data, cache, state and runtime
// folders pointed into one temporary folder, so that no test can read or write a user's files or
// settings, whatever it forgets to point elsewhere. Called before the application is made.
#include <QDir>
#include <QFile>
#include <QString>

inline void UseTestHome(const QString& Home) {
    qputenv("HOME", QFile::encodeName(Home));
    const struct {
        const char* Variable;
        const char* Folder;
    } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                   {"XDG_DATA_HOME", ".local/share"},
                   {"XDG_CACHE_HOME", ".cache"},
                   {"XDG_STATE_HOME", ".local/state"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& folder : folders) {
        const QString path = Home + u'/' + QString::fromLatin1(folder.Folder);
        QDir().mkpath(path);
        qputenv(folder.Variable, QFile::encodeName(path));
    }
    // The runtime folder must be the user's alone.
    QFile::setPermissions(Home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No session bus: nothing a test does reaches the user's desktop services, such as the input method.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName(QStringLiteral("unix:path=") + Home + QStringLiteral("/runtime/no-bus")));
}
