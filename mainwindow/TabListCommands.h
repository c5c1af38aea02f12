#pragma once
// The commands of the editor windows that open the open-tab list dialogs and the fixed-phrase
// dialogs, and the two window-menu items that choose tabs to close or keep.
class QMenu;
class TKestMainForm;
class TKestrinTeBasicForm;

// The window's commands must exist already (made with the window's other layer commands).
void ConnectTabListCommands(TKestrinTeBasicForm& Form);
// The separator and the items "mnuWindowSub11" (choose and close) and "mnuWindowSub12" (choose and
// keep) at the end of the window menu, enabled when the first tab set has more than one tab.
void AddWindowSubItems(TKestMainForm& Form, QMenu* WindowMenu);
