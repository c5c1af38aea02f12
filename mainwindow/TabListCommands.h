#pragma once
// The commands of the editor windows that open the open-tab list dialogs and the fixed-phrase
// dialogs, and the two window-menu items that choose tabs to close or keep.
class QMenu;
class TKestMainForm;
class TKestrinTeBasicForm;

// The window's commands must exist already (made with the window's other layer commands).
void ConnectTabListCommands(TKestrinTeBasicForm& Form);

// The handlers of those commands. The tab-list dialogs list the main window's tabs, whichever window
// asked: choose tabs to close, choose tabs to keep (the others close), sort the tabs.
void ActionChoiceAndCloseExecute();
void ActionChoiceAndOtherCloseExecute();
void ActionSortTabExecute();
// The fixed-phrase palette for the window's active editor, from the menu and from the editor popup.
void SpTBXTeikeiInsClick(TKestrinTeBasicForm& Form);
void SpTBXItemPopInsClick(TKestrinTeBasicForm& Form);
// The separator and the items "mnuWindowSub11" (choose and close) and "mnuWindowSub12" (choose and
// keep) at the end of the window menu, enabled when the first tab set has more than one tab.
void AddWindowSubItems(TKestMainForm& Form, QMenu* WindowMenu);
