/*
 * Fills submenus before they are opened, finds the hint of the item under a screen point and cuts
 * list entries down to their paths. A refresh goes from the menu bar into each top menu and on
 * down through its submenus, sending each permitted menu the signal that makes it fill itself.
 */
#include "mainwindow/MenuItemHelpers.h"

#include "mainwindow/FindReplace.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "tools/Unitgaibu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Folder submenus fill themselves from the disk; a folder that links back to one above it must not
// make the walk endless.
constexpr int kMaxMenuDepth = 16;

void RefreshMenuTreeAt(QMenu& Item, int Depth) {
    if (Item.objectName() == QLatin1String("mnuMyPC") && !Prefs.FKidoExplorer)
        return;
    RefreshSubmenuItem(Item);
    // The top menu has depth 0, so a menu at depth 16 is still filled, but the submenus in it are
    // not visited.
    if (Depth >= kMaxMenuDepth)
        return;
    // The items are read only after the fill above, so submenus it has just added are walked too.
    for (QAction* Child : Item.actions()) {
        QMenu* Sub = Child->menu();
        if (!Sub)
            continue;
        if (Sub->objectName() == QLatin1String("mnuOpenedFolder"))
            break;
        RefreshMenuTreeAt(*Sub, Depth + 1);
    }
}

// A tool button answers with its default action wherever the point lies. The other kinds look the
// item up in their own coordinates, so the screen point is mapped first.
QAction* ItemAt(QWidget* Control, const QPoint& ScreenPoint) {
    if (auto* Button = qobject_cast<QToolButton*>(Control))
        return Button->defaultAction();
    if (auto* Bar = qobject_cast<QToolBar*>(Control))
        return Bar->actionAt(Bar->mapFromGlobal(ScreenPoint));
    if (auto* Menu = qobject_cast<QMenu*>(Control))
        return Menu->actionAt(Menu->mapFromGlobal(ScreenPoint));
    if (auto* MenuBar = qobject_cast<QMenuBar*>(Control))
        return MenuBar->actionAt(MenuBar->mapFromGlobal(ScreenPoint));
    return nullptr;
}

} // namespace

bool IsRefreshableMenuName(const QString& Name) {
    static const QStringList kFilledWhenOpened{
        QStringLiteral("mnuOpened"), QStringLiteral("mnuOpenFolderHistory"), QStringLiteral("mnuHistory"),
        QStringLiteral("mnuSaveFolderHistory"), QStringLiteral("mnuOpenedFolder")};
    return !Name.isEmpty() && !kFilledWhenOpened.contains(Name);
}

void RefreshSubmenuItem(QMenu& Item) {
    if (IsRefreshableMenuName(Item.objectName()))
        emit Item.aboutToShow();
}

void RefreshMenuTree(QMenu& Item) { RefreshMenuTreeAt(Item, 0); }

void RefreshMenuBarMenus(TTabEditorBasicForm& Form) {
    if (QMenuBar* Bar = Form.SpTBXToolbar1)
        for (QAction* Top : Bar->actions())
            if (QMenu* Menu = Top->menu())
                RefreshMenuTree(*Menu);
    // Runs even when the window has no menu bar.
    BuildDiffMenu(Form, true);
}

QString GetMenuItemHint(QWidget* Control, const QPoint& ScreenPoint) {
    const QAction* Item = Control ? ItemAt(Control, ScreenPoint) : nullptr;
    if (!Item || Item->isSeparator())
        return {};
    // Qt's toolTip falls back on the item's text when no tip was set, so a captioned item still
    // gives a hint.
    return Item->statusTip().isEmpty() ? Item->toolTip() : Item->statusTip();
}

void StripTwoKeyParts(TTntStringList& List) {
    for (int Index = 0; Index < List.Count(); ++Index)
        List.Put(Index, SplitGaibuEntry(List.Get(Index)).Path);
}

void PostTabSetUpdate(QObject* TabSet) { PostMessage(TabSet, WM_TABSETUPDATE); }
