#include "GrepToolStart.h"

#include "CommandGroups.h"
#include "EditorHelpers.h"
#include "EncodingCodes.h"
#include "GrepArguments.h"
#include "Guarded.h"
#include "HandOverFrame.h"
#include "InstanceChannel.h"
#include "MorvaEditorSP.h"
#include "PrefsVariables.h"
#include "SharedTexts.h"
#include "Startup.h"
#include "TabEditorBasicForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <unistd.h>

long long RememberedGrepTool = 0;

namespace {

// How long a started tool may take to open its socket.
constexpr int kWindowWaitMs = 5000;
constexpr int kPollMs = 50;

// A tool of a moment ago answers at once; a busy one still within this.
constexpr int kAnswerWaitMs = 1000;

// Whether the tool's socket answers, and by a process of this user. A socket file that refuses the
// connection was left by a tool that ended without closing it (it crashed): it is removed, so that
// the next look does not stop at it either.
bool ToolWindowExists(long long Process) {
    const QString Path = Process ? GrepToolChannelPath(Process) : QString();
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return false;
    QLocalSocket Socket;
    Socket.connectToServer(Path);
    if (Socket.waitForConnected(kAnswerWaitMs))
        return SocketPeerUid(Socket.socketDescriptor()) == static_cast<long long>(::getuid());
    if (Socket.error() == QLocalSocket::ConnectionRefusedError)
        QFile::remove(Path);
    return false;
}

QString Quoted(QString Field) {
    Field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + Field + QLatin1Char('"');
}

} // namespace

QString GrepToolProgram() { return ProgramFolder + QStringLiteral("grep"); }

QString GetGrepMask(const QString& Extension) {
    if (!Extension.isEmpty())
        return QLatin1Char('*') + Extension;
    return Prefs.FSetHistory != 0 ? QString() : QStringLiteral("*.*");
}

std::string GetGrepSearchWord(TMorvaEditorSP* Editor) {
    return FirstLineOf(ChosenStartWord(Editor, Prefs.FDefGrepFindString, true));
}

QString GetLauncherFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().replace(QStringLiteral("2."), QStringLiteral("."));
}

bool GrepStartCarriesWord(const QString& Word) {
    return !Word.startsWith(QString::fromLatin1(kLauncherFieldPrefix)) &&
           !Word.startsWith(QString::fromLatin1(kGrepOnlyFieldPrefix));
}

QString GrepStartText(const QString& Folder, const QString& Mask, const QString& Word, bool GrepOnly) {
    QStringList Fields{Folder, Mask, GrepStartCarriesWord(Word) ? Word : QString(),
                       QString::fromLatin1(kLauncherFieldPrefix) + GetLauncherFileName()};
    if (GrepOnly)
        Fields << QString::fromLatin1(kGrepOnlyFieldPrefix);
    for (QString& Field : Fields)
        Field = Quoted(Field);
    return Fields.join(QString::fromLatin1(kHandOverEnd));
}

QString BuildGrepCommandLine(TMorvaEditorSP* Editor, bool SearchThisFile, bool GrepOnly) {
    const QFileInfo File(Editor->FFileName);
    const bool HasFile = !Editor->FFileName.isEmpty();
    const QString Extension = HasFile && !File.suffix().isEmpty() ? QLatin1Char('.') + File.suffix() : QString();
    return GrepStartText(HasFile ? QDir::toNativeSeparators(File.absolutePath()) : QStringLiteral("0"),
                         SearchThisFile && HasFile ? File.fileName() : GetGrepMask(Extension),
                         SJISToWide(GetGrepSearchWord(Editor)), GrepOnly);
}

long long StartProcessAndFindWindow(const QString& Program, bool Remember) {
    qint64 Process = 0;
    // Only the program itself, never one of that name found elsewhere on the path.
    if (!QFileInfo(Program).isAbsolute() || !QFileInfo(Program).isFile())
        return 0;
    if (!QProcess::startDetached(Program, {}, QString(), &Process) || Process <= 0)
        return 0;
    QElapsedTimer Waited;
    Waited.start();
    while (!ToolWindowExists(Process) && Waited.elapsed() < kWindowWaitMs)
        QThread::msleep(kPollMs);
    if (Remember && ToolWindowExists(Process))
        RememberedGrepTool = Process;
    return Process;
}

void StartGrepTool() { StartProcessAndFindWindow(GrepToolProgram(), true); }

bool ActivateGrepToolWindow() { return ToolWindowExists(RememberedGrepTool); }

bool SendToGrepTool(const QString& Text) {
    if (!ActivateGrepToolWindow())
        return false;
    const THandOverFrame Frame{kGrepHandOverDwData, BuildHandOverBlock(Text), QDir::currentPath()};
    return SendHandOverFrame(GrepToolChannelPath(RememberedGrepTool), Frame) == THandOverResult::Delivered;
}

void GrepThisFileNewWindow(TMorvaEditorSP* Editor, bool SearchThisFile) {
    if (!Editor)
        return;
    const long long Kept = RememberedGrepTool;
    RememberedGrepTool = StartProcessAndFindWindow(GrepToolProgram(), false);
    if (ActivateGrepToolWindow()) {
        SendToGrepTool(BuildGrepCommandLine(Editor, SearchThisFile, false));
        Editor->CleanSelection();
    }
    RememberedGrepTool = Kept;
    Editor->setFocus();
}

void GrepThisFile(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    if (!ActivateGrepToolWindow())
        StartGrepTool();
    if (ActivateGrepToolWindow()) {
        SendToGrepTool(BuildGrepCommandLine(Editor, false, true));
        Editor->CleanSelection();
    }
    Editor->setFocus();
}

void ConnectGrepToolCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    ConnectCommand(Form, "ActionKidoGrep", [F] { RunGuarded([F] { GrepThisFileNewWindow(F->GetActiveEditor()); }); });
    ConnectCommand(Form, "ActionSingleKidoGrep", [F] { RunGuarded([F] { GrepThisFile(F->GetActiveEditor()); }); });
}
