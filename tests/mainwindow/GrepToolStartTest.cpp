// The start text the editor hands the grep tool, read back by the tool's own parser, and its way to a
// running tool over the tool's socket.
#include "tests/support/DeadSocket.h"
#include "mainwindow/FindReplace.h"
#include "base/greptool/GrepCommandLine.h"
#include "mainwindow/GrepToolStart.h"
#include "platform/HandOverFrame.h"
#include "platform/InstanceChannel.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/Startup.h"
#include "tests/support/EventPump.h"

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

// A "grep" program in a folder of Dir that writes its process id and lives on, standing in for the
// tool's program while it is the program folder; the stand-in serves the socket of that id.
class FakeTool {
public:
    explicit FakeTool(const QTemporaryDir& Dir)
        : FPidFile(Dir.filePath(QStringLiteral("started.pid"))), FSavedFolder(ProgramFolder) {
        const QString Folder = Dir.filePath(QStringLiteral("bin/"));
        EXPECT_TRUE(QDir().mkpath(Folder));
        QFile Program(Folder + QStringLiteral("grep"));
        EXPECT_TRUE(Program.open(QIODevice::WriteOnly));
        Program.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(FPidFile) + "'\nexec sleep 30\n");
        Program.close();
        Program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProgramFolder = Folder;
        FServe = std::thread([this] {
            for (QDeadlineTimer Deadline(kWaitCapMs); !Deadline.hasExpired() && !FStarted; QThread::msleep(10)) {
                QFile Pid(FPidFile);
                if (Pid.open(QIODevice::ReadOnly))
                    FStarted = Pid.readAll().trimmed().toLongLong();
            }
            if (FStarted)
                StandIn = std::make_unique<ToolStandIn>(FStarted);
        });
    }
    ~FakeTool() { Finish(); }
    // Waits for the stand-in, puts the program folder back and ends the program; its process id.
    long long Finish() {
        if (FServe.joinable()) {
            FServe.join();
            ProgramFolder = FSavedFolder;
            if (FStarted)
                ::kill(pid_t(FStarted), SIGTERM);
        }
        return FStarted;
    }
    std::unique_ptr<ToolStandIn> StandIn;

private:
    QString FPidFile, FSavedFolder;
    long long FStarted = 0;
    std::thread FServe;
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

    FakeTool Tool(Dir);
    GrepThisFile(Editor);
    const long long Started = Tool.Finish();
    EXPECT_FALSE(QFileInfo::exists(Left));
    ASSERT_NE(Started, 0) << "no new tool was started";
    ASSERT_TRUE(Tool.StandIn && Tool.StandIn->Listening());
    EXPECT_EQ(RememberedGrepTool, Started);
    EXPECT_EQ(Tool.StandIn->Texts(), QStringList{Expected});
}

// With FFileGrepUseGrep "このファイルをGrep" hands the document's file to a new tool: its folder, its
// name and the search text; the remembered tool stays as it was.
TEST_F(GrepToolStart, TheFileGrepCommandHandsTheFileToANewToolWhenTheToolServesIt) {
    TMorvaEditorSP* Editor = Document(Dir.filePath(QStringLiteral("a.cpp")), "main()", 4);
    Prefs.FDefGrepFindString = 1;
    const bool SavedUseGrep = Prefs.FFileGrepUseGrep;
    Prefs.FFileGrepUseGrep = true;
    RememberedGrepTool = 0x7FFF0004;
    FakeTool Tool(Dir);
    FileGrepCommand(*Form);
    const long long Started = Tool.Finish();
    Prefs.FFileGrepUseGrep = SavedUseGrep;
    ASSERT_NE(Started, 0) << "no tool was started";
    ASSERT_TRUE(Tool.StandIn && Tool.StandIn->Listening());
    ASSERT_EQ(Tool.StandIn->Texts().size(), 1);
    const TGrepArgumentList Read =
        ReadGrepArguments(HandOverArgumentList(QStringLiteral("grep"), Tool.StandIn->Texts()[0]));
    EXPECT_EQ(Read.Folder, Dir.path());
    EXPECT_EQ(Read.Mask.value_or(QString()), QStringLiteral("a.cpp"));
    EXPECT_EQ(Read.FindText.value_or(QString()), QStringLiteral("main"));
    EXPECT_FALSE(Read.GrepOnly);
    EXPECT_EQ(RememberedGrepTool, 0x7FFF0004);
    EXPECT_TRUE(Editor->GetSelText().empty());
}

} // namespace
