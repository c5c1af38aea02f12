#pragma once
// What the main window, the tool dialogs and the preferences share around the editing itself:
// telling the main window that the application was activated or left, switching the background
// check of open files, the input-method helpers, placing a dialog beside the caret, the colour
// dialog with the user's custom colours, and a few small helpers on tabs and settings.
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class QColorDialog;
class QTabWidget;
class QWidget;
class TEditor;
class TMorvaEditorSP;

inline constexpr unsigned WM_ACTIVATEAPP = 0x001C;

// ---- Activation and watching
// For WM_ACTIVATEAPP: posts CM_ACTIVATE (Active) or CM_DEACTIVATE to the application window and reports the
// message handled; any other message is not handled.
bool HandleActivateApp(QObject* ApplicationWindow, unsigned Msg, WPARAM Active);
// Feeds the desktop's activation changes of the application to HandleActivateApp; disconnecting the
// connection returned removes the hook.
QMetaObject::Connection InstallActivateAppHook(QObject* ApplicationWindow);
// Posts the file-age check (WM_FILEAGETICK) to the window when FWatchAcitive is on.
void PostWatchOnActivate(QObject* Window);
// Makes the file-age watcher thread (the main window's); null leaves the watcher off.
extern std::function<std::unique_ptr<QThread>()> CreateFileAgeWatcher;
void StartFileAgeWatcher();
// Asks the running watcher to end, waits for it and frees it.
void TerminateFileAgeWatcher();
void UpdateFileAgeWatcher();
bool FileAgeWatcherRunning();

// ---- The input method
void SetImeOpen(QWidget* Window);
// The input-method mode an editor takes with the focus, by FFocusedIME.
enum class TFocusImeMode { NoChange, Hiragana, Disabled };
TFocusImeMode GetFocusImeMode();
// Applies that mode: the disabled mode switches the control's input method off. Hiragana cannot be
// asked of the desktop's input methods from here and changes nothing.
void ApplyFocusImeMode(QWidget* Control);
// Restores the application and then the main window from the minimised state.
void RestoreWindows(QWidget* Form);

// ---- Placement
// Moves the rectangle (Left, Top, Width, Height) up or left so that it does not run past the
// work area's height or width (4 pixels kept free).
void FitIntoWorkArea(int& Left, int& Top, const QRect& WorkArea, int Width, int Height);
// Where a form of Size goes beside a caret at Caret (screen) with rows RowHeight high: below the
// caret row, or above it unless that leaves the work area.
QPoint PositionNearCaret(QPoint Caret, int RowHeight, QSize Size, const QRect& WorkArea, bool Below);
void PlaceFormAtCaret(QWidget* Form, TEditor* Editor, bool Below);
// The dialog is owned by the form's window; a topmost window lets go of that state first.
void SetDialogOwnerWindow(QWidget* Dialog, QWidget* Form);

// ---- The colour dialog and its custom colours
// The custom colours as "ColorA=BBGGRR" items, A to P.
QStringList& CustomColorList();
void LoadCustomColors(QColorDialog* Dialog);
void SaveCustomColors();
void KeepCustomColors(QColorDialog* Dialog);
// The custom colours of the colour dialogs as they are now, slot by slot.
QList<QRgb> CurrentCustomColors();
// A closing dialog stores the custom colours only when they differ from those it started with:
// closing it unchanged leaves the stored settings as they were.
void StoreChangedCustomColors(QColorDialog* Dialog, const QList<QRgb>& AtStart);
// The dialog starts at the control's colour ("Color" property, else its background); on OK the
// control takes the chosen one.
bool RunColorDialog(QColorDialog* Dialog, QWidget* Control);
// Runs the themed dialog, with its strip below, owned by and placed over Owner.
bool ExecuteColorDialog(QColorDialog* Classic, QColorDialog* Themed, QWidget* Owner, QWidget* Control);
// The strip (made once) is bound to the dialog and stands in its layout under its own controls.
void EnsureColorDlgBottom(QColorDialog* Themed);
// The colour of one "ColorX=BBGGRR" value; invalid for an unused slot ("FFFFFFFF") or bad text.
QColor CustomColorFromText(const QString& Value);
QString CustomColorToText(const QColor& Color);

// ---- Tabs
// Activates the tab under Point; false when there is none.
bool ActivateTabAtPoint(QTabWidget* Tabs, QPoint Point);
// The editor of the tab before the editor's own; for the first tab, that of the second.
TMorvaEditorSP* PreviousTabEditor(TMorvaEditorSP* Editor);
// The compare options and counts of the source editor's compare page go to the target's.
void CopyCompareState(TMorvaEditorSP* Source, TMorvaEditorSP* Target);
bool GetDefaultTabStrong();
// One editor takes the main editor properties, then the view settings (with its display set, which
// wins over both).
void ApplyMainPropsToEditor(TMorvaEditorSP* Editor);
// The editors of the page take the main editor properties, then the page gives them what its kind
// needs and the view settings; once (or again when forced).
void ApplyMainPropsToPage(QWidget* Page, bool Force);
// The page's four edge labels: FEditorBorder while it is active, the main editor properties'
// background colour while it is not; the page shows no hints.
void SetPageBorderColors(QWidget* Page);
// Every tab of the main window's tab sets draws its page image again.
void RefreshTabItemImages();

// ---- Other helpers
QString GetDefaultDocumentFolder();
// At least one printer of the system's is installed.
bool HasPrinter();
bool IsCtrlDown();
// Milliseconds a press on selected text waits before it drags it, by FUSerDragTime.
int GetDragStartDelay(int UserDragTime);
// The editor waits that long, by the setting, before a press on its selection drags it.
void SetEditorDragDelay(TEditor* Editor);
// The session ends: the message answers -1 and the program leaves its event loop, so that the usual
// exit work still runs.
void HaltAtShutdown(TMessage& Message);
void RefreshMainCaption();
QString EnsureLeadingDot(const QString& Extension);
