/*
 * Draws dotted lines directly or from a cache that keeps one bitmap per colour pair.
 * DrawDotLineCached asks the collection for the bitmap, which is painted once by DrawDotLine, and
 * copies the part it needs.
 */
#include "engine/DotLine.h"

#include "engine/EngineStartup.h"

#include <QPainter>
#include <algorithm>
#include <memory>

TDotLineCollection* DotLineCache = nullptr;

void DrawDotLine(QPainter& Canvas, int X, int Y, const QColor& BkColor, const QColor& DotColor, int Width) {
    if (Width <= 0)
        return;
    Canvas.fillRect(X, Y, Width, 1, BkColor);
    Canvas.setPen(DotColor);
    for (int i = 0; i < Width; i += 2)
        Canvas.drawPoint(X + i, Y);
}

// The width is raised to at least 1, since a QImage of width 0 is null and cannot be painted on.
TDotLineItem::TDotLineItem(const QColor& DotColor, const QColor& BkColor, int Width)
    : FBitmap(std::max(Width, 1), 1, QImage::Format_RGB32), FBkColor(BkColor), FDotColor(DotColor) {
    QPainter painter(&FBitmap);
    DrawDotLine(painter, 0, 0, BkColor, DotColor, FBitmap.width());
}

const QImage& TDotLineCollection::GetBitmap(const QColor& DotColor, const QColor& BkColor) {
    for (int i = 0; i < Count(); ++i) {
        auto* item = static_cast<TDotLineItem*>(Item(i));
        if (item->DotColor() == DotColor && item->BkColor() == BkColor)
            return item->Bitmap();
    }
    // The width is fixed when the item is made; later changes to VirtualScreenWidth do not reach
    // it.
    auto* item = AddItem(std::make_unique<TDotLineItem>(DotColor, BkColor, VirtualScreenWidth));
    return static_cast<TDotLineItem*>(item)->Bitmap();
}

void DrawDotLineCached(QPainter& Canvas, int X1, int Y, const QColor& BkColor, const QColor& DotColor, int X2) {
    if (!DotLineCache || X2 < X1)
        return;
    const QImage& line = DotLineCache->GetBitmap(DotColor, BkColor);
    // X2 is included: 10 to 14 copies 5 pixels. The copy starts at the bitmap's first dot, so the
    // pattern begins at X1.
    const int width = std::min(X2 - X1 + 1, line.width());
    Canvas.drawImage(QPoint(X1, Y), line, QRect(0, 0, width, 1));
}
