/*
 * Stores a command's shortcut twice: as the key sequence the toolkit acts on, and as the raw value
 * that ItemShortCut reads back.
 */
#include "ShortcutItems.h"

#include <QAction>
#include <QVariant>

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
    // A property never set reads as an invalid variant, which converts to 0.
    return TShortCut(Item.property(kShortCutProperty).toUInt());
}
