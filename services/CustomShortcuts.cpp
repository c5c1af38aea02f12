/*
 * Walks a menu depth first and looks items up by object name in two parallel lists, where the
 * name's index in Keys picks the value.
 */
#include "services/CustomShortcuts.h"

#include "base/menus/ShortcutItems.h"
#include "settings/ShortcutLists.h"

#include <QAction>
#include <QMenu>

void ApplyCustomShortcut(QAction& Item) {
    const int Index = ShortcutLists.Keys.IndexOf(Item.objectName().toStdString());
    // A key without a value at the same index counts as unlisted.
    if (Index < 0 || Index >= ShortcutLists.Values.Count())
        return;
    const std::string Value = ShortcutLists.Values.Get(Index);
    SetItemShortCut(Item, Value.empty() || Value == "0" ? NoShortCut() : TextToKeyShortCut(QString::fromStdString(Value)));
}

void ApplyCustomShortcuts(QMenu& Menu) {
    for (QAction* Item : Menu.actions()) {
        if (QMenu* Submenu = Item->menu())
            ApplyCustomShortcuts(*Submenu);
        else if (!Item->isSeparator())
            ApplyCustomShortcut(*Item);
    }
}
