#pragma once
// The user's customised shortcuts put onto menu items made at run time, matched by the items' names.
class QAction;
class QMenu;

// The item's name in the customised list: a value other than empty and "0" becomes its shortcut, an
// empty value or "0" takes its shortcut away; a name not in the list keeps its shortcut.
void ApplyCustomShortcut(QAction& Item);
// Every item of the menu in order, submenus walked the same way.
void ApplyCustomShortcuts(QMenu& Menu);
