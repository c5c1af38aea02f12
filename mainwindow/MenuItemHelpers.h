#pragma once
// Helpers for the menus and toolbars of the editor windows: refreshing the submenus that fill
// themselves, the hint of the item under the mouse, the path part of "name=file=path" list entries,
// and the request that makes a tab set lay out its tabs again.
//
// A submenu here fills itself when it is about to show; refreshing it runs that fill without showing
// it, so that its items exist (and take their keys) before the user first opens it.
#include "base/menus/ItemCaptions.h"
#include "base/menus/ShortcutItems.h"
#include "platform/MessageNumbers.h"
#include "platform/TStringList.h"

#include <QString>

class QMenu;
class QObject;
class QPoint;
class QWidget;
class TTabEditorBasicForm;

// False for the history submenus and the open-folders submenu ("mnuOpened", "mnuOpenFolderHistory",
// "mnuHistory", "mnuSaveFolderHistory", "mnuOpenedFolder") and for unnamed menus: they are filled only
// when the user opens them.
bool IsRefreshableMenuName(const QString& Name);
// Fills a submenu the way it fills itself when it opens, when its name allows that.
void RefreshSubmenuItem(QMenu& Item);
// Refreshes a submenu and, depth first, the submenus in it. The drives submenu "mnuMyPC" is left as
// it is while FKidoExplorer is off; a "mnuOpenedFolder" submenu ends the walk of its level (it and
// the submenus after it stay as they are).
void RefreshMenuTree(QMenu& Item);
// Every submenu of the window's menu bar is refreshed, and the diff submenu is built.
void RefreshMenuBarMenus(TTabEditorBasicForm& Form);

// The hint of the toolbar or menu item under the screen point in Control (a tool button, a toolbar, a
// menu or a menu bar): its status-bar hint, else its tooltip; empty where there is no item.
QString GetMenuItemHint(QWidget* Control, const QPoint& ScreenPoint);

// Every entry becomes its path: the text after its second "=" ("name=file=path"), after its first
// when it has one only, the whole entry when it has none. A file name that itself holds "=" is kept
// whole when the path ends in it.
void StripTwoKeyParts(TTntStringList& List);

// Posts WM_TABSETUPDATE to the tab set.
void PostTabSetUpdate(QObject* TabSet);
