#pragma once
// The launcher: hands its arguments to the running editor, or starts the editor (beside the launcher)
// and hands them over once it is up. Launchers started together take turns through a lock of their
// own, each holding it until its arguments are delivered. Every wait is bounded, so the lock is always
// given back.
#include "platform/InstanceChannel.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

struct TLauncherSettings {
    QString EditorProgram;   // the editor's program file
    int Attempts = 801;      // polls for a ready editor
    int IntervalMs = 100;    // between two polls
    int PauseMs = 2000;      // after a hand-over, for callers that wait for the launcher to end
    int DoneTimeoutMs = 30000; // for an editor that took the names to finish opening them
};

class TLauncher {
public:
    TLauncher(TLauncherSettings Settings, QStringList Arguments, QString StartFolder);

    // The whole run: 0 when the arguments were delivered (or, without arguments, the editor runs);
    // else 1, with the reason in ErrorText().
    int RunLauncher();
    const QString& ErrorText() const { return FError; }

    // Whether an editor of this user answers on the editor's hand-over socket.
    static bool IsEditorRunning();
    // Polls for a ready editor and hands the arguments over; a vanished editor is started anew when
    // MayRestart is set. True when delivered.
    bool ForwardToEditor(bool MayRestart);
    // Starts the editor ("/SILENT" with arguments, so that it opens no empty document), waits until
    // its channel takes connections and, with arguments, forwards them. True when it started and,
    // with arguments, took them.
    bool StartEditor(bool WithArguments);
    THandOverResult SendArgumentsToEditor();
    THandOverResult SendCopyData(const QString& Text);

private:
    QDeadlineTimer Bound() const;
    int RemainingMs() const { return int(FDeadline.remainingTime()); }
    // Until the editor's socket takes a connection of ours, the editor process Pid is gone, or the
    // time is up.
    bool WaitUntilListening(qint64 Pid);
    bool Fail(const QString& Text);

    TLauncherSettings FSettings;
    QStringList FArguments;
    QString FStartFolder;
    QString FSocketPath;
    QDeadlineTimer FDeadline;
    QString FError;
};
