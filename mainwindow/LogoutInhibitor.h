#pragma once
// While any document has unsaved changes, the editor asks the desktop, through its portal
// (org.freedesktop.portal.Inhibit, logout), not to end the session unasked: the desktop's own
// end-of-session screen then names the editor and why. The request goes as soon as nothing is unsaved.
// Where no portal answers, nothing is held (the end of the session by a signal still keeps the text).
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class TLogoutInhibitor : public QObject {
public:
    // Asks the portal on the session's bus, joined the first time a document is unsaved: a start, and
    // a session that never leaves one unsaved, never wait for the bus.
    explicit TLogoutInhibitor(QObject* Parent = nullptr);
    // Asks the portal on Bus.
    explicit TLogoutInhibitor(QDBusConnection Bus, QObject* Parent = nullptr);
    ~TLogoutInhibitor() override;

    // Follows the unsaved documents of the window family, looked at every second.
    void FollowDocuments();
    // Holds the session for the documents named (in their tabs' order), or lets it go when none.
    void Update(const QStringList& UnsavedNames);
    // The reason the desktop shows: the documents by name, at most five of them.
    static QString ReasonText(const QStringList& UnsavedNames);

    // The portal's request that holds the session now; empty when none is held.
    const QString& Handle() const { return FHandle; }

private:
    void Release();
    void CloseRequest(const QString& Handle);
    QDBusConnection& Bus();

    std::optional<QDBusConnection> FBus; // none until the session's is first needed
    QTimer FWatch;
    QString FReason; // of the request held or asked for
    QString FHandle;
};
