/*
 * Updates a visible status label's caption and hint, and in the fitted variant also fixes its
 * width to suit the caption.
 */
#include "base/messages/StatusItemCaptions.h"

#include "base/hooks/NeighbourServices.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

void SetStatusItemText(QWidget* Item, const QString& Caption, const QString& Hint) {
    auto* Label = qobject_cast<QLabel*>(Item);
    if (!Label || !Label->isVisible())
        return;
    if (Label->text() != Caption)
        Label->setText(Caption);
    Label->setToolTip(Hint);
}

void SetStatusItemTextFitted(QWidget* Item, const QString& Caption, const QString& Hint) {
    SetStatusItemText(Item, Caption, Hint);
    if (!Item || !Item->isVisible())
        return;
    // The width is measured in the main window's font while it exists.
    const QWidget* Main = MainWindowForm;
    const QFontMetrics Metrics(Main ? Main->font() : Item->font());
    // The "99" floor keeps short captions from shrinking the item: with widths 14 and 6 it gets 26
    // pixels, with 14 and 30 it gets 42.
    Item->setFixedWidth(std::max(Metrics.horizontalAdvance(QStringLiteral("99")), Metrics.horizontalAdvance(Caption)) + 12);
}
