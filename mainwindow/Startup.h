#pragma once
// The editor program's way from process start to its event loop: one instance per user, the
// hand-over of a second start's arguments to the running window, the values read before the main
// window exists, and the start-up command line.
#include "platform/InstanceChannel.h"

#include <QString>
#include <QStringList>

class QWidget;
class TKestMainForm;

extern QString VariantName;   // "Kestrin": also the name of the single-instance lock
extern QString InstanceTitle; // the caption of a main window that takes hand-overs
// The lock this process took as the first instance; null once forgotten (ReleaseInstanceMutex) or
// when another process holds it.
extern TInstanceLock* InstanceMutex;
extern bool FirstInstance;
extern QString ProgramFolder; // with a trailing delimiter
extern bool SilentStart;      // the start was "/SILENT"
extern bool TrayStart;        // the start was "/T"
extern bool StartupRestorePending;
extern int MainWindowShown;

// Sets InstanceTitle (the program's title, "Quillet") and takes the instance lock; FirstInstance
// tells whether it was free.
void InitSingleInstance(const QString& Variant);
// Takes the lock of that name in the user's runtime folder: false when another process holds it.
bool CreateInstanceMutex(const QString& Name);
// Forgets the lock; the lock itself stays held until the process ends, so that the launcher can tell
// an editor runs.
void ReleaseInstanceMutex();
// The socket on which the running editor takes hand-overs.
QString HandOverSocketPath();
bool IsInstanceTitle(const QString& Text);

// The program: a second instance hands its arguments over and ends (0), else the main window runs.
int StartApplication(const QString& Title, const QStringList& Arguments);
// Joins the arguments and hands them to the running window; when none takes them, runs the main
// window itself.
int HandOverToRunningInstance(const QString& Title, const QStringList& Arguments);
// In the running editor: the main window that takes a second start's names now, found among the
// top-level windows with EnumMainWindowProc; null when none is fully up.
QWidget* FindRunningMainWindow();
// Whether the enumeration goes on past Window: a main window (its class) with exactly the instance
// title, not closing and not recording a key macro, is stored in Found and ends it.
bool EnumMainWindowProc(QWidget* Window, QWidget*& Found);
// The class of the main window.
QString GetMainWindowClassName();
// Sends the text in its block over the channel; the running editor answers whether it took it.
THandOverResult SendHandOver(const QString& Text);
// Makes Server Form's end of the hand-over channel: names are taken while Form is the window that
// takes them now, and a block whose text does not end in its NUL is refused.
void ServeHandOvers(THandOverServer& Server, TKestMainForm& Form);
// Creates and shows the main window, answers hand-overs while it runs, handles the command line and
// runs the event loop.
int RunMainWindow(const QString& Title, const QStringList& Arguments);

// What is read from the registry before the main window exists.
struct TStartupSettings {
    bool FTabStrong = false;
    QString FTabFontColor = QStringLiteral("$FFFFFF");
    QString FTabBackColor = QStringLiteral("$8000");
    bool FTabButton = true;
    bool UserDefFlgEx = false;
    bool FFixIchi = false;
    bool FFixSize = false;
    int FMonitorNo = 0;
    int FixedWindowState = 0;
    int Top = 0, Left = 0;
    int Height = 600, Width = 800;
    int LastWindowState = 0;
    bool FSetLastFilesTmp = false;
};
TStartupSettings ReadStartupSettings();
extern TStartupSettings StartupSettings;

// The start-up arguments after the first show: none, "/SILENT", "/T" or a file list.
void ProcessStartupCommandLine(TKestMainForm& Form, const QStringList& Arguments);
// Places the main window by the start-up values.
void PlaceMainWindow(TKestMainForm& Form, const TStartupSettings& Settings);
