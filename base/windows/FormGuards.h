#pragma once
// The checks a window makes before it touches another form or the main window while the program
// may be closing, and moving the main window to another monitor.
class QObject;
class QWidget;

// Set by the main window when the program starts closing.
extern bool ProgramClosing;
// The current value of the setting "FMonitorNo": the monitor the main window was last moved to.
extern int MonitorNoSetting;

// Marks Form as being destroyed; form bases do it first thing in their destructors, so that what
// their children do while they are freed can tell.
void MarkFormDestroying(QObject* Form);
bool IsFormDestroying(const QObject* Form);

// The main window does not exist or is being destroyed.
bool MainFormDestroying();
// False for null, while the main window is going or the program is closing; otherwise whether the
// form has its window, is not being destroyed and is visible.
bool IsFormUsable(const QWidget* Form);
// The main window has its window, the program is not closing and the window is not being destroyed.
bool IsMainFormUsable();
// Shows Form wholly on the monitor (an index that names none gives the primary one) and remembers
// that monitor in MonitorNoSetting.
void MoveMainFormToMonitor(QWidget* Form, int Index);
