/*
 * Gives one item its caption and uses one hint for both tips.
 */
#include "base/menus/ItemCaptions.h"

#include <QAction>

void SetItemCaptionAndHint(QAction& Item, const QString& Caption, const QString& Hint) {
    Item.setText(Caption);
    Item.setToolTip(Hint);
    Item.setStatusTip(Hint);
}
