// Handing files and folders to the desktop on threads of their own: what reaches the desktop's
// opener, what is reported (on the user-interface thread, and only while its owner lives), the
// special folders and the owner chain of windows.
#include "tests/support/OpenerSettling.h"
#include "services/ShellServices.h"
#include "base/system/SpecialFolders.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts a recorder in the place of the global desktop opener, so that no program is started and the
// test chooses through Starts whether the opener claims success. The recorder and the error
// handler from Collect each note which thread they ran on, which lets the tests check both ends of
// the way from the opener's thread back to the user interface.
class ShellServices : public testing::Test {
protected:
    void SetUp() override {
        FSavedOpener = DesktopUrlOpener;
        DesktopUrlOpener = [this](const QUrl& Url) {
            // Openers run on threads of their own and may overlap, so the lock keeps the list
            // whole. The tests read Opened only after SettleOpeners has returned.
            const QMutexLocker Lock(&FGuard);
            Opened << Url;
            OffTheWindowThread = QThread::currentThread() != QCoreApplication::instance()->thread();
            return Starts;
        };
    }
    void TearDown() override {
        // The recorder uses this fixture, so the opener threads must be done before the fixture
        // goes and the old opener returns.
        EXPECT_TRUE(SettleOpeners());
        DesktopUrlOpener = FSavedOpener;
    }
    TOpenErrorHandler Collect() {
        return [this](const QString& Message) {
            Reported << Message;
            OnTheWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
    }

    QTemporaryDir Dir{QStringLiteral("/tmp/qshell-XXXXXX")};
    QList<QUrl> Opened;
    QStringList Reported;
    bool Starts = true, OffTheWindowThread = false, OnTheWindowThread = false;

private:
    QMutex FGuard;
    std::function<bool(const QUrl&)> FSavedOpener;
};

TEST_F(ShellServices, OpenersHandOverOrSayWhyFromTheirOwnThread) {
    const QString File = Dir.filePath(QStringLiteral("a.txt"));
    // The file has to exist, because OpenFileInThread reports a missing one without calling the
    // opener.
    QFile Written(File);
    ASSERT_TRUE(Written.open(QIODevice::WriteOnly));
    Written.close();
    const QString Missing = Dir.filePath(QStringLiteral("gone"));
    // In each case Starts is the opener's answer, Opened lists the URLs that must reach it and
    // Reported is the whole message, empty for none. A missing file is reported and never reaches
    // the opener; a refused start reaches it and is reported too; an empty file name does neither.
    struct Case {
        std::function<void(const TOpenErrorHandler&)> Start;
        bool Starts;
        QList<QUrl> Opened;
        QString Reported;
    } const Cases[] = {
        {[&](auto& OnError) { OpenFileInThread(File, OnError); }, true, {QUrl::fromLocalFile(File)}, {}},
        {[&](auto& OnError) { OpenFileInThread(Missing, OnError); }, true, {}, Missing + "\r\nファイルが存在しません。"},
        {[&](auto& OnError) { OpenFileInThread(File, OnError); }, false, {QUrl::fromLocalFile(File)},
         File + "\r\nファイルを開くプログラムを起動できませんでした。"},
        {[&](auto& OnError) { OpenFolderInThread(Dir.path(), true, OnError); }, true, {QUrl::fromLocalFile(Dir.path())}, {}},
        {[&](auto& OnError) { OpenFolderInThread(Missing, true, OnError); }, true, {}, Missing + "\r\nフォルダが存在しません。"},
        // Without the check the folder goes to the file manager anyway.
        {[&](auto& OnError) { OpenFolderInThread(Missing, false, OnError); }, true, {QUrl::fromLocalFile(Missing)}, {}},
        {[&](auto& OnError) { OpenFolderInThread(Dir.path(), false, OnError); }, false, {QUrl::fromLocalFile(Dir.path())},
         Dir.path() + "\r\nフォルダを開くプログラムを起動できませんでした。"},
        {[&](auto& OnError) { OpenFileInThread(QString(), OnError); }, true, {}, {}},
    };
    int Number = 0;
    for (const Case& C : Cases) {
        Opened.clear();
        Reported.clear();
        OnTheWindowThread = OffTheWindowThread = false;
        // Set before the call, because the recorder reads it from the opener's thread.
        Starts = C.Starts;
        C.Start(Collect());
        ASSERT_TRUE(SettleOpeners());
        EXPECT_EQ(Opened, C.Opened) << Number;
        EXPECT_EQ(Reported, C.Reported.isEmpty() ? QStringList() : QStringList{C.Reported}) << Number;
        // Both flags were cleared before the call, so each is true only if its callback ran, and
        // ran on the right thread. For the missing file the first stays false and the second
        // becomes true.
        EXPECT_EQ(OffTheWindowThread, !C.Opened.isEmpty()) << Number;
        EXPECT_EQ(OnTheWindowThread, !C.Reported.isEmpty()) << Number;
        ++Number;
    }
}

// An error that arrives after its window went is dropped, not handed to a window that is gone.
TEST_F(ShellServices, AReportForAWindowThatWentIsDropped) {
    auto Owner = std::make_unique<QObject>();
    OpenFileInThread(Dir.filePath(QStringLiteral("gone")), Collect(), Owner.get());
    ASSERT_TRUE(WaitForOpenerThreads());
    // The owner goes after the opener thread has finished but before processEvents, which would
    // deliver a report still waiting in the queue.
    Owner.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Reported.isEmpty());
}

// Number 3 reaches the opener as a network address, while 5 and 0 open nothing and report nothing.
// Numbers 1 and 4 are checked by their paths alone.
TEST_F(ShellServices, SpecialFoldersOpenWithoutALookForTheNetwork) {
    OpenShellFolder(3, Collect());
    ASSERT_TRUE(SettleOpeners());
    EXPECT_EQ(Opened, QList<QUrl>{QUrl(QStringLiteral("network:///"))});
    Opened.clear();
    OpenShellFolder(5, Collect());
    OpenShellFolder(0, Collect());
    ASSERT_TRUE(SettleOpeners());
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Reported.isEmpty());
    EXPECT_EQ(ShellFolderPath(1), GetSpecialFolderPathW(CSIDL_DESKTOPDIRECTORY));
    EXPECT_EQ(ShellFolderPath(4), GetSpecialFolderPathW(CSIDL_PERSONAL));
}

TEST_F(ShellServices, TheTopOwnerIsTheWindowAtTheEndOfTheOwnerChain) {
    // Each widget is the parent of the next, so the way up from Inside passes both dialogs before
    // it ends at Top. They are destroyed in reverse order, so each child is gone before its parent
    // would delete it.
    QWidget Top;
    QDialog Owned(&Top);
    QDialog OwnedByOwned(&Owned);
    QWidget Inside(&OwnedByOwned);
    EXPECT_EQ(GetTopOwnerWindow(&Inside), &Top);
    EXPECT_EQ(GetTopOwnerWindow(&Owned), &Top);
    EXPECT_EQ(GetTopOwnerWindow(&Top), &Top);
    EXPECT_EQ(GetTopOwnerWindow(nullptr), nullptr);
}

} // namespace
