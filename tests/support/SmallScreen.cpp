/*
 * Compares the dialog's size hint with the room, first as the dialog stands and then after
 * switching to each tab page.
 */
#include "tests/support/SmallScreen.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

void ExpectFitsASmallScreen(QWidget& Dialog) {
    const auto Check = [&](const QString& Page) {
        const QSize Hint = Dialog.sizeHint();
        EXPECT_LE(Hint.height(), kSmallScreenRoom.height()) << Dialog.windowTitle().toStdString() << " / " << Page.toStdString();
        EXPECT_LE(Hint.width(), kSmallScreenRoom.width()) << Dialog.windowTitle().toStdString() << " / " << Page.toStdString();
    };
    Check(QString());
    for (QTabWidget* Tabs : Dialog.findChildren<QTabWidget*>())
        for (int Index = 0; Index < Tabs->count(); ++Index) {
            Tabs->setCurrentIndex(Index);
            // Delivers what the page change posted before the hint is read; the last page stays
            // current afterwards.
            QApplication::processEvents();
            Check(Tabs->tabText(Index));
        }
}
