#pragma once
// A tool bar's overflow menu holds every command that does not fit on the bar, those shown by a
// control of their own too: a button's command and its drop-down menu, and a control that can make
// a stand-in of itself for the menu. The toolkit leaves such controls out of the menu.
class QWidget;

// A control on a tool bar that can stand in the overflow menu: it makes a control, owned by Parent,
// that works as it does and shares its state.
class TOverflowStandIn {
public:
    virtual ~TOverflowStandIn() = default;
    virtual QWidget* MakeOverflowStandIn(QWidget* Parent) = 0;
};

// Watches every tool bar's overflow menu of the application from now on.
void InstallToolbarOverflow();
