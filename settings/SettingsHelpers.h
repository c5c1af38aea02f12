#pragma once
// Small services of the settings unit that the main window, the dialogs and the pages share, and the
// constant tests of the program's variant.
#include "base/FormBroadcast.h"
#include "platform/TStringList.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The program variant, constant in this program.
inline constexpr bool IsTextEditorBuild() { return true; }
inline constexpr bool IsTabEditorBuild() { return true; }
inline constexpr bool IsKestrinVariant() { return true; }
inline constexpr bool IsQuarrixClassicVariant() { return false; }
inline constexpr bool HasHTMLFeatures() { return true; }
// The variant's name; it also names the single-instance lock.
inline constexpr const char* kProgramVariant = "Kestrin";

QString GetDefaultThemeName();
// The theme names the toolbar library offers.
const QStringList& InstalledThemeNames();
// "1" where the per-user data folders are the default (every system here), else "0".
QString GetDefaultLocationCode();
QString BoolText(bool Value);
// The browser path used as the default of FIEPath: the program-files folder and
// "Internet Explorer\iexplore.exe".
QString GetIEPath();

// The program's title: the program's file name without folder and extension, every "2." replaced by
// "." (a name without an extension is taken as if it ended in ".exe"), so "Quillet2" gives "Quillet".
QString ProgramTitleOf(const QString& ProgramPath);
QString GetProgramTitle();

// The editor panel of the main window's active page, set by the main window.
extern std::function<QWidget*()> ActivePagePanel;

// Restores the topmost window, focuses the main window, then the active page's editor panel when it
// shows; failures to focus are ignored.
void FocusActiveEditor();
// The main window's caption: the title, or while the window is not fully up the title and two blanks.
void SetMainCaption(bool Complete);

// The file-change watcher: how it is asked to end and waited for, set by the main window.
extern std::function<void()> FileAgeWatcherStop;
// Stops and forgets the watcher under the wait cursor; errors are swallowed.
void StopFileAgeWatcher();

class TXBiff;
class TReadDoc;
// The spreadsheet reader, made on first use and owned by the main window; the handlers are bound by
// the caller.
TXBiff* EnsureXlsReader();
void FreeXlsReader();
// The word-processor reader, made on first use.
TReadDoc* EnsureDocReader();
void FreeDocReader();

// The running number of new pages.
void ResetPageCounter();
// "1" after the reset, then "2", ...
QString NextPageNumber();
// Makes one of the program's forms topmost and remembers it; the other forgets it.
void SetTopMostTracked(QWidget* Window);
void ClearTopMostTracked(QWidget* Window);

// False only when the triple click is to do nothing (FTripleClickEvent 1).
bool CanTripleClick();
