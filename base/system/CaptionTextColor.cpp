/*
 * Weighs the active window text colour; the weights sum to 1024, so white gives 255.
 */
#include "base/system/CaptionTextColor.h"

#include <QApplication>
#include <QPalette>

bool IsCaptionTextDark() {
    const QColor Caption = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return ((Caption.red() * 306 + Caption.green() * 601 + Caption.blue() * 117) >> 10) < 128;
}
