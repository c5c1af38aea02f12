#pragma once
// Restores the default theme and visual styles after each test, and reads colours and text ink
// from rendered images.
#include "base/controls/ThemeColors.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

class ThemeTest : public testing::Test {
protected:
    void TearDown() override {
        TBXSetTheme("Default");
        SetUsingVisualStyles(true);
    }
};

// The smallest rectangle holding every pixel that differs from Background.
inline QRect InkRect(const QImage& Image, QRgb Background) {
    QRect Ink;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) != (Background & 0xFFFFFF))
                Ink |= QRect(x, y, 1, 1);
    return Ink;
}

// Whether the image holds a pixel of that colour.
inline bool HasColor(const QImage& Image, QRgb Color) {
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF))
                return true;
    return false;
}
