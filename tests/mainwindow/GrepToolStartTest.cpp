// The start text the editor hands the grep tool, read back by the tool's own parser, and its way to a
// running tool over the tool's socket.
#include "DeadSocket.h"
#include "GrepArguments.h"
#include "GrepToolStart.h"
#include "HandOverFrame.h"
#include "InstanceChannel.h"
#include "MainWindowFixture.h"
#include "MorvaEditorSP.h"
#include "PrefsVariables.h"
#include "SharedTexts.h"
#include "Startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QThread>

#include <csignal>
#include <memory>
#include <thread>

namespace {

// A grep tool's socket served on a thread of its own, as the tool's process would.
class ToolStandIn {
public:
    explicit ToolStandIn(long long Process) : FPath(GrepToolChannelPath(Process)) {
        FServer = new THandOverServer;
        FServer->AcceptedDwData = kGrepHandOverDwData;
        FServer->RequireTerminatedText = true;
        FServer->IsReady = [] { return true; };
        FServer->Received = [this](const THandOverFrame& Frame) {
            QMutexLocker Lock(&FMutex);
            FTexts << HandOverBlockText(Frame.Block);
        };
        FServer->moveToThread(&FThread);
        FThread.start();
        QMetaObject::invokeMethod(FServer, [this] { FListening = FServer->Listen(FPath); }, Qt::BlockingQueuedConnection);
    }
    ~ToolStandIn() {
        QMetaObject::invokeMethod(FServer, [this] { delete FServer; }, Qt::BlockingQueuedConnection);
        FThread.quit();
        FThread.wait();
    }
    bool Listening() const { return FListening; }
    QStringList Texts() {
        QMutexLocker Lock(&FMutex);
        return FTexts;
    }

private:
    QString FPath;
    QThread FThread;
    THandOverServer* FServer;
    bool FListening = false;
    QMutex FMutex;
    QStringList FTexts;
};

class GrepToolStart : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSaved = {Prefs.FSetHistory, Prefs.FDefGrepFindString};
        FSavedTool = RememberedGrepTool;
    }
    void TearDown() override {
        std::tie(Prefs.FSetHistory, Prefs.FDefGrepFindString) = FSaved;
        RememberedGrepTool = FSavedTool;
        MainWindowTest::TearDown();
    }
    // An editor holding Text for the file Path (none: untitled) with the first Selected bytes selected.
    TMorvaEditorSP* Document(const QString& Path, const std::string& Text, int Selected) {
        TMorvaEditorSP* Editor = MakeForm().NewEditor(QString());
        Editor->SetText(Text);
        Editor->FFileName = Path;
        Editor->SetSelStart(0);
        Editor->SetSelLength(Selected);
        return Editor;
    }

private:
    std::pair<int, int> FSaved;
    long long FSavedTool = 0;
};

} // namespace

TEST_F(GrepToolStart, TheStartTextReadsBackAsTheDocumentsFolderMaskAndSearchText) {
    const QString Launcher = QStringLiteral("\"EXE=") + GetLauncherFileName() + QLatin1Char('"');
    const struct {
        QString Path;
        std::string Text;
        int Selected, SetHistory;
        bool ThisFile, GrepOnly;
        QString StartText, Folder, Mask, Find;
    } cases[] = {
        {"/src/a.cpp", "main()", 4, 0, false, false, "\"/src\"*?\\?*\"*.cpp\"*?\\?*\"main\"*?\\?*" + Launcher, "/src",
         "*.cpp", "main"},
        {"/src/a.cpp", "main()", 4, 0, true, true,
         "\"/src\"*?\\?*\"a.cpp\"*?\\?*\"main\"*?\\?*" + Launcher + "*?\\?*\"GREPONLY=\"", "/src", "a.cpp", "main"},
        {"", "x", 0, 0, false, false, "\"0\"*?\\?*\"*.*\"*?\\?*\"\"*?\\?*" + Launcher, "0", "*.*", ""},
        {"/src/Makefile", "x", 0, 1, false, false, "\"/src\"*?\\?*\"\"*?\\?*\"\"*?\\?*" + Launcher, "/src", "", ""},
        // A quote inside is doubled; only the first line of the selection counts.
        {"/a b/q.txt", "say \"hi\"\r\nmore", 14, 0, false, false,
         "\"/a b\"*?\\?*\"*.txt\"*?\\?*\"say \"\"hi\"\"\"*?\\?*" + Launcher, "/a b", "*.txt", "say \"hi\""},
        // A folder holding the separator travels quoted; a word the tool would take for a marker is not sent.
        {"/s*?\\?*t/a.txt", "EXE=1", 5, 0, false, false,
         "\"/s*?\\?*t\"*?\\?*\"*.txt\"*?\\?*\"\"*?\\?*" + Launcher, "/s*?\\?*t", "*.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.StartText.toStdString());
        TMorvaEditorSP* Editor = Document(c.Path, c.Text, c.Selected);
        Prefs.FSetHistory = c.SetHistory;
        Prefs.FDefGrepFindString = 1;
        const QString StartText = BuildGrepCommandLine(Editor, c.ThisFile, c.GrepOnly);
        EXPECT_EQ(StartText, c.StartText);
        const TGrepArgumentList Read = ReadGrepArguments(HandOverArgumentList(QStringLiteral("grep"), StartText));
        EXPECT_EQ(Read.Folder, c.Folder);
        EXPECT_EQ(Read.Mask.value_or(QStringLiteral("-")), c.Mask);
        EXPECT_EQ(Read.FindText.value_or(QStringLiteral("-")), c.Find);
        EXPECT_EQ(Read.GrepOnly, c.GrepOnly);
        CloseForm();
    }
}

TEST_F(GrepToolStart, TheRunningToolTakesTheDocumentGrepOnlyAndTheSelectionGoes) {
    TMorvaEditorSP* Editor = Document(Dir.filePath(QStringLiteral("a.cpp")), "main()", 4);
    Prefs.FDefGrepFindString = 1;
    const QString Expected = BuildGrepCommandLine(Editor, false, true);
    const long long Tool = 0x7FFF0001; // no such process: the stand-in serves its socket
    ToolStandIn StandIn(Tool);
    ASSERT_TRUE(StandIn.Listening());
    RememberedGrepTool = Tool;
    ASSERT_TRUE(ActivateGrepToolWindow());

    GrepThisFile(Editor);
    ASSERT_EQ(StandIn.Texts().size(), 1);
    EXPECT_EQ(StandIn.Texts()[0], Expected);
    EXPECT_TRUE(Expected.contains(QStringLiteral("\"main\"*?\\?*")) && Expected.endsWith(QStringLiteral("\"GREPONLY=\"")));
    EXPECT_TRUE(Editor->GetSelText().empty());
    EXPECT_EQ(RememberedGrepTool, Tool);
}

TEST_F(GrepToolStart, NothingIsSentWithoutARunningTool) {
    TMorvaEditorSP* Editor = Document(QString(), "x", 1);
    RememberedGrepTool = 0x7FFF0002;
    EXPECT_FALSE(ActivateGrepToolWindow());
    EXPECT_FALSE(SendToGrepTool(QStringLiteral("\"0\"")));
    EXPECT_EQ(Editor->GetSelText(), "x");
}

TEST_F(GrepToolStart, ASocketLeftByACrashedToolIsRemovedAndANewToolTakesTheDocument) {
    TMorvaEditorSP* Editor = Document(Dir.filePath(QStringLiteral("a.cpp")), "main()", 4);
    Prefs.FDefGrepFindString = 1;
    const QString Expected = BuildGrepCommandLine(Editor, false, true);
    const long long Crashed = 0x7FFF0003;
    const QString Left = GrepToolChannelPath(Crashed);
    MakeDeadSocket(Left);
    RememberedGrepTool = Crashed;

    // The new "tool" writes its process id and lives on; the stand-in serves the socket of that id.
    const QString Folder = Dir.filePath(QStringLiteral("bin/"));
    const QString PidFile = Dir.filePath(QStringLiteral("started.pid"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    QFile Program(Folder + QStringLiteral("grep"));
    ASSERT_TRUE(Program.open(QIODevice::WriteOnly));
    Program.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(PidFile) + "'\nexec sleep 30\n");
    Program.close();
    Program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString SavedFolder = ProgramFolder;
    ProgramFolder = Folder;
    long long Started = 0;
    std::unique_ptr<ToolStandIn> StandIn;
    std::thread Serve([&] {
        for (QDeadlineTimer Deadline(4000); !Deadline.hasExpired() && !Started; QThread::msleep(10)) {
            QFile Pid(PidFile);
            if (Pid.open(QIODevice::ReadOnly))
                Started = Pid.readAll().trimmed().toLongLong();
        }
        if (Started)
            StandIn = std::make_unique<ToolStandIn>(Started);
    });

    GrepThisFile(Editor);
    Serve.join();
    ProgramFolder = SavedFolder;
    if (Started)
        ::kill(pid_t(Started), SIGTERM);
    EXPECT_FALSE(QFileInfo::exists(Left));
    ASSERT_NE(Started, 0) << "no new tool was started";
    ASSERT_TRUE(StandIn && StandIn->Listening());
    EXPECT_EQ(RememberedGrepTool, Started);
    EXPECT_EQ(StandIn->Texts(), QStringList{Expected});
}
