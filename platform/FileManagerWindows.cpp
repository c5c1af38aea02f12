/*
 * Asks the running file manager over D-Bus for the locations its windows show and flattens them
 * into one list of local folders. The connection, the reply and the reply's type are tested in
 * turn, and the first that fails ends with the empty list, so a caller cannot tell a failure from
 * no open windows. The property call blocks the calling thread for at most kAnswerMilliseconds.
 */
#include "platform/FileManagerWindows.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>
#include <QStringList>
#include <QUrl>

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");
// A file manager that does not answer within this time is passed over.
constexpr int kAnswerMilliseconds = 1000;

} // namespace

std::vector<TFileManagerFolder> OpenFileManagerFolders(const QDBusConnection& Bus) {
    std::vector<TFileManagerFolder> Found;
    // Asking an unregistered name would have the bus start a file manager.
    if (!Bus.isConnected() || !Bus.interface() || !Bus.interface()->isServiceRegistered(kService))
        return Found;
    QDBusMessage Call =
        QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    Call << kService << QStringLiteral("OpenWindowsWithLocations");
    // The file manager may quit after the check above; this keeps the call itself from starting it
    // again.
    Call.setAutoStartService(false);
    const QDBusMessage Reply = Bus.call(Call, QDBus::Block, kAnswerMilliseconds);
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty())
        return Found;
    const QVariant Value = qvariant_cast<QDBusVariant>(Reply.arguments().constFirst()).variant();
    if (!Value.canConvert<QDBusArgument>())
        return Found;
    const auto Argument = Value.value<QDBusArgument>();
    // The extraction below trusts the layout, so only a map from string to string list may reach
    // it.
    if (Argument.currentSignature() != QLatin1String("a{sas}"))
        return Found;
    QMap<QString, QStringList> Windows;
    Argument >> Windows;
    for (auto Window = Windows.cbegin(); Window != Windows.cend(); ++Window)
        for (const QString& Location : Window.value())
            if (const QUrl Url(Location); Url.isLocalFile())
                Found.push_back({Url.toLocalFile(), Window.key()});
    return Found;
}
