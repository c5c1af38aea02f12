/*
 * Keeps a tab's lock flag and colour index as two keys of a map in the tab bar's own tab data. An
 * item that tests false or lies past the last tab reads as unlocked with colour -1, and writes to
 * it are dropped.
 */
#include "services/TabItems.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVariantMap>

namespace {

const QString kLocked = QStringLiteral("Locked");
const QString kColor = QStringLiteral("Color");

QVariantMap ItemData(const TTabItem& Item) {
    if (!Item || Item.Index >= Item.TabSet->count())
        return {};
    return Item.TabSet->tabBar()->tabData(Item.Index).toMap();
}

void SetItemData(const TTabItem& Item, const QString& Key, const QVariant& Value) {
    if (!Item || Item.Index >= Item.TabSet->count())
        return;
    // Starts from the stored map, so setting one key keeps the other.
    QVariantMap Data = ItemData(Item);
    Data.insert(Key, Value);
    Item.TabSet->tabBar()->setTabData(Item.Index, Data);
}

} // namespace

bool IsTabItemLocked(const TTabItem& Item) { return ItemData(Item).value(kLocked, false).toBool(); }
void SetTabItemLocked(const TTabItem& Item, bool Locked) { SetItemData(Item, kLocked, Locked); }
int TabItemColorIndex(const TTabItem& Item) { return ItemData(Item).value(kColor, -1).toInt(); }
void SetTabItemColorIndex(const TTabItem& Item, int Index) { SetItemData(Item, kColor, Index); }
