#pragma once
// The desktop's monitors: which there are, which is primary, which holds a form or a point, and the
// size of their work areas.
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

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
// The point, moved down by a caption and a frame, lies on a monitor.
bool IsPointOnAnyMonitor(int X, int Y);
// Work-area size of a monitor; of the primary monitor's whole area for an index that names none.
int GetMonitorWorkWidth(int Index);
int GetMonitorWorkHeight(int Index);
int GetFormMonitorWorkWidth(const QWidget* Form);
int GetFormMonitorWorkHeight(const QWidget* Form);
