#pragma once
// A tab item of a tab set, and what an item carries beside its caption, hint and image: the lock
// flag (a locked tab is passed over by the ordinary close commands) and the tab colour chosen by the
// user.
class QTabWidget;

struct TTabItem {
    QTabWidget* TabSet = nullptr;
    int Index = -1;
    explicit operator bool() const { return TabSet && Index >= 0; }
};

bool IsTabItemLocked(const TTabItem& Item);
void SetTabItemLocked(const TTabItem& Item, bool Locked);
// The colour index of the tab; -1 for none.
int TabItemColorIndex(const TTabItem& Item);
void SetTabItemColorIndex(const TTabItem& Item, int Index);
