// While documents are unsaved the editor holds the end of the session through the desktop's portal,
// naming them, and lets it go once they are saved. The portal here is a stand-in on a bus of the
// test's own.
#include "tests/mainwindow/MainWindowFixture.h"

#include "editor/MorvaEditorSP.h"
#include "mainwindow/LogoutInhibitor.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QProcess>
#include <QVariantMap>

namespace {

// One inhibition: its request object, which the caller closes to end it.
class TFakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    // The list is held by reference, so the requests of one portal append their paths to the same
    // list, in the order in which they are closed.
    explicit TFakeRequest(QStringList& Closed, QString Path) : FClosed(Closed), FPath(std::move(Path)) {}
public slots:
    void Close() { FClosed.append(FPath); }

private:
    QStringList& FClosed;
    QString FPath;
};

// Answers the Inhibit call as the desktop's portal would and records what it was asked. Calls and
// Closed are public so that the test can compare the requests made with the requests ended.
class TFakeInhibitPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public:
    // A QDBusConnection is a handle to a shared connection, so the copy registers request objects
    // on the same bus connection that exports the portal itself.
    explicit TFakeInhibitPortal(QDBusConnection Bus) : FBus(std::move(Bus)) {}

    struct TCall {
        uint Flags;
        QString Reason;
        QString Handle;
    };
    QList<TCall> Calls;
    QStringList Closed;

public slots:
    // QtDBus derives the method's D-Bus signature from these parameter types, so they have to
    // match what the caller sends: a string, an unsigned int and a map of variants. The string is
    // accepted but not recorded.
    QDBusObjectPath Inhibit(const QString&, uint Flags, const QVariantMap& Options) {
        // The number is the count of calls recorded so far, so the first request ends in t0 and
        // the second in t1. Distinct paths matter because two objects cannot be registered under
        // one path.
        const QString Handle = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t%1").arg(Calls.size());
        auto* Request = new TFakeRequest(Closed, Handle);
        Request->setParent(this);
        // The request is on the bus before the handle is returned, so a caller can close it as
        // soon as the reply arrives.
        FBus.registerObject(Handle, Request, QDBusConnection::ExportAllSlots);
        Calls.append({Flags, Options.value(QStringLiteral("reason")).toString(), Handle});
        return QDBusObjectPath(Handle);
    }

private:
    QDBusConnection FBus;
};

// Runs a private dbus-daemon for each test, so neither the portal nor the editor touches the
// user's session bus.
class LogoutInhibitor : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The daemon prints its address on standard output, where QProcess can read it. Without
        // forking it stays the child process that TearDown terminates.
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(Daemon.waitForStarted(10000)) << "dbus-daemon did not start";
        ASSERT_TRUE(Daemon.waitForReadyRead(10000));
        // The line read still ends in its newline, which would spoil the address; an empty result
        // means the daemon printed nothing usable.
        Address = QString::fromLatin1(Daemon.readLine()).trimmed();
        ASSERT_FALSE(Address.isEmpty());
    }
    void TearDown() override {
        // QtDBus keeps connections by name, and a later connectToBus with the same name would
        // return the old one. Both names are therefore released before the daemon stops.
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("editor"));
        Daemon.terminate();
        Daemon.waitForFinished(10000);
        MainWindowTest::TearDown();
    }

    QProcess Daemon;
    QString Address;
};

// Follows one inhibitor through four states: nothing modified, one modified document, two, and
// none again. What the portal recorded is compared with the handle the inhibitor reports.
TEST_F(LogoutInhibitor, HoldsTheSessionWhileDocumentsAreUnsavedNamingThem) {
    QDBusConnection PortalBus = QDBusConnection::connectToBus(Address, QStringLiteral("portal"));
    ASSERT_TRUE(PortalBus.isConnected());
    TFakeInhibitPortal Portal(PortalBus);
    ASSERT_TRUE(PortalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &Portal,
                                         QDBusConnection::ExportAllSlots));
    // The service name is claimed last, so whoever finds it on the bus finds the object already
    // exported.
    ASSERT_TRUE(PortalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    TKestMainForm& Window = MakeForm();
    const QString File = WriteTestFile(Dir, "memo.txt", "text\r\n");
    TMorvaEditorSP* Editor = Window.NewEditor(File);
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
    TLogoutInhibitor Inhibitor(QDBusConnection::connectToBus(Address, QStringLiteral("editor")));
    Inhibitor.FollowDocuments();

    // That no call is made can be shown only by letting events run for a while and finding the
    // list still empty.
    PumpFor(1500);
    EXPECT_TRUE(Portal.Calls.isEmpty()) << "nothing unsaved, nothing held";

    Editor->SetSelText("edited ");
    // The portal's slot runs in this thread, so events must be pumped for the call to be answered.
    // Waiting for the handle rather than for the call ensures that the reply has come back too.
    ASSERT_TRUE(PumpUntil([&] { return !Inhibitor.Handle().isEmpty(); }));
    ASSERT_EQ(Portal.Calls.size(), 1);
    EXPECT_EQ(Portal.Calls[0].Flags, 1u) << "logout";
    EXPECT_EQ(Portal.Calls[0].Reason, QStringLiteral("保存されていない文書があります: memo.txt"));

    // A second unsaved document: the reason names both, and the first request goes.
    Window.NewEditor(QString())->SetSelText("new");
    // Waits for the new request and for the closing of the old one together; which of them comes
    // first is left open.
    ASSERT_TRUE(PumpUntil([&] { return Portal.Calls.size() == 2 && Portal.Closed.size() == 1; }));
    EXPECT_EQ(Portal.Calls[1].Reason, QStringLiteral("保存されていない文書があります: memo.txt、無題"));
    EXPECT_EQ(Portal.Closed[0], Portal.Calls[0].Handle);
    EXPECT_EQ(Inhibitor.Handle(), Portal.Calls[1].Handle);

    // All saved (or given up): the session is free again.
    for (TMorvaEditorSP* Each : Window.PageEditors())
        Each->Modified = false;
    // With no document modified the second request is closed as well, and the count of calls stays
    // at two: nothing new is requested merely to let go.
    ASSERT_TRUE(PumpUntil([&] { return Portal.Closed.size() == 2; }));
    EXPECT_EQ(Portal.Closed[1], Portal.Calls[1].Handle);
    EXPECT_TRUE(Inhibitor.Handle().isEmpty());
    EXPECT_EQ(Portal.Calls.size(), 2);

    // Seven names are more than the reason lists: the first five appear and the remaining 7 - 5 =
    // 2 are given as a count.
    QStringList Seven;
    for (int Number = 1; Number <= 7; ++Number)
        Seven.append(QString::number(Number));
    EXPECT_EQ(TLogoutInhibitor::ReasonText(Seven),
              QStringLiteral("保存されていない文書があります: 1、2、3、4、5 ほか2件"));
}

} // namespace

#include "LogoutInhibitorTest.moc"
