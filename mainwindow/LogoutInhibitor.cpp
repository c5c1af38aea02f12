/*
 * Keeps one portal request open while documents are unsaved. A timer gathers their names and
 * passes them to Update, which compares the resulting text with FReason and calls the portal only
 * on a change. The answer comes later and puts its handle into FHandle, so FReason tells what is
 * wanted and FHandle what is held. Release closes the held request.
 */
#include "mainwindow/LogoutInhibitor.h"

#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <utility>

namespace {

constexpr int kWatchMs = 1000;
constexpr qsizetype kNamedDocuments = 5;
constexpr unsigned kInhibitLogout = 1;
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

} // namespace

// The other constructor sets up the timer; with FBus filled here, Bus() does not join the
// session's bus.
TLogoutInhibitor::TLogoutInhibitor(QDBusConnection Bus, QObject* Parent) : TLogoutInhibitor(Parent) {
    FBus = std::move(Bus);
}

TLogoutInhibitor::TLogoutInhibitor(QObject* Parent) : QObject(Parent) {
    FWatch.setInterval(kWatchMs);
    connect(&FWatch, &QTimer::timeout, this, [this] {
        QStringList Names;
        for (const TMorvaEditorSP* Editor : ModifiedDocuments())
            Names.append(GetDocumentFileName(Editor));
        Update(Names);
    });
}

TLogoutInhibitor::~TLogoutInhibitor() { Release(); }

void TLogoutInhibitor::FollowDocuments() { FWatch.start(); }

QString TLogoutInhibitor::ReasonText(const QStringList& UnsavedNames) {
    // Seven names give the first five joined, then " ほか2件" for the other two.
    QString Text = QStringLiteral("保存されていない文書があります: ") + UnsavedNames.mid(0, kNamedDocuments).join(QStringLiteral("、"));
    if (UnsavedNames.size() > kNamedDocuments)
        Text += QStringLiteral(" ほか%1件").arg(UnsavedNames.size() - kNamedDocuments);
    return Text;
}

void TLogoutInhibitor::Update(const QStringList& UnsavedNames) {
    const QString Reason = UnsavedNames.isEmpty() ? QString() : ReasonText(UnsavedNames);
    // Most ticks end here without a call. At the start FReason is empty, so no unsaved names means
    // that the bus is not even joined. A request that failed is not repeated until the text
    // changes.
    if (Reason == FReason)
        return;
    // Set before the call, since the answer compares its own captured reason with this one.
    FReason = Reason;
    if (Reason.isEmpty()) {
        Release();
        return;
    }
    // A new reason: the new request is asked for, and the old one goes once it holds.
    QDBusMessage Call = QDBusMessage::createMethodCall(kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    Call << QString() << kInhibitLogout << QVariantMap{{QStringLiteral("reason"), Reason}};
    auto* Watcher = new QDBusPendingCallWatcher(Bus().asyncCall(Call), this);
    connect(Watcher, &QDBusPendingCallWatcher::finished, this, [this, Reason](QDBusPendingCallWatcher* Answer) {
        Answer->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> Reply = *Answer;
        // After an error FHandle is unchanged, so an older request stays held.
        if (Reply.isError())
            return;
        // An answer overtaken by a newer reason, or by the documents being saved, holds nothing.
        if (Reason != FReason) {
            CloseRequest(Reply.value().path());
            return;
        }
        // The new handle is stored and the former one closed in one step; for a first request the
        // former is empty and CloseRequest does nothing.
        CloseRequest(std::exchange(FHandle, Reply.value().path()));
    });
}

QDBusConnection& TLogoutInhibitor::Bus() {
    if (!FBus)
        FBus = QDBusConnection::sessionBus();
    return *FBus;
}

// FHandle is emptied as it is read, so a second Release closes nothing twice.
void TLogoutInhibitor::Release() { CloseRequest(std::exchange(FHandle, QString())); }

void TLogoutInhibitor::CloseRequest(const QString& Handle) {
    if (Handle.isEmpty())
        return;
    Bus().asyncCall(QDBusMessage::createMethodCall(
        kPortal, Handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
}
