#pragma once
// What the windows share around the editing itself: telling the main window that the application
// was activated or left, the input-method helpers, placing a form beside the caret, and a few small
// helpers on tabs and settings. The file-age watcher is settings/FileAgeWatcher.h, the colour dialog
// base/ColorDialogRuns.h with settings/CustomColors.h, what the windows redo on a change of the
// settings mainwindow/WindowRefresh.h.
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QTabWidget;
class QWidget;
class TEditor;
class TMorvaEditorSP;

inline constexpr unsigned WM_ACTIVATEAPP = 0x001C;

// ---- Activation
// For WM_ACTIVATEAPP: posts CM_ACTIVATE (Active) or CM_DEACTIVATE to the application window and reports the
// message handled; any other message is not handled.
bool HandleActivateApp(QObject* ApplicationWindow, unsigned Msg, WPARAM Active);
// Feeds the desktop's activation changes of the application to HandleActivateApp; disconnecting the
// connection returned removes the hook.
QMetaObject::Connection InstallActivateAppHook(QObject* ApplicationWindow);

// ---- The input method
void SetImeOpen(QWidget* Window);
// The input-method mode an editor takes with the focus, by FFocusedIME.
enum class TFocusImeMode { NoChange, Hiragana, Disabled };
TFocusImeMode GetFocusImeMode();
// Switches the input method by that mode: on for hiragana (the input method's own first mode), off
// for disabled; the user can switch it on again. Nothing where the input method cannot be reached.
void SwitchImeForFocus();
// From now on the control switches the input method by that mode whenever it takes the focus.
void ApplyFocusImeMode(QWidget* Control);

// ---- Placement
// Moves the rectangle (Left, Top, Width, Height) up or left so that it does not run past the
// work area's height or width (4 pixels kept free).
void FitIntoWorkArea(int& Left, int& Top, const QRect& WorkArea, int Width, int Height);
// Where a form of Size goes beside a caret at Caret (screen) with rows RowHeight high: below the
// caret row, or above it unless that leaves the work area.
QPoint PositionNearCaret(QPoint Caret, int RowHeight, QSize Size, const QRect& WorkArea, bool Below);
void PlaceFormAtCaret(QWidget* Form, TEditor* Editor, bool Below);

// ---- Tabs
// Activates the tab under Point; false when there is none.
bool ActivateTabAtPoint(QTabWidget* Tabs, QPoint Point);
// The editor of the tab before the editor's own; for the first tab, that of the second.
TMorvaEditorSP* PreviousTabEditor(TMorvaEditorSP* Editor);
bool GetDefaultTabStrong();

// ---- Other helpers
QString GetDefaultDocumentFolder();
// At least one printer of the system's is installed.
bool HasPrinter();
bool IsCtrlDown();
// Milliseconds a press on selected text waits before it drags it, by FUSerDragTime.
int GetDragStartDelay(int UserDragTime);
// The editor waits that long, by the setting, before a press on its selection drags it.
void SetEditorDragDelay(TEditor* Editor);
// The session ends: the message answers -1 and the program leaves its event loop at once, with no
// window closed and nothing asked; what follows the loop (the program's own end) still runs.
void HaltAtShutdown(TMessage& Message);
QString EnsureLeadingDot(const QString& Extension);
