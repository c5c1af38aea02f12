#pragma once
// A seeded monkey for dialogs: it opens a dialog through the program's own command, performs random
// steps in it (clicks on enabled controls, list and tab choices, typed keys and shortcuts, OK, Apply,
// Cancel and Esc), answers or closes every box the steps bring up (a file dialog at once, so that no
// step waits for a person), and closes the dialog with Cancel or Esc. The seed and the environment:
//   QUILLET_MONKEY_SEED     replays a run (the seed each run prints)
//   QUILLET_MONKEY_STEPS    steps in each dialog (default 200)
//   QUILLET_MONKEY_SECONDS  a long round: the dialogs are visited again and again for that long
//   QUILLET_MONKEY_TRACE    prints each command and window as it is visited
#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <random>

// Every file below a folder with its bytes.
QMap<QString, QByteArray> SnapshotFolder(const QString& Folder);
// The lines one snapshot has and the other has not ("-" before, "+" after), for a failure message.
std::string SnapshotDifference(const QMap<QString, QByteArray>& Before, const QMap<QString, QByteArray>& After);

struct TMonkeySettings {
    quint64 Seed = 0;
    int Steps = 200;
    int Seconds = 0;
    bool Trace = false;
    // From the environment; a fresh seed when none is given.
    static TMonkeySettings FromEnvironment();
};

// What a step did: pressed something that keeps the dialog's changes (OK, Apply, Yes, Return),
// something that drops them (Cancel, No, Esc), or neither.
enum class TMonkeyStep { Other, Commit, Cancel };

// How a visit went.
struct TMonkeyVisit {
    bool Opened = false;    // a window came up
    bool Cancelled = false; // it was closed by Cancel or Esc, and no OK, Apply or Yes ran before
    int Steps = 0;
    QString Title;
};

class TDialogMonkey : public QObject {
public:
    explicit TDialogMonkey(quint64 Seed, bool Trace = false);
    ~TDialogMonkey() override;

    // Runs Open (a modal dialog is driven from inside its own loop), then drives the window it
    // brought up for at most Steps steps and closes it. Windows in Keep are never taken for it.
    TMonkeyVisit Visit(const std::function<void()>& Open, int Steps);
    // A random number in 0 .. Count - 1.
    int Pick(int Count);
    // One random step in the window.
    TMonkeyStep Step(QWidget& Window);

    QSet<QWidget*> Keep;
    long TotalSteps = 0;
    // Titles of the windows the steps brought up on top of a dialog.
    QStringList NestedTitles;

private:
    void Tick();
    void Drive(QWidget& Dialog);
    // Cancel, then Esc, then the close box; whether Cancel or Esc did it.
    bool CloseByCancel(QWidget& Dialog);
    void Answer(QWidget& Box);
    QWidget* NewWindow() const;
    void Type(QWidget& Target);

    std::mt19937_64 FRandom;
    bool FTrace;
    QTimer FTimer;
    QPointer<QWidget> FDialog;
    QSet<QWidget*> FBefore;
    QSet<QWidget*> FHandling;
    int FSteps = 0;
    bool FDriving = false;
    bool FClosing = false; // the visit's dialog is done; the windows it left are closing
    TMonkeyVisit FVisit;
};
