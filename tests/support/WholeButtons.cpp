/*
 * Goes through every button below a dialog and reports those squeezed under the size their caption
 * needs or cut off by a widget around them, carrying on after a failure so that one run names them
 * all.
 */
#include "tests/support/WholeButtons.h"

#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>

void ExpectEveryButtonWhole(const QWidget& Dialog, const std::string& Where) {
    const QList<QAbstractButton*> Buttons = Dialog.findChildren<QAbstractButton*>();
    for (const QAbstractButton* Button : Buttons) {
        // Visibility is judged relative to Dialog, so a button on a hidden page is skipped.
        if (!Button->isVisibleTo(&Dialog))
            continue;
        const std::string Name = Where + ": " + Button->text().toStdString();
        // A button without a caption (a colour swatch, say) has the size its design gives it.
        if (!Button->text().isEmpty()) {
            const int High = qobject_cast<const QPushButton*>(Button) ? Button->sizeHint().height()
                                                                      : Button->minimumSizeHint().height();
            EXPECT_GE(Button->height(), High) << Name;
            EXPECT_GE(Button->width(), Button->minimumSizeHint().width()) << Name;
        }
        // Every ancestor is checked because a button can fit its own panel while that panel runs
        // past the next one; Dialog is the last one tested.
        for (const QWidget* Holder = Button->parentWidget(); Holder; Holder = Holder->parentWidget()) {
            const QRect Shown = QRect(Button->mapTo(Holder, QPoint(0, 0)), Button->size());
            EXPECT_TRUE(Holder->rect().contains(Shown))
                << Name << " at " << Shown.x() << "," << Shown.y() << " " << Shown.width() << "x" << Shown.height()
                << " in " << Holder->objectName().toStdString() << " " << Holder->width() << "x" << Holder->height();
            if (Holder == &Dialog)
                break;
        }
    }
}
