/*
 * Draws runs of grid text by pasting glyph pictures made earlier, once a comparison has shown that
 * they equal the painter's own output. Fits comes first for a run and drops everything kept when
 * the drawing conditions change. While FTrust is Unchecked, Draw declines, the caller paints the
 * run itself, and Check compares the result and settles FTrust. Trusted opens Draw; Refused lasts
 * for the object's life, because Fits then returns before it could reset anything. Palettes hold
 * the pixels per colour pair and share one pixel count.
 */
#include "engine/EditorGlyphCells.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Kept pixels of every palette together (8 MB); past this the cells are made anew. A screen of text
// in a few colours keeps some 300 000.
constexpr std::size_t kMaxCellPixels = std::size_t(1) << 21;

// Puts the width in the low eight bits and the glyph above them: glyph 5 at width 2 gives 0x502.
// Widths that differ by 256 would share a key.
quint64 CellKey(quint32 Glyph, int Width) {
    return (quint64(Glyph) << 8) | quint64(Width & 0xFF);
}

// The image a painter draws into, when the cells can go there as they are.
QImage* CellTarget(QPainter& Painter) {
    // The engine is asked because a widget's painter names the widget as its device, while the
    // engine knows the image behind it.
    QPaintEngine* engine = Painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // Both formats take 32 bits a pixel, which the quint32 copies and comparisons here depend on.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image->devicePixelRatio() == 1.0 ? image : nullptr;
}

void DrawGlyph(QPainter& Painter, const QRawFont& Raw, quint32 Glyph, QPointF At) {
    QGlyphRun run;
    run.setRawFont(Raw);
    run.setGlyphIndexes({Glyph});
    run.setPositions({At});
    Painter.drawGlyphRun(QPointF(0, 0), run);
}
} // namespace

void TGlyphCells::Reset() {
    FTrust = TTrust::Unchecked;
    FReach.clear();
    FPalettes.clear();
    FPixelCount = 0;
}

bool TGlyphCells::Fits(QPainter& Painter, qreal X, qreal Top, int CharWidth, int Height) {
    if (FTrust == TTrust::Refused || !FRaw.isValid() || CharWidth <= 0 || Height <= 0 ||
        X != std::floor(X) || Top != std::floor(Top))
        return false;
    const QImage* target = CellTarget(Painter);
    if (!target || Painter.opacity() != 1.0 || Painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform transform = Painter.deviceTransform();
    // Scaling, rotation or a fractional shift would place glyph edges between pixels, where a kept
    // cell no longer matches.
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return false;
    // A widget's painter may draw glyphs otherwise than an image's (in the screen's glyph format).
    const int deviceType = Painter.device() ? Painter.device()->devType() : 0;
    // Any difference here makes kept pixels and measured reaches wrong. Going from 8 to 9 pixels a
    // column, for instance, empties both and returns to Unchecked, so the next run is painted and
    // compared again.
    if (target->format() != FFormat || CharWidth != FCharWidth || Height != FHeight || Painter.renderHints() != FHints ||
        deviceType != FDeviceType) {
        Reset();
        FDeviceType = deviceType;
        FFormat = target->format();
        FCharWidth = CharWidth;
        FHeight = Height;
        FHints = Painter.renderHints();
    }
    return true;
}

// Drawn white over nothing, every pixel the glyph touches takes some alpha.
TGlyphReach TGlyphCells::Reach(quint32 Glyph, int Width) {
    // The entry goes in before measuring, so a glyph given up on below is remembered as unmeasured
    // and not tried again.
    const auto [known, added] = FReach.try_emplace(CellKey(Glyph, Width));
    TGlyphReach& reach = known->second;
    if (!added)
        return reach;
    const int cellWidth = Width * FCharWidth;
    const QRectF box = FRaw.boundingRect(Glyph);
    // The largest overhang on any side, in pixels. The box is relative to the baseline: with an
    // ascent of 12 and a top of -14 the glyph rises 2 above the cell.
    const qreal beyond = std::max({qreal(0), -box.left(), box.right() - cellWidth, -(FAscent + box.top()),
                                   FAscent + box.bottom() - FHeight});
    if (beyond > 64)
        return reach;
    // Three spare pixels beyond the outline leave room for smoothing that spreads past it.
    const int margin = 3 + static_cast<int>(std::ceil(beyond));
    QImage probe(cellWidth + 2 * margin, FHeight + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        painter.setRenderHints(FHints);
        painter.setPen(Qt::white);
        DrawGlyph(painter, FRaw, Glyph, QPointF(margin, margin + FAscent));
    }
    // Starting from the cell's own edges makes ink that stays inside count as no reach at all.
    int left = margin, right = margin + cellWidth; // the ink's columns of pixels, [left, right)
    for (int y = 0; y < probe.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        const bool band = y >= margin && y < margin + FHeight;
        for (int x = 0; x < probe.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            reach.InRows = reach.InRows && band;
        }
    }
    // Rounds up to whole columns: at 8 pixels a column, 1 pixel over gives 1, 9 give 2 and none
    // gives 0.
    reach.Left = (margin - left + FCharWidth - 1) / FCharWidth;
    reach.Right = (right - margin - cellWidth + FCharWidth - 1) / FCharWidth;
    reach.Measured = true;
    return reach;
}

// Finds or adds the palette of a colour pair. The reference outlives swaps and growth of the
// vector, since each palette sits in its own allocation, but not the clearing in Draw.
TGlyphCells::TPalette& TGlyphCells::Palette(const QColor& Colour, const QColor& Under) {
    const QRgba64 colour = Colour.rgba64(), under = Under.rgba64();
    for (std::size_t k = 0; k < FPalettes.size(); ++k) {
        if (FPalettes[k]->Colour == colour && FPalettes[k]->Under == under) {
            if (k > 0)
                std::swap(FPalettes[k], FPalettes[k - 1]); // the busy ones drift to the front
            return *FPalettes[k > 0 ? k - 1 : 0];
        }
    }
    FPalettes.push_back(std::make_unique<TPalette>());
    FPalettes.back()->Colour = colour;
    FPalettes.back()->Under = under;
    return *FPalettes.back();
}

// A cell as the painter draws it: Under filled, the glyph drawn over it in Colour.
const quint32* TGlyphCells::Cell(TPalette& Palette, quint32 Glyph, int Width) {
    // The returned pointer holds only until the next Cell call on this palette, which may move
    // Pixels; that is why Offsets stores indexes.
    const quint64 key = CellKey(Glyph, Width);
    if (const auto found = Palette.Offsets.find(key); found != Palette.Offsets.end())
        return Palette.Pixels.data() + found->second;
    const int cellWidth = Width * FCharWidth;
    QImage cell(cellWidth, FHeight, FFormat);
    {
        QPainter painter(&cell);
        painter.setRenderHints(FHints);
        painter.fillRect(cell.rect(), QColor::fromRgba64(Palette.Under));
        if (Glyph != 0) {
            painter.setPen(QColor::fromRgba64(Palette.Colour));
            DrawGlyph(painter, FRaw, Glyph, QPointF(0, FAscent));
        }
    }
    const std::size_t offset = Palette.Pixels.size();
    Palette.Pixels.resize(offset + std::size_t(cellWidth) * FHeight);
    // Rows are packed without gaps, so row y starts y * cellWidth after the offset; an 8 by 16
    // cell takes 128 pixels.
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(Palette.Pixels.data() + offset + std::size_t(y) * cellWidth, cell.constScanLine(y),
                    std::size_t(cellWidth) * sizeof(quint32));
    Palette.Offsets.emplace(key, offset);
    FPixelCount += std::size_t(cellWidth) * FHeight;
    return Palette.Pixels.data() + offset;
}

bool TGlyphCells::Draw(QPainter& Painter, int X, int Top, const std::vector<TGridCell>& Cells,
                       const std::vector<char>& Blank, const QColor& Colour, const QColor& Under) {
    if (FTrust != TTrust::Trusted || Cells.empty())
        return false;
    // Must come before Palette is called, or the reference would point into a cleared palette. A
    // run may overshoot the limit; the next Draw then empties the store.
    if (FPixelCount > kMaxCellPixels) {
        FPalettes.clear();
        FPixelCount = 0;
    }
    TPalette& palette = Palette(Colour, Under);
    // The last cell sets the width, so Cells must be in column order: column 9, width 2, at 8
    // pixels gives 88.
    const int width = (Cells.back().Column + Cells.back().Width) * FCharWidth;
    // The run image only grows for a given height and format and is not cleared, so a column no
    // cell covers would show an earlier run.
    if (FRun.format() != FFormat || FRun.width() < width || FRun.height() != FHeight)
        FRun = QImage(std::max(width, FRun.width()), FHeight, FFormat);
    const qsizetype stride = FRun.bytesPerLine() / qsizetype(sizeof(quint32));
    auto* run = reinterpret_cast<quint32*>(FRun.bits());
    for (std::size_t k = 0; k < Cells.size(); ++k) {
        const TGridCell& cell = Cells[k];
        const quint32* pixels = Cell(palette, Blank[k] ? 0 : cell.Glyph, cell.Width);
        const int cellWidth = cell.Width * FCharWidth;
        quint32* to = run + cell.Column * FCharWidth;
        for (int y = 0; y < FHeight; ++y, to += stride, pixels += cellWidth)
            std::memcpy(to, pixels, std::size_t(cellWidth) * sizeof(quint32));
    }
    // Going out through the painter keeps its clip and translation in force; the source rectangle
    // cuts off the unused right part of a wider FRun.
    Painter.drawImage(QPoint(X, Top), FRun, QRect(0, 0, width, FHeight));
    return true;
}

void TGlyphCells::Check(QPainter& Painter, int X, int Top, const std::vector<TGridCell>& Cells,
                        const std::vector<char>& Blank, const QColor& Colour, const QColor& Under) {
    if (FTrust != TTrust::Unchecked)
        return;
    const QImage* target = CellTarget(Painter);
    if (!target)
        return;
    const QTransform transform = Painter.deviceTransform();
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    // Gathers, in image coordinates, where the painter could really have drawn. An empty system
    // clip means there is none, not that everything is shut out.
    QRegion painted(target->rect());
    if (const QRegion system = Painter.paintEngine()->systemClip(); !system.isEmpty())
        painted &= system;
    if (Painter.hasClipping())
        painted &= Painter.clipRegion().translated(offset);
    TPalette& palette = Palette(Colour, Under);
    int compared = 0;
    for (std::size_t k = 0; k < Cells.size(); ++k) {
        const TGridCell& cell = Cells[k];
        const int cellWidth = cell.Width * FCharWidth;
        const QRect area = QRect(X + cell.Column * FCharWidth, Top, cellWidth, FHeight).translated(offset);
        // A partly clipped cell still holds older pixels and would fail the comparison for no
        // reason of drawing.
        if (cell.Glyph == 0 || Blank[k] || !QRegion(area).subtracted(painted).isEmpty())
            continue;
        const quint32* pixels = Cell(palette, cell.Glyph, cell.Width);
        for (int y = 0; y < FHeight; ++y, pixels += cellWidth) {
            const auto* drawn = reinterpret_cast<const quint32*>(target->constScanLine(area.top() + y)) + area.left();
            if (std::memcmp(drawn, pixels, std::size_t(cellWidth) * sizeof(quint32)) != 0) {
                // Reset sets Unchecked, so Refused has to be written after it. One differing pixel
                // is enough to get here.
                Reset();
                FTrust = TTrust::Refused;
                return;
            }
        }
        ++compared;
    }
    // With nothing compared the state stays Unchecked, and a later run gets its turn.
    if (compared > 0)
        FTrust = TTrust::Trusted;
}
