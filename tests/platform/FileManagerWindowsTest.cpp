// The open file-manager windows' folders, read from a stand-in file manager on a private message bus.
#include "platform/FileManagerWindows.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using TLocations = QMap<QString, QStringList>;

// Publishes its windows' locations as the file managers do.
class TFakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
    Q_PROPERTY(TLocations OpenWindowsWithLocations READ OpenWindowsWithLocations)
public:
    // The getter runs on the Service thread when a property read arrives over the bus, so
    // Locations has to be filled before the object is registered there.
    TLocations OpenWindowsWithLocations() const { return Locations; }
    TLocations Locations;
};

class FileManagerWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt D-Bus can't marshal a map of string lists until its type is registered, so this comes
        // before the property is read.
        qDBusRegisterMetaType<TLocations>();
        // With --nofork the daemon stays the direct child that TearDown kills, and --print-address
        // makes it write its address to the output read below.
        Daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
        if (!Daemon.waitForStarted(5000))
            GTEST_SKIP() << "no dbus-daemon";
        ASSERT_TRUE(Daemon.waitForReadyRead(5000));
        // The line ends with a newline, which would spoil the address if it were kept.
        Address = QString::fromUtf8(Daemon.readLine()).trimmed();
        ASSERT_FALSE(Address.isEmpty());
        // The stand-in answers on a thread of its own while the test waits for the answer.
        Service.start();
        Manager.moveToThread(&Service);
    }
    void TearDown() override {
        // The thread must have ended before Manager and Service are destroyed. TearDown also runs
        // after a skipped SetUp, when the thread was never started and both calls return at once.
        Service.quit();
        Service.wait();
        // Qt keeps connections by name, so one left open would be handed to the next caller asking
        // for that name.
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        Daemon.kill();
        Daemon.waitForFinished();
    }
    QDBusConnection Connect(const QString& Name) const { return QDBusConnection::connectToBus(Address, Name); }

    QProcess Daemon;
    QString Address;
    QThread Service;
    TFakeFileManager Manager;
};

TEST_F(FileManagerWindows, TheLocalFoldersOfEveryWindowAreListedAndNothingWithoutAFileManager) {
    const QDBusConnection Client = Connect(QStringLiteral("client"));
    ASSERT_TRUE(Client.isConnected());
    // Asked before the service name is registered, so this covers the bus without an owner for it.
    EXPECT_TRUE(OpenFileManagerFolders(Client).empty()) << "no file manager on the bus";

    // Three locations give two results: the sftp one is not local and drops out, while the
    // percent-encoded bytes of the first decode to 文書.
    Manager.Locations = {{QStringLiteral("window-1"), {QStringLiteral("file:///home/user/%E6%96%87%E6%9B%B8"),
                                                       QStringLiteral("sftp://host/remote")}},
                         {QStringLiteral("window-2"), {QStringLiteral("file:///tmp")}}};
    QDBusConnection Bus = Connect(QStringLiteral("file-manager"));
    // The object is registered before the service name, so a client that sees the name already
    // finds the object behind it.
    ASSERT_TRUE(Bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &Manager,
                                   QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(Bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    const std::vector<TFileManagerFolder> Shown = OpenFileManagerFolders(Client);
    ASSERT_EQ(Shown.size(), 2u);
    // The fixed positions hold because QMap keeps its keys sorted, which puts window-1 before
    // window-2.
    EXPECT_EQ(Shown[0].Folder, QStringLiteral("/home/user/文書"));
    EXPECT_EQ(Shown[0].Window, QStringLiteral("window-1"));
    EXPECT_EQ(Shown[1].Folder, QStringLiteral("/tmp"));
    EXPECT_EQ(Shown[1].Window, QStringLiteral("window-2"));
}

} // namespace

#include "FileManagerWindowsTest.moc"
