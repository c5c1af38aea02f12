#pragma once
// The window lists of the menus: the tabs of the main window's first tab set and the floating editor
// windows. Mode 0 serves the main window's own menus; mode 1 the menus of other windows and of the
// tray, whose items bring the main window forward first.
class QMenu;
class TTabEditorBasicForm;

// Appends one item per tab of the main window's first tab set: its caption, with "(更新)" when the
// document is modified, the path as hint, the tab index as Tag and the tab's image. With ForFirstSet
// the first set's active tab is checked and a click activates the tab there; without it the same for
// the second set (the list still shows the first set's tabs, which the second set mirrors).
void FillTabListMenu(TTabEditorBasicForm& Form, QMenu& Menu, int Mode, bool ForFirstSet);
// Appends a separator, one item per floating editor window (the most recently active first): its
// caption's file name, the caption as hint, Tag the window handle, checked when it is Form itself,
// named after the menu followed by "mnuFloat" and a number; a click brings that window forward.
// Then a closing separator.
void FillEditorWindowMenu(TTabEditorBasicForm& Form, QMenu& Menu, int Mode);
