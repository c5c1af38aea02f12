#pragma once
// A seeded monkey for dialogs: it opens a dialog through the program's own command, performs random
// steps in it (clicks on enabled controls, list and tab choices, typed keys and shortcuts, OK, Apply,
// Cancel and Esc), answers or closes every box the steps bring up (a file dialog at once, so that no
// step waits for a person), and closes the dialog with Cancel or Esc.
//
// A run is a function of its seed alone: windows are taken up in the order they are shown (seen as
// their Show events, not by polling on a timer), controls are chosen in the order of the widget tree,
// every step is followed by event processing until nothing is left to deliver (no time limit), and
// runs are counted in steps and rounds, never in seconds. Each step is written to a step log (step
// number, action, target by class, name, text and place in the tree) that a failure reports. In a
// file dialog the file list and side bar (filled from a thread) are not chosen from, the name box
// does not complete, and the Parent and Look-in controls (which lead out of the test's folder) and
// New Folder (which renames in the file list) are left alone.
// The environment:
//   QUILLET_MONKEY_SEED    runs just that seed, step for step as the run that printed it
//   QUILLET_MONKEY_STEPS   steps in each dialog (default 200)
//   QUILLET_MONKEY_ROUNDS  a long round: the dialogs are visited that many times (default 1)
//   QUILLET_MONKEY_TRACE   prints the step log as it is written
//   QUILLET_MONKEY_LOG     a file the step log is written to, line by line (left behind by a crash too)
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <random>
#include <string>

// Every file below a folder with its bytes.
QMap<QString, QByteArray> SnapshotFolder(const QString& Folder);
// The lines one snapshot has and the other has not ("-" before, "+" after), for a failure message.
std::string SnapshotDifference(const QMap<QString, QByteArray>& Before, const QMap<QString, QByteArray>& After);

struct TMonkeySettings {
    quint64 Seed = 0;
    int Steps = 200;
    int Rounds = 1;
    bool Trace = false;
    QString LogFile;
    // From the environment; a fresh seed when none is given.
    static TMonkeySettings FromEnvironment();
};

// Runs one monkey test of this test program twice more, each in a process of its own with a fresh
// home, with the seed QUILLET_MONKEY_SEED gives (else Seed); "" when both took the same steps, else
// where their step logs part or why a run failed.
std::string StepsOfTwoRunsDiffer(const QString& Test, quint64 Seed);

// What a step did: pressed something that keeps the dialog's changes (OK, Apply, Yes, Return),
// something that drops them (Cancel, No, Esc), or neither.
enum class TMonkeyStep { Other, Commit, Cancel };

// How a visit went.
struct TMonkeyVisit {
    bool Opened = false;    // a window came up
    bool Committed = false; // an OK, Apply or Yes ran in it, or in a window that came up after it
    bool Cancelled = false; // its last window was closed by Cancel or Esc, and nothing was committed
    int Steps = 0;
    QString Title; // of the first window
};

class TDialogMonkey : public QObject {
public:
    explicit TDialogMonkey(const TMonkeySettings& Settings);
    ~TDialogMonkey() override;

    // Runs Open (a modal dialog is driven from inside its own loop), then drives the window it
    // brought up for at most Steps steps and closes it. Windows in Keep are never taken for it.
    TMonkeyVisit Visit(const std::function<void()>& Open, int Steps);
    // A random number in 0 .. Count - 1.
    int Pick(int Count);
    // One random step in the window.
    TMonkeyStep Step(QWidget& Window);
    // Adds a line to the step log (what the test itself chose, say).
    void Note(const QString& Text);
    // For a failure message: the seed, how to replay it, and the last lines of the step log.
    std::string Replay() const;

    QSet<QWidget*> Keep;
    long TotalSteps = 0;
    // Titles of the windows the steps brought up on top of a dialog.
    QStringList NestedTitles;
    QStringList Log;

private:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void Shown(QWidget& Window);
    // Delivers what is pending, again and again until a pass delivers nothing.
    void Settle();
    void Drive(QWidget& Dialog);
    // Cancel, then Esc, then the close box; whether Cancel or Esc did it.
    bool CloseByCancel(QWidget& Dialog);
    void Answer(QWidget& Box);
    void Type(QWidget& Target);

    std::mt19937_64 FRandom;
    quint64 FSeed;
    bool FTrace;
    QFile FLogFile;
    QPointer<QWidget> FDialog;
    QSet<QWidget*> FBefore;
    QSet<QWidget*> FHandling;
    // The windows shown during the visit, in the order they came up.
    QList<QPointer<QWidget>> FShown;
    long FDelivered = 0;
    int FSteps = 0;
    bool FVisiting = false;
    bool FDriving = false;
    bool FClosing = false; // the visit's dialog is done; the windows it left are closing
    TMonkeyVisit FVisit;
};
