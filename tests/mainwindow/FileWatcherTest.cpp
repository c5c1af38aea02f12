// The file-change watcher on a fake clock, its start and stop by the setting, the change check, and
// the opener's argument list.
#include "mainwindow/CheckFileAge.h"
#include "settings/FileAgeWatcher.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "mainwindow/OpenFileOtherProcess.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

// A window that counts the ticks it is sent.
struct TTickTarget {
    std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
    // Shared with the handler, so the count can still be read after the window has been destroyed.
    std::shared_ptr<int> Ticks = std::make_shared<int>(0);
    TTickTarget() {
        TMessageHandlers::Of(Window.get()).Set(WM_FILEAGETICK, [Count = Ticks](TMessage&) -> LRESULT {
            ++*Count;
            return 1;
        });
    }
};

// A clock that the watcher's sleeps move on, never past Limit; at the limit a sleep only yields.
struct TFakeTime {
    // The watcher's thread moves the clock while the test reads it and raises Limit from its own
    // thread, hence the atomics.
    std::atomic<qint64> Now{0};
    std::atomic<qint64> Limit{0};
    std::atomic<int> Sleeps{0};
    TCheckFileAge::TClock Clock() {
        return [this] { return Now.load(); };
    }
    TCheckFileAge::TSleep Sleep() {
        return [this](int Ms) {
            // A sleep is taken whole or not at all: at 28000 with a limit of 28000, a 2000 ms
            // sleep leaves Now and Sleeps alone. The short real sleep keeps the watcher's loop
            // from spinning meanwhile.
            if (Now + Ms <= Limit) {
                Now += Ms;
                ++Sleeps;
            } else {
                QThread::msleep(2);
            }
        };
    }
};

// Returns void because ASSERT_TRUE needs it. A failure leaves only this helper; the calling test
// goes on.
void WriteFile(const QString& Name, const QByteArray& Bytes) {
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Bytes);
}

} // namespace

TEST(FileWatcher, FirstTickComesAfterThirtySecondsInTwoSecondSleeps) {
    TTickTarget Target;
    TFakeTime Time;
    // One sleep short of the tick: 14 sleeps of 2000 ms make 28000.
    Time.Limit = 28000;
    TCheckFileAge Watcher(Target.Window.get(), Time.Clock(), Time.Sleep());
    EXPECT_EQ(Watcher.priority(), QThread::IdlePriority);
    ASSERT_TRUE(PumpUntil([&] { return Time.Now == 28000; }));
    // Events are pumped for a while so that a tick sent too early would be delivered and counted.
    PumpFor(200);
    EXPECT_EQ(*Target.Ticks, 0) << "no tick before 30 s";

    Time.Limit = 30000;
    ASSERT_TRUE(PumpUntil([&] { return *Target.Ticks == 1; }));
    EXPECT_EQ(Time.Now, 30000);
    // 15 sleeps of 2000 ms make the 30000 at which the tick came.
    EXPECT_EQ(Time.Sleeps, 15);

    Time.Limit = 60000;
    ASSERT_TRUE(PumpUntil([&] { return *Target.Ticks == 2; }));
    EXPECT_EQ(Time.Now, 60000);

    QElapsedTimer Stopping;
    Stopping.start();
    Watcher.Stop();
    EXPECT_TRUE(Watcher.isFinished());
    EXPECT_LT(Stopping.elapsed(), 2000);
}

TEST(FileWatcher, StopWithRealSleepsEndsWithinAboutOneSleep) {
    TTickTarget Target;
    TCheckFileAge Watcher(Target.Window.get());
    // Gives the thread time to enter a real sleep, so that Stop meets it there.
    QThread::msleep(50);
    QElapsedTimer Stopping;
    Stopping.start();
    Watcher.Stop();
    EXPECT_TRUE(Watcher.isFinished());
    EXPECT_LT(Stopping.elapsed(), 5000) << "stopping waits for one sleep, not for the tick";
    EXPECT_EQ(*Target.Ticks, 0);
}

TEST(FileWatcher, EndsByItselfWhenTheFormGoesAndTicksNothing) {
    TTickTarget Target;
    TFakeTime Time;
    Time.Limit = 10000;
    TCheckFileAge Watcher(Target.Window.get(), Time.Clock(), Time.Sleep());
    ASSERT_TRUE(PumpUntil([&] { return Time.Now == 10000; }));
    const auto Ticks = Target.Ticks;
    // The window goes while the clock is held at 10000. Only then is the limit raised, far enough
    // for three ticks if the watcher went on.
    Target.Window.reset();
    Time.Limit = 100000;
    EXPECT_TRUE(Watcher.wait(5000));
    // wait() handles no events, so anything already posted is delivered here before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(*Ticks, 0);
}

TEST(FileWatcher, TheSettingStartsItAndTheStopFreesIt) {
    TTickTarget Target;
    const bool Saved = Prefs.FWatch;
    int Made = 0;
    TCheckFileAge* First = nullptr;
    // The factory captures locals by reference, so it is cleared before the test ends. First only
    // observes; the returned pointer owns the watcher.
    CreateFileAgeWatcher = [&] {
        ++Made;
        auto Watcher = std::make_unique<TCheckFileAge>(Target.Window.get());
        First = Watcher.get();
        return Watcher;
    };
    Prefs.FWatch = false;
    StartFileAgeWatcher();
    EXPECT_FALSE(FileAgeWatcherRunning());

    Prefs.FWatch = true;
    StartFileAgeWatcher();
    ASSERT_TRUE(FileAgeWatcherRunning());
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->isRunning());
    StartFileAgeWatcher();
    EXPECT_EQ(Made, 1) << "one watcher at a time";

    StopFileAgeWatcher();
    EXPECT_FALSE(FileAgeWatcherRunning());
    CreateFileAgeWatcher = nullptr;
    Prefs.FWatch = Saved;
}

TEST(OpenFileOtherProcess, PathsWithBlanksArriveWholeInTheDocumentsFolder) {
    QTemporaryDir Dir;
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("my tools")));
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("my docs")));
    const QString Program = Dir.filePath(QStringLiteral("my tools/show args.sh"));
    const QString Report = Dir.filePath(QStringLiteral("report.txt"));
    // Blanks, quotes and a semicolon would break the name apart if it passed through a shell
    // unquoted.
    const QString Document = Dir.filePath(QStringLiteral("my docs/a \"quoted\" name; echo x.txt"));
    // The script writes its folder, argument count and first argument to a side file and then
    // renames it, so the report is complete once it exists. arg() replaces each %1 and leaves the
    // %s of printf alone.
    WriteFile(Program, QStringLiteral("#!/bin/sh\nprintf '%s\\n%s\\n%s\\n' \"$PWD\" \"$#\" \"$1\" > '%1.tmp'\n"
                                      "mv '%1.tmp' '%1'\n")
                           .arg(Report)
                           .toUtf8());
    QFile(Program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    auto* Opener = new TOpenFileOtherProcess(Program, Document);
    // Becomes null when the opener is deleted, which is how the last check sees that it freed
    // itself.
    QPointer<TOpenFileOtherProcess> Watch(Opener);
    Opener->start();
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(Report); }));
    QFile File(Report);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QStringList Lines = QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(Lines.size(), 3);
    // The canonical path is used because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(Lines[0], QDir(Dir.filePath(QStringLiteral("my docs"))).canonicalPath());
    EXPECT_EQ(Lines[1], QStringLiteral("1"));
    EXPECT_EQ(Lines[2], Document);
    EXPECT_TRUE(PumpUntil([&] { return Watch.isNull(); })) << "the opener frees itself";
}
