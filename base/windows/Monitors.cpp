/*
 * Answers questions about the desktop's monitors from the list that Monitors returns, taken from
 * the installed source or else from the application's screens. The list is fetched anew for every
 * question, so an index holds only while the monitors stay the same. Where a form or an index
 * leads to no monitor, the primary one stands in.
 */
#include "base/windows/Monitors.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Holds the one shared source, created empty on first use.
TMonitorSource& MonitorSource() {
    static TMonitorSource Source;
    return Source;
}

std::vector<TMonitor> ApplicationScreens() {
    std::vector<TMonitor> Result;
    const QScreen* Primary = QGuiApplication::primaryScreen();
    for (const QScreen* Screen : QGuiApplication::screens())
        Result.push_back({Screen->geometry(), Screen->availableGeometry(), Screen == Primary});
    return Result;
}

} // namespace

void SetMonitorSource(TMonitorSource Source) { MonitorSource() = std::move(Source); }

// An empty function counts as no source, so setting one brings the application's screens back.
std::vector<TMonitor> Monitors() { return MonitorSource() ? MonitorSource()() : ApplicationScreens(); }

bool IsMultiMonitor() { return Monitors().size() > 1; }

int GetPrimaryMonitorNum() {
    const std::vector<TMonitor> All = Monitors();
    const auto Primary = std::find_if(All.begin(), All.end(), [](const TMonitor& M) { return M.Primary; });
    // The result is 0 for an empty list too, so a caller must check that there are monitors before
    // indexing with it.
    return Primary == All.end() ? 0 : int(Primary - All.begin());
}

TMonitor GetPrimaryMonitor() {
    const std::vector<TMonitor> All = Monitors();
    return All.empty() ? TMonitor{} : All[GetPrimaryMonitorNum()];
}

int ValidMonitorIndex(int Index) {
    const int Count = int(Monitors().size());
    // With two monitors, 1 stays 1, while 2 and -1 give the primary monitor's number.
    return Count > 1 && Index >= 0 && Index < Count ? Index : GetPrimaryMonitorNum();
}

int FormMonitorIndex(const QWidget* Form) {
    if (!Form)
        return GetPrimaryMonitorNum();
    const QRect Frame = Form->frameGeometry();
    const std::vector<TMonitor> All = Monitors();
    int Best = -1;
    // Starting at 0 with a strict comparison leaves out monitors that do not overlap the frame,
    // and the lowest index wins a tie. A frame 800 by 600 with 300 columns on monitor 0 and 500 on
    // monitor 1 compares 180000 with 300000 and gives 1.
    qint64 BestArea = 0;
    for (int I = 0; I < int(All.size()); ++I) {
        const QRect Common = All[I].Bounds.intersected(Frame);
        const qint64 Area = qint64(Common.width()) * Common.height();
        if (Area > BestArea) {
            Best = I;
            BestArea = Area;
        }
    }
    return Best < 0 ? GetPrimaryMonitorNum() : Best;
}

bool IsPointOnAnyMonitor(int X, int Y) {
    const QStyle* Style = QApplication::style();
    // With a title bar of 24 and a frame of 4, a window corner at Y = -20 is tested at 8 and can
    // still count as visible.
    const QPoint Point(X, Y + Style->pixelMetric(QStyle::PM_TitleBarHeight) +
                              Style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    const std::vector<TMonitor> All = Monitors();
    return std::any_of(All.begin(), All.end(), [&](const TMonitor& M) { return M.Bounds.contains(Point); });
}

int GetMonitorWorkWidth(int Index) {
    const std::vector<TMonitor> All = Monitors();
    // Without any monitor the fallback is a default TMonitor, whose empty rectangle gives 0.
    return Index >= 0 && Index < int(All.size()) ? All[Index].WorkArea.width() : GetPrimaryMonitor().Bounds.width();
}

int GetMonitorWorkHeight(int Index) {
    const std::vector<TMonitor> All = Monitors();
    return Index >= 0 && Index < int(All.size()) ? All[Index].WorkArea.height() : GetPrimaryMonitor().Bounds.height();
}

int GetFormMonitorWorkWidth(const QWidget* Form) { return GetMonitorWorkWidth(FormMonitorIndex(Form)); }

int GetFormMonitorWorkHeight(const QWidget* Form) { return GetMonitorWorkHeight(FormMonitorIndex(Form)); }
