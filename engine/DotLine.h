#pragma once
// Dotted lines one pixel high, drawn by copying from a bitmap made once per colour pair.
#include "platform/Collection.h"

#include <QColor>
#include <QImage>

class QPainter;

// Fills the row from X to X + Width - 1 at Y with BkColor, then sets every other pixel, starting with
// the first, to DotColor.
void DrawDotLine(QPainter& Canvas, int X, int Y, const QColor& BkColor, const QColor& DotColor, int Width);

// One cached dotted line as wide as the virtual screen was when it was made.
class TDotLineItem : public TCollectionItem {
    Q_OBJECT
public:
    TDotLineItem(const QColor& DotColor, const QColor& BkColor, int Width);

    const QImage& Bitmap() const { return FBitmap; }
    QColor BkColor() const { return FBkColor; }
    QColor DotColor() const { return FDotColor; }

private:
    QImage FBitmap;
    QColor FBkColor;
    QColor FDotColor;
};

class TDotLineCollection : public TCollection {
    Q_OBJECT
public:
    using TCollection::TCollection;
    // The cached line of these colours, made on first use.
    const QImage& GetBitmap(const QColor& DotColor, const QColor& BkColor);
};

// The cache of the engine, alive between engine start-up and shut-down.
extern TDotLineCollection* DotLineCache;

// Copies pixels 0 to X2 - X1 of the cached line of these colours to row Y, from X1 to X2 inclusive.
void DrawDotLineCached(QPainter& Canvas, int X1, int Y, const QColor& BkColor, const QColor& DotColor, int X2);
