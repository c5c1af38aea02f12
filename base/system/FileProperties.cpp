#include "base/system/FileProperties.h"

#include <QProcess>
#include <QUrl>

namespace {

// dbus-send splits array items at commas, so a comma in the name is written percent-encoded.
QString FileUrlForDBusArray(const QString& Path) {
    return QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded).replace(u',', QStringLiteral("%2C"));
}

} // namespace

void ShowFilePropertiesW(QWidget*, const QString& Path) {
    // The desktop's file manager interface; the file travels as one argument, never through a shell.
    QProcess::startDetached(QStringLiteral("dbus-send"),
                            {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                             QStringLiteral("--dest=org.freedesktop.FileManager1"),
                             QStringLiteral("/org/freedesktop/FileManager1"),
                             QStringLiteral("org.freedesktop.FileManager1.ShowItemProperties"),
                             QStringLiteral("array:string:") + FileUrlForDBusArray(Path),
                             QStringLiteral("string:")});
}
