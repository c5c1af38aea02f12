/*
 * Moves forms onto a monitor by fitting their frame, title bar and borders included, into its work
 * area. The moves to the primary monitor go through MoveFormToMonitor, which sets the window state
 * aside, lets MakeFullyVisibleOnMonitor place the form and then puts the state back.
 */
#include "base/windows/MonitorMoves.h"

#include "base/windows/Monitors.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

// The corner that puts Frame wholly inside Area, moving it as little as possible.
QPoint FittedCorner(const QRect& Frame, const QRect& Area) {
    // The near edge is applied last, so a frame larger than the area keeps its left edge inside.
    // In an area from 0 to 1920, a frame 800 wide at 1500 moves to 1120; one 2000 wide gets
    // min(1500, -80), then 0.
    const int X = std::max(std::min(Frame.x(), Area.x() + Area.width() - Frame.width()), Area.x());
    const int Y = std::max(std::min(Frame.y(), Area.y() + Area.height() - Frame.height()), Area.y());
    return {X, Y};
}

} // namespace

int MakeFullyVisibleOnMonitor(QWidget* Form, int Index) {
    const int Valid = ValidMonitorIndex(Index);
    const std::vector<TMonitor> All = Monitors();
    if (Form && Valid < int(All.size()))
        Form->move(FittedCorner(Form->frameGeometry(), All[Valid].WorkArea));
    return Valid;
}

void MoveFormToMonitor(QWidget* Form, int Index) {
    if (!Form || Index < 0 || Index >= int(Monitors().size()))
        return;
    const Qt::WindowStates State = Form->windowState();
    // The move is meant for the normal window, so a maximised or minimised state is taken off
    // first.
    Form->setWindowState(Qt::WindowNoState);
    MakeFullyVisibleOnMonitor(Form, Index);
    Form->setWindowState(State);
}

void MoveFormToPrimary(QWidget* Form) { MoveFormToMonitor(Form, GetPrimaryMonitorNum()); }

void MoveFormAndOwnedToPrimary(QWidget* Form) {
    if (!Form)
        return;
    MoveFormToPrimary(Form);
    // Only windows whose direct parent is Form follow; those owned by an owned form are not
    // visited.
    for (QWidget* Owned : QApplication::topLevelWidgets())
        if (Owned != Form && Owned->parentWidget() == Form)
            MoveFormToPrimary(Owned);
}
