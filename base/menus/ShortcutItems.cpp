/*
 * Keeps a command's shortcut on its QAction twice, as the key sequence Qt acts on and as the raw
 * value in a dynamic property, and reads it back with the property taking precedence. The
 * remaining functions only read captions, names and kind off an item, for the lists that show it.
 */
#include "base/menus/ShortcutItems.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidgetAction>

namespace {
constexpr char kShortCutProperty[] = "ShortCut";
}

void SetItemShortCut(QAction& Item, TShortCut ShortCut) {
    Item.setShortcut(ShortCutToKeySequence(ShortCut));
    Item.setProperty(kShortCutProperty, QVariant::fromValue<uint>(ShortCut));
    if (IsNumPadKey(ShortCut))
        Item.setText(CaptionWithShortCut(Item.text(), ShortCut));
}

TShortCut ItemShortCut(const QAction& Item) {
    const QVariant Stored = Item.property(kShortCutProperty);
    // A stored 0 is valid too, so it is returned as it is, without a look at the key sequence.
    return Stored.isValid() ? TShortCut(Stored.toUInt()) : KeySequenceToShortCut(Item.shortcut());
}

bool IsPlainVisibleItem(const QAction& Item) {
    return Item.isVisible() && !Item.menu() && !Item.isSeparator() && !qobject_cast<const QWidgetAction*>(&Item);
}

QString ItemDisplayCaption(const QAction& Item) {
    if (Item.isSeparator())
        return Item.objectName();
    QString Caption = Item.menu() ? Item.menu()->title() : Item.text();
    // "&Open\tCtrl+O" comes out as "Open".
    const qsizetype Tab = Caption.indexOf(u'\t');
    if (Tab >= 0)
        Caption.truncate(Tab);
    return Caption.remove(u'&');
}

QString ItemComponentName(const QAction& Item) {
    if (!Item.objectName().isEmpty() || !Item.menu())
        return Item.objectName();
    return Item.menu()->objectName();
}

QString ItemActionName(const QAction& Item) {
    const QString Command = Item.property("Command").toString();
    if (!Command.isEmpty())
        return Command;
    return Item.property("Category").isValid() ? Item.objectName() : QString();
}
