#pragma once
// The monitor submenu of a form's window menu, which moves the form to a chosen monitor.
class QMenu;
class QWidget;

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
