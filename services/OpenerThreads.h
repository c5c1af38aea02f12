#pragma once
// The threads that hand one file or one folder to the desktop, and the one that starts a program, so
// that a slow file system or a slow desktop opener never holds the window. Each frees itself when it ends; what it reports reaches the
// user-interface thread as a queued call.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <functional>

class QObject;

// Receives the error text (the path, CR LF and the reason) on the user-interface thread; none: the
// standard error box.
using TOpenErrorHandler = std::function<void(const QString& Message)>;

// What the two openers share: the path, the error handler and its owner, the count of running
// openers, and the hand-over itself.
class TShellOpener : public QThread {
    Q_OBJECT
public:
    // Not started; Owner (none: the application) must still exist when an error is reported, else the
    // report is dropped.
    TShellOpener(const QString& Path, TOpenErrorHandler OnError, QObject* Owner);

protected:
    // Nothing for an empty path. A missing target (not Present) is reported with Missing; otherwise
    // the target goes to the desktop's opener, and Failed is reported when that cannot start.
    void HandOver(bool Present, const QUrl& Target, const QString& Missing, const QString& Failed);

    QString FPath;

private:
    void Report(const QString& Reason) const;

    TOpenErrorHandler FOnError;
    QPointer<QObject> FOwner;
    bool FOwned;
};

// Opens an existing file with the program the desktop associates with it, in the file's folder.
class TOpenFile : public TShellOpener {
    Q_OBJECT
public:
    using TShellOpener::TShellOpener;

protected:
    void run() override;
};

// Opens a folder in the file manager: one that exists, or any path while CheckExists is off (a
// location of the desktop such as "network:///" among them).
class TOpenFolder : public TShellOpener {
    Q_OBJECT
public:
    TOpenFolder(const QString& Path, bool CheckExists, TOpenErrorHandler OnError, QObject* Owner);

protected:
    void run() override;

private:
    bool FCheckExists;
};

// Nothing for an empty path; otherwise starts a TOpenFile. A missing file is reported with
// "ファイルが存在しません。", an opener that cannot start with "ファイルを開くプログラムを起動できませんでした。".
void OpenFileInThread(const QString& Path, const TOpenErrorHandler& OnError = {}, QObject* Owner = nullptr);
// Nothing for an empty path; otherwise starts a TOpenFolder. A missing folder (with CheckExists) is
// reported with "フォルダが存在しません。", a file manager that cannot start with
// "フォルダを開くプログラムを起動できませんでした。".
void OpenFolderInThread(const QString& Path, bool CheckExists, const TOpenErrorHandler& OnError = {},
                        QObject* Owner = nullptr);
// Waits up to TimeoutMs for every opener started so far to end; false when some still runs.
bool WaitForOpenerThreads(int TimeoutMs = 5000);

// Starts a program with an argument list in a folder (none when empty), or, without arguments,
// opens an existing file with the program the desktop associates with it. Created running; it frees
// itself when it ends and nobody waits for it.
class TExecExe : public QThread {
    Q_OBJECT
public:
    TExecExe(const QString& Program, const QString& Folder, const QStringList& Arguments);

protected:
    void run() override;

private:
    QString FProgram, FFolder;
    QStringList FArguments;
};
