#pragma once
// The program's windows on the desktop: finding its forms, the topmost band and how it is suspended
// around dialogs, monitors and moving forms between them with the monitor menu, placing dialogs over
// their owner, dropped files, and the keys of the Shift-JIS combo box.
#include "platform/PostedMessage.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QMenu;
class QMimeData;

// Whether the desktop lets a program place its own windows and keep one above the others: not on
// Wayland, where the compositor alone does both. A test may decide it (nullopt: the platform's).
bool CanPlaceOwnWindows();
void SetPlacesOwnWindows(std::optional<bool> Decided);
// Why the topmost command and the monitor choice are off where CanPlaceOwnWindows is false.
QString TopMostUnavailableText();
QString MonitorChoiceUnavailableText();

// The program's top-level form that is Window, or null when it is none of them.
QWidget* FindAppFormByHandle(QWidget* Window);
// Window is one of the program's forms and stays on top of other windows.
bool IsTopMostAppWindow(QWidget* Window);
// Moves one of the program's forms into or out of the topmost band, keeping its place and size: the
// window stays as it is on the desktop (it is not made again).
void SetWindowTopMost(QWidget* Window);
void ClearWindowTopMost(QWidget* Window);

// The form whose topmost state SuspendTopMost took off around a dialog.
extern QPointer<QWidget> SuspendedTopMostWindow;
void SuspendTopMost();
// Makes the suspended form topmost again; in every other case forgets the remembered form.
void RestoreTopMost();

// Restores a minimised window and brings it to the front.
void ActivateWindow(QWidget* Window);
// Gives the form a taskbar entry of its own (a normal window, not a tool window).
void SetAppWindowStyle(QWidget* Form);

inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;
inline constexpr unsigned SC_RESTORE = 0xF120;
// The window-menu command a change of window state carries out: minimise, maximise (also a maximised
// window brought back from minimised) or restore; 0 for none (no change, or to full screen).
unsigned SystemCommandOfStateChange(Qt::WindowStates Before, Qt::WindowStates After);
// Minimise and restore commands of the window menu act on Window (Result := 1, true); others: false.
bool HandleMinimizeRestoreCommand(unsigned Command, QWidget* Window, LRESULT& Result);

// The local files of a drop, in order; a shortcut is replaced by its target.
QStringList GetDroppedFilesW(const QMimeData& Drop);

// One monitor: its whole area and its work area, in desktop coordinates.
struct TMonitor {
    QRect Bounds;
    QRect WorkArea;
    bool Primary = false;
};
// Where the monitors come from; by default the screens of the application.
using TMonitorSource = std::function<std::vector<TMonitor>()>;
void SetMonitorSource(TMonitorSource Source);
std::vector<TMonitor> Monitors();

bool IsMultiMonitor();
// The first monitor flagged primary, else monitor 0.
int GetPrimaryMonitorNum();
TMonitor GetPrimaryMonitor();
// Index when several monitors exist and it names one, else the primary monitor's number.
int ValidMonitorIndex(int Index);
// The monitor holding most of the form; the primary one when it lies on none.
int FormMonitorIndex(const QWidget* Form);
// Moves the form so that it lies wholly in the work area of monitor ValidMonitorIndex(Index).
int MakeFullyVisibleOnMonitor(QWidget* Form, int Index);
// The point, moved down by a caption and a frame, lies on a monitor.
bool IsPointOnAnyMonitor(int X, int Y);
// Work-area size of a monitor; of the primary monitor's whole area for an index that names none.
int GetMonitorWorkWidth(int Index);
int GetMonitorWorkHeight(int Index);
int GetFormMonitorWorkWidth(const QWidget* Form);
int GetFormMonitorWorkHeight(const QWidget* Form);
// Shows the form wholly on the monitor (nothing for an index that names none), keeping its state.
void MoveFormToMonitor(QWidget* Form, int Index);
void MoveFormToPrimary(QWidget* Form);
// The form and every form it owns.
void MoveFormAndOwnedToPrimary(QWidget* Form);

// Commands of the monitor menu: 30 the primary monitor, 31..38 monitor 0..7.
inline constexpr unsigned kPrimaryMonitorCommand = 30;
inline constexpr unsigned kFirstMonitorCommand = 31;
inline constexpr int kMonitorMenuItems = 8;
// With several monitors, puts the submenu "指定モニターに表示" and a separator before the last item
// (Close) of the form's window menu; its items run HandleMonitorMenuCommand. Null with one monitor.
// Where the program cannot place its windows the submenu is there but off, its hint saying why.
QMenu* AddMonitorMenu(QWidget* Form, QMenu& WindowMenu);
// True for the monitor commands (acting when the monitor exists and the program may place its
// windows), false for any other.
bool HandleMonitorMenuCommand(QWidget* Form, unsigned Command);

// Centres the dialog on its owner when the dialog's place over the owner lies on a monitor, else on
// the screen.
void PlaceOverOwnerForm(QWidget* Dialog, QWidget* Owner);

// Arrow keys of a combo box: Down opens the list or selects the next item, Up selects the previous
// one in the open list. Handled keys become 0 and give false; others give true.
bool HandleComboSJISKeyDown(QComboBox& Combo, int& Key);
// Enter with the list open takes its item into the edit part; Escape closes the open list. Handled
// keys become 0 and give false; others (and Enter with the list closed) give true.
bool HandleComboSJISKeyPress(QComboBox& Combo, QChar& Key);
