#include "services/OpenerThreads.h"

#include "base/messages/MessageBoxes.h"
#include "services/ShellServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <atomic>

namespace {

std::atomic<int> RunningOpeners{0};

// Ends the count an opener took at its creation when its run ends, however it ends.
struct TOpenerDone {
    ~TOpenerDone() { --RunningOpeners; }
};

// A folder path names a place of the file system; anything else ("network:///") is a location of
// the desktop.
QUrl FolderUrl(const QString& Path) {
    return QDir::isAbsolutePath(Path) ? QUrl::fromLocalFile(Path) : QUrl(Path);
}

void StartSelfFreeing(QThread* Thread) {
    QObject::connect(Thread, &QThread::finished, Thread, &QObject::deleteLater);
    Thread->start();
}

} // namespace

TShellOpener::TShellOpener(const QString& Path, TOpenErrorHandler OnError, QObject* Owner)
    : FPath(Path), FOnError(std::move(OnError)), FOwner(Owner), FOwned(Owner != nullptr) {
    ++RunningOpeners;
}

void TShellOpener::HandOver(bool Present, const QUrl& Target, const QString& Missing, const QString& Failed) {
    const TOpenerDone Done;
    try {
        if (FPath.isEmpty())
            return;
        if (!Present)
            Report(Missing);
        else if (!DesktopUrlOpener(Target))
            Report(LastDesktopOpenerComplaint().isEmpty() ? Failed : Failed + QStringLiteral("\r\n") + LastDesktopOpenerComplaint());
    } catch (...) {
    }
}

// The error goes to the user-interface thread; it is dropped there when the opener had an owner that
// went meanwhile (the guard is read only there, where the owner lives).
void TShellOpener::Report(const QString& Reason) const {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [Owner = FOwner, Owned = FOwned, OnError = FOnError, Message = FPath + QStringLiteral("\r\n") + Reason] {
            if (Owned && !Owner)
                return;
            try {
                if (OnError)
                    OnError(Message);
                else
                    ShowErrorAbort(GetTopOwnerWindow(QApplication::activeWindow()), Message);
            } catch (...) {
            }
        },
        Qt::QueuedConnection);
}

void TOpenFile::run() {
    HandOver(QFileInfo(FPath).isFile(), QUrl::fromLocalFile(FPath), QStringLiteral("ファイルが存在しません。"),
             QStringLiteral("ファイルを開くプログラムを起動できませんでした。"));
}

TOpenFolder::TOpenFolder(const QString& Path, bool CheckExists, TOpenErrorHandler OnError, QObject* Owner)
    : TShellOpener(Path, std::move(OnError), Owner), FCheckExists(CheckExists) {}

void TOpenFolder::run() {
    HandOver(!FCheckExists || QFileInfo(FPath).isDir(), FolderUrl(FPath), QStringLiteral("フォルダが存在しません。"),
             QStringLiteral("フォルダを開くプログラムを起動できませんでした。"));
}

void OpenFileInThread(const QString& Path, const TOpenErrorHandler& OnError, QObject* Owner) {
    if (!Path.isEmpty())
        StartSelfFreeing(new TOpenFile(Path, OnError, Owner));
}

void OpenFolderInThread(const QString& Path, bool CheckExists, const TOpenErrorHandler& OnError, QObject* Owner) {
    if (!Path.isEmpty())
        StartSelfFreeing(new TOpenFolder(Path, CheckExists, OnError, Owner));
}

bool WaitForOpenerThreads(int TimeoutMs) {
    QElapsedTimer Waited;
    Waited.start();
    while (RunningOpeners.load() > 0 && Waited.elapsed() < TimeoutMs)
        QThread::msleep(2);
    return RunningOpeners.load() == 0;
}

TExecExe::TExecExe(const QString& Program, const QString& Folder, const QStringList& Arguments)
    : FProgram(Program), FFolder(Folder), FArguments(Arguments) {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void TExecExe::run() {
    try {
        // Whether the program started is not looked at: a failed start gives no message.
        if (!FArguments.isEmpty()) {
            QProcess::startDetached(FProgram, FArguments, FFolder);
            return;
        }
        if (!QFileInfo::exists(FProgram))
            return;
        const QUrl Document = QUrl::fromLocalFile(QFileInfo(FProgram).absoluteFilePath());
        // The desktop's opener belongs to the user-interface thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [Document] { QDesktopServices::openUrl(Document); },
                                  Qt::QueuedConnection);
    } catch (...) {
    }
}
