// The launcher against a stand-in editor: what it hands over, when it starts the editor, how long it
// waits, and the launcher program itself.
#include "tests/support/DeadSocket.h"
#include "companions/LauncherArguments.h"
#include "tests/companions/LauncherFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Five characters once the escape is resolved: *?\?*. In a list it follows every name, the last
// one included, so even a list of one name ends with it.
const QString Sep = QStringLiteral("*?\\?*");

// Makes an empty file together with any missing parent folders; an existing file would be emptied.
void Touch(const QString& Path) {
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
}

// Counts what happens to one file of a folder: opens, creations, changes.
class FileTouchWatch {
public:
    FileTouchWatch(const QString& Folder, QString Name) : FName(std::move(Name)) {
        // Non-blocking, because Take reads until nothing is left; a blocking read would hang there
        // once the queue is empty.
        FHandle = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (FHandle >= 0)
            ::inotify_add_watch(FHandle, QFile::encodeName(Folder).constData(), IN_OPEN | IN_CREATE | IN_MODIFY);
    }
    ~FileTouchWatch() {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    bool Valid() const { return FHandle >= 0; }
    // The events on the file since the last call.
    int Take() {
        int Count = 0;
        // Events are read in place through a cast, hence the alignment. One read can return
        // several of them.
        alignas(inotify_event) char Buffer[4096];
        for (ssize_t Size; (Size = ::read(FHandle, Buffer, sizeof Buffer)) > 0;)
            for (char* At = Buffer; At < Buffer + Size;) {
                const auto* Event = reinterpret_cast<const inotify_event*>(At);
                // Events about the folder itself carry no name and have len 0; those about other
                // files in it are passed over.
                if (Event->len > 0 && QFile::decodeName(Event->name) == FName)
                    ++Count;
                // Events vary in size: len covers the name with its padding. With the 16-byte
                // header and a len of 16, the next event starts 32 bytes further on.
                At += sizeof(inotify_event) + Event->len;
            }
        return Count;
    }

private:
    QString FName;
    int FHandle = -1;
};

} // namespace

TEST_F(LauncherTest, TheRunningEditorIsAskedOfItsSocketAndItsLockIsLeftAlone) {
    const QString Name = QString::fromLatin1(kEditorInstanceName);
    FileTouchWatch LockWatch(UserRuntimeFolder(), Name + QStringLiteral(".lock"));
    ASSERT_TRUE(LockWatch.Valid());
    EXPECT_FALSE(TLauncher::IsEditorRunning());
    const QString Socket = InstanceSocketPath(Name);
    MakeDeadSocket(Socket);
    EXPECT_FALSE(TLauncher::IsEditorRunning()) << "a socket file alone is no editor";
    // Covers both questions above, without any socket and with a dead one: neither may open or
    // create the lock file.
    EXPECT_EQ(LockWatch.Take(), 0);

    StartEditor();
    // Starting the editor touches the lock file. Those events are taken out of the queue here, so
    // that the count below belongs to IsEditorRunning alone.
    LockWatch.Take(); // the editor's own
    EXPECT_TRUE(TLauncher::IsEditorRunning());
    EXPECT_EQ(LockWatch.Take(), 0);
}

TEST_F(LauncherTest, WhatARunningEditorIsHanded) {
    const QString Folder = Files.path();
    Touch(Folder + QStringLiteral("/memo.txt"));
    Touch(Folder + QStringLiteral("/my page.txt"));
    Touch(Folder + QStringLiteral("/sub/b.txt"));
    StartEditor();
    // One argument, or several words that join to one existing file, is sent as the full path
    // without a separator. Anything else becomes a list: memo.txt and sub/b.txt give
    // "memo.txt*?\?*sub/b.txt*?\?*", and a missing file or a folder gives a list of one. No
    // arguments still make a hand-over, with an empty text.
    const struct {
        QStringList Arguments;
        QString Text;
    } Cases[] = {
        {{Folder + QStringLiteral("/memo.txt")}, Folder + QStringLiteral("/memo.txt")},
        {{QStringLiteral("memo.txt")}, Folder + QStringLiteral("/memo.txt")},
        {{QStringLiteral("\"memo.txt\"")}, Folder + QStringLiteral("/memo.txt")},
        {{QStringLiteral("sub/b.txt/")}, Folder + QStringLiteral("/sub/b.txt")},
        // An unquoted name with blanks arrives as several words.
        {{QStringLiteral("my"), QStringLiteral("page.txt")}, Folder + QStringLiteral("/my page.txt")},
        {{QStringLiteral("/H=") + Folder + QStringLiteral("/memo.txt")}, QStringLiteral("/H=") + Folder + QStringLiteral("/memo.txt")},
        // After an option the name is handed over as written: the editor reads it in the sender's folder.
        {{QStringLiteral("/S=sub/b.txt")}, QStringLiteral("/S=sub/b.txt")},
        {{QStringLiteral("memo.txt"), QStringLiteral("sub/b.txt")}, QStringLiteral("memo.txt") + Sep + QStringLiteral("sub/b.txt") + Sep},
        {{QStringLiteral("missing.txt")}, QStringLiteral("missing.txt") + Sep},
        {{QStringLiteral("sub")}, QStringLiteral("sub") + Sep}, // a folder is no file
        {{}, QString()},
    };
    // All cases go to the same editor one after the other, so the log holds the hand-overs in the
    // order of the table and index i matches on both sides.
    for (const auto& Case : Cases) {
        TLauncher Launcher(Settings(), Case.Arguments, Folder);
        EXPECT_EQ(Launcher.RunLauncher(), 0) << Case.Arguments.join(QLatin1Char('|')).toStdString();
    }
    const auto Got = HandOvers();
    // Must end the test on a mismatch, because the loop below indexes Cases by the number of
    // records.
    ASSERT_EQ(Got.size(), std::size(Cases));
    for (std::size_t i = 0; i < Got.size(); ++i) {
        EXPECT_EQ(Got[i].Text, Cases[i].Text) << i;
        // The block has this size for every text in the table, the empty one included; only a
        // longer text changes it, as the next test shows.
        EXPECT_EQ(Got[i].Block, 522) << i;
        EXPECT_EQ(Got[i].Folder, Folder) << i;
    }
}

TEST_F(LauncherTest, ALongTextTravelsInABlockOfItsOwnSize) {
    StartEditor();
    TLauncher Launcher(Settings(), {}, Files.path());
    // Sent directly, past the handling of arguments, so the text arrives exactly as built here.
    ASSERT_EQ(Launcher.SendCopyData(QString(300, QLatin1Char('x'))), THandOverResult::Delivered);
    const auto Got = HandOvers();
    ASSERT_EQ(Got.size(), 1u);
    // 300 characters at two bytes each, plus 2, make 602, more than the 522 bytes of the short
    // texts.
    EXPECT_EQ(Got[0].Block, 602);
    EXPECT_EQ(Got[0].Text, QString(300, QLatin1Char('x')));
}

TEST_F(LauncherTest, RelativeNamesInAListNameTheFilesOfTheLaunchersFolder) {
    const QString Folder = Files.path();
    Touch(Folder + QStringLiteral("/a.txt"));
    Touch(Folder + QStringLiteral("/sub/b.txt"));
    StartEditor();
    // With the current folder elsewhere, the relative names can be found only through the folder
    // sent along with them.
    ASSERT_TRUE(QDir::setCurrent(Runtime.path())); // the editor and the test are elsewhere
    TLauncher Launcher(Settings(), {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}, Folder);
    ASSERT_EQ(Launcher.RunLauncher(), 0);
    const auto Got = HandOvers();
    ASSERT_EQ(Got.size(), 1u);
    // The text ends with a separator, so splitting it gives an empty third part, which is dropped
    // to leave the two names.
    const QStringList Names = Got[0].Text.split(Sep, Qt::SkipEmptyParts);
    ASSERT_EQ(Names.size(), 2);
    for (const QString& Name : Names)
        EXPECT_TRUE(QFileInfo(QDir(Got[0].Folder).absoluteFilePath(Name)).isFile()) << Name.toStdString();
}

TEST_F(LauncherTest, WithoutAnEditorAndWithoutArgumentsItOnlyStartsOneAndDoesNotPause) {
    TLauncherSettings Plain = Settings();
    // The pause alone would use up the whole limit checked below, so staying under 2000 ms proves
    // that it was skipped.
    Plain.PauseMs = 2000;
    QElapsedTimer Clock;
    Clock.start();
    TLauncher Launcher(Plain, {}, Files.path());
    EXPECT_EQ(Launcher.RunLauncher(), 0);
    EXPECT_LT(Clock.elapsed(), 2000);
    const auto Started = Starts();
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0].Arguments, QStringList());
    // Asked right after RunLauncher returns: the launcher must not come back before the editor it
    // started answers on its socket.
    EXPECT_TRUE(TLauncher::IsEditorRunning());
    EXPECT_TRUE(HandOvers().empty());
}

TEST_F(LauncherTest, WithoutAnEditorItStartsOneSilentlyAndHandsOverOnceItIsReady) {
    const QString File = Files.filePath(QStringLiteral("a.txt"));
    Touch(File);
    // Set before the launcher runs, because the editor it starts inherits the value. That editor
    // refuses for its first 500 ms, so the launcher has to keep trying; the single record below
    // shows that refused tries leave no hand-over.
    qputenv("FAKE_EDITOR_READY_MS", "500");
    TLauncher Launcher(Settings(), {File}, Files.path());
    EXPECT_EQ(Launcher.RunLauncher(), 0);
    const auto Started = Starts();
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0].Arguments, QStringList{QStringLiteral("/SILENT")});
    const auto Got = HandOvers();
    ASSERT_EQ(Got.size(), 1u);
    EXPECT_EQ(Got[0].Text, File);
}

TEST_F(LauncherTest, AnEditorThatEndsWhileItIsPolledIsStartedAnew) {
    const QString File = Files.filePath(QStringLiteral("a.txt"));
    Touch(File);
    // Given as options and not through the environment, so they bind this first editor only. It
    // refuses everything and quits after 400 ms, while the launcher polls; the one started in its
    // place inherits no such settings and is ready at once.
    StartEditor({QStringLiteral("--ready-after=-1"), QStringLiteral("--exit-after=400")});
    TLauncher Launcher(Settings(), {File}, Files.path());
    EXPECT_EQ(Launcher.RunLauncher(), 0);
    const auto Started = Starts();
    ASSERT_EQ(Started.size(), 2u);
    EXPECT_EQ(Started[1].Arguments, QStringList{QStringLiteral("/SILENT")});
    const auto Got = HandOvers();
    ASSERT_EQ(Got.size(), 1u);
    // Entry 0 is the editor started above and entry 1 the one started by the launcher, which must
    // be the one that took the file.
    EXPECT_EQ(Got[0].Pid, Started[1].Pid);
    EXPECT_EQ(Got[0].Text, File);
}

TEST_F(LauncherTest, AnEditorThatIsNeverReadyEndsTheLauncherInTimeWithItsLockFree) {
    StartEditor({QStringLiteral("--ready-after=-1")});
    TLauncherSettings Short = Settings();
    // Ten attempts 50 ms apart come to about half a second; the limit of 3000 ms leaves room for a
    // slow machine.
    Short.Attempts = 10;
    Short.IntervalMs = 50;
    QElapsedTimer Clock;
    Clock.start();
    TLauncher Launcher(Short, {QStringLiteral("x")}, Files.path());
    EXPECT_EQ(Launcher.RunLauncher(), 1);
    EXPECT_LT(Clock.elapsed(), 3000);
    EXPECT_FALSE(Launcher.ErrorText().isEmpty());
    EXPECT_TRUE(HandOvers().empty());
    // Launcher is still alive here, so its lock must have been given up by the end of RunLauncher
    // and not first by the destructor.
    TInstanceLock Turn;
    EXPECT_TRUE(Turn.Acquire(UserRuntimeFolder(), QStringLiteral("QUILLETA")));
    EXPECT_TRUE(Turn.Held());
}

TEST_F(LauncherTest, TwoLauncherProgramsAtOnceBothDeliverAndPauseAfterwards) {
    StartEditor();
    const QString First = Files.filePath(QStringLiteral("1.txt")), Second = Files.filePath(QStringLiteral("2.txt"));
    Touch(First);
    Touch(Second);
    QElapsedTimer Clock;
    Clock.start();
    QProcess A, B;
    // These are real processes, which the Settings() of the fixture cannot reach, so they pause as
    // the program itself does.
    A.start(QStringLiteral(LAUNCHER_PROGRAM), {First});
    B.start(QStringLiteral(LAUNCHER_PROGRAM), {Second});
    ASSERT_TRUE(A.waitForFinished(20000) && B.waitForFinished(20000));
    EXPECT_EQ(A.exitCode(), 0);
    EXPECT_EQ(B.exitCode(), 0);
    EXPECT_GE(Clock.elapsed(), 2000); // the pause after a hand-over
    QStringList Texts;
    for (const TEditorRecord& Record : HandOvers())
        Texts.append(Record.Text);
    // Either program may get its turn first, so only the set of texts is compared, not their
    // order.
    Texts.sort();
    EXPECT_EQ(Texts, (QStringList{First, Second}));
}

TEST_F(LauncherTest, AFailedHandOverEndsTheProgramWithAStatusAndALine) {
    // A launcher without an editor beside it.
    const QString Copy = Files.filePath(QStringLiteral("Quillet"));
    // The copy lies alone in the test's folder, so the launcher finds no editor program next to
    // itself to start.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAUNCHER_PROGRAM), Copy));
    QProcess Launcher;
    Launcher.start(Copy, {QStringLiteral("x")});
    ASSERT_TRUE(Launcher.waitForFinished(20000));
    EXPECT_EQ(Launcher.exitCode(), 1);
    EXPECT_TRUE(Launcher.readAllStandardError().startsWith("Quillet: "));
    EXPECT_TRUE(Starts().empty());
}

// An argument may break only in combination with the separator behind it: a*?\? followed by *?\?*
// reads a*?\?*?\?*, where the first separator is found right after the a.
TEST(LauncherArguments, AnArgumentThatTheSeparatorWouldCutIsFoundBeforeAnythingIsSent) {
    // Each would come back from the hand-over text as other arguments.
    for (const QString& Broken : {QStringLiteral("a") + Sep + "b", QStringLiteral("a*?\\?"), Sep})
        EXPECT_EQ(ArgumentBrokenByHandOver({QStringLiteral("/tmp/x"), Broken}), Broken) << Broken.toStdString();
    EXPECT_EQ(ArgumentBrokenByHandOver({QStringLiteral("/tmp/*?x"), QStringLiteral("?\\?*a"), QString(), QStringLiteral("a*?\\"),
                                        QStringLiteral("/G=/a->\\<-b")}),
              std::nullopt);
}

// A name that exists as it is given is handed over as given; quotes and blanks come off only where
// the name as given names no file.
TEST(LauncherArguments, NamesThatExistAsGivenAreTakenAsGiven) {
    QTemporaryDir Dir; // "Dir.filePath" would take ":a" for a resource
    for (const char* Name : {"a ", "\"a\"b", ":a", "b"})
        QFile(Dir.path() + u'/' + QString::fromUtf8(Name)).open(QIODevice::WriteOnly);
    // The blank in "a " stays because such a file exists. " b " and the quoted b name no file as
    // written, so they are stripped and lead to b.
    const struct {
        const char* Argument;
        const char* Name;
    } cases[] = {{"a ", "a "}, {"\"a\"b", "\"a\"b"}, {":a", ":a"}, {"\"b\"", "b"}, {" b ", "b"}};
    for (const auto& c : cases) {
        const TSingleFileArgument Single = GetSingleFileArgument({QString::fromUtf8(c.Argument)}, Dir.path());
        EXPECT_TRUE(Single.Found) << c.Argument;
        EXPECT_EQ(Single.Text, Dir.path() + u'/' + QString::fromUtf8(c.Name)) << c.Argument;
    }
}
