// The end of a desktop session: the editor program, typed into on a virtual X display, gets SIGTERM
// as every process of a session does at logout. Its unsaved documents are kept, in their encoding,
// its settings are stored, and the next start offers the kept text back by the files' names.
#include "tests/mainwindow/EditorProgramFixture.h"
#include "tests/support/XvfbServer.h"

#include "editor/RecoveryCopies.h"
#include "platform/FileNameCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <set>

namespace {

class SessionEnd : public EditorProgramTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Display.Start()) << "Xvfb did not start";
        MakeHome({"data", "config", "run", "work"});
        QFile::setPermissions(Home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The editor program on the virtual display, with a home of its own.
    void Start(QProcess& Editor, const QStringList& Arguments) {
        QProcessEnvironment Environment = ProgramEnvironment();
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("run"));
        Environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(Display.Display()));
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        Editor.setProcessEnvironment(Environment);
        Editor.setWorkingDirectory(Path("work"));
        Editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Editor.start(QStringLiteral(QUILLET2_PROGRAM), Arguments);
        ASSERT_TRUE(Editor.waitForStarted(10000));
    }

    // xdotool on the virtual display; its output.
    QString XDo(const QStringList& Arguments, bool* Succeeded = nullptr) const {
        QProcess Tool;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(Display.Display()));
        Tool.setProcessEnvironment(Environment);
        Tool.start(QStringLiteral("xdotool"), Arguments);
        const bool Ran = Tool.waitForFinished(10000) && Tool.exitStatus() == QProcess::NormalExit;
        if (Succeeded)
            *Succeeded = Ran && Tool.exitCode() == 0;
        return QString::fromUtf8(Tool.readAllStandardOutput()).trimmed();
    }

    // Waits for a shown window whose title matches Name, then gives it the keyboard, as a click
    // would; false when none shows.
    bool FocusWindow(const QString& Name) {
        QString Id;
        const bool Shown = PumpUntil(
            [&] {
                bool Found = false;
                Id = XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), Name},
                         &Found)
                         .section(u'\n', -1);
                return Found && !Id.isEmpty();
            },
            60000);
        if (!Shown)
            return false;
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), Id});
        QThread::msleep(300);
        return true;
    }

    void Keys(const QStringList& Keys) {
        for (const QString& Key : Keys) {
            XDo({QStringLiteral("key"), Key});
            // The editor takes each key before the next: the order of the tabs' edits is the test's.
            PumpFor(300);
        }
    }

    // The recovery copies the editor left, read where the editor keeps them.
    std::vector<TRecoveryEntry> LeftCopies() const {
        const QByteArray Own = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(Path("data")));
        const auto Restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", Own); });
        return LeftRecoveryCopies();
    }

    static QByteArray Contents(const QString& File) {
        QFile Text(File);
        return Text.open(QIODevice::ReadOnly) ? Text.readAll() : QByteArray("<missing>");
    }

    XvfbServer Display;
};

TEST_F(SessionEnd, UnsavedTabsAreKeptAtSigtermAndOfferedAtTheNextStart) {
    // One document in Shift-JIS with CR LF, one in UTF-8 with LF: each copy keeps its own bytes.
    const QByteArray Japanese = "\x93\xfa\x96\x7b\x8c\xea\r\n", Plain = "plain\n";
    for (const auto& [Name, Bytes] : {std::pair{"a.txt", Japanese}, std::pair{"b.txt", Plain}}) {
        QFile File(Path("work/") + QLatin1String(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }
    Start(First, {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    ASSERT_TRUE(FocusWindow(QStringLiteral("Quillet")));
    PumpFor(1500); // the two files load
    // b.txt is the active tab; then the other one.
    Keys({QStringLiteral("x"), QStringLiteral("ctrl+Tab"), QStringLiteral("y")});
    ASSERT_EQ(First.state(), QProcess::Running);
    ASSERT_FALSE(ExitSettingsStored()) << "the window's place was stored before the end";
    const QString Socket = Path("run/quillet/Kestrin.sock");
    ASSERT_TRUE(QFileInfo::exists(Socket)) << "the editor does not take hand-overs";

    First.terminate(); // SIGTERM
    ASSERT_TRUE(First.waitForFinished(30000));
    EXPECT_EQ(First.exitStatus(), QProcess::NormalExit) << "killed by the signal";
    EXPECT_EQ(First.exitCode(), 128 + SIGTERM);
    EXPECT_FALSE(QFileInfo::exists(Socket)) << "the hand-over socket stays in the runtime folder";
    EXPECT_TRUE(ExitSettingsStored()) << "no settings written";
    // The files on disk are as they were.
    EXPECT_EQ(Contents(Path("work/a.txt")), Japanese);
    EXPECT_EQ(Contents(Path("work/b.txt")), Plain);

    const std::vector<TRecoveryEntry> Kept = LeftCopies();
    ASSERT_EQ(Kept.size(), 2u);
    std::set<std::pair<QString, QByteArray>> Copies;
    for (const TRecoveryEntry& Entry : Kept) {
        EXPECT_TRUE(Entry.Unsaved);
        Copies.emplace(DecodeFileName(Entry.Original.c_str()), Contents(DecodeFileName(Entry.Copy.c_str())));
    }
    const std::set<std::pair<QString, QByteArray>> Expected{{Path("work/a.txt"), "y" + Japanese},
                                                            {Path("work/b.txt"), "x" + Plain}};
    EXPECT_EQ(Copies, Expected);

    // The next start asks about each copy by its file's name: the first is opened as a document of
    // its own beside its file, the second is left for another start.
    Start(Second, {});
    ASSERT_TRUE(FocusWindow(QStringLiteral("警告")));
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(FocusWindow(QStringLiteral("警告")));
    Keys({QStringLiteral("Escape")});
    const std::vector<TRecoveryEntry> Left = LeftCopies();
    ASSERT_EQ(Left.size(), 1u);
    const TRecoveryEntry& Opened = Kept[0].Original == Left[0].Original ? Kept[1] : Kept[0];
    const QFileInfo Original(DecodeFileName(Opened.Original.c_str()));
    const QString Document =
        Original.dir().filePath(Original.completeBaseName() + QStringLiteral("_復元.") + Original.suffix());
    EXPECT_EQ(Contents(Document), Opened.Original.ends_with("a.txt") ? "y" + Japanese : "x" + Plain);
    // Nothing is modified now: the end of this session keeps nothing new.
    Second.terminate();
    ASSERT_TRUE(Second.waitForFinished(30000));
    EXPECT_EQ(LeftCopies().size(), 1u);
}

} // namespace
