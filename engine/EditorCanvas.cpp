/*
 * Draws Shift-JIS text on a fixed grid, one column per byte. A run is first decoded into cells,
 * which the drawing and measuring steps then share, so each decoding replaces the run before it.
 * Where the background is known and opaque, the cells are painted directly and only glyphs
 * touching spilled ink go over them through the painter; otherwise the whole run goes through the
 * painter. The canvas keeps one face per mix of bold and italic, made when first asked for.
 */
#include "engine/EditorCanvas.h"

#include "platform/Cp932.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

namespace {
// Both marks lie beyond the 16-bit glyph indexes of font files; 0 is left to mean a cell with
// nothing to draw.
constexpr quint32 kUnknown = 0xFFFFFFFFu;
constexpr quint32 kFallback = 0xFFFFFFFEu; // the face lacks it: drawn through the system's fallback
} // namespace

// FCells is built from FRaw and FAscent, so it must stay declared after them in the class.
TGridFont::TGridFont(const QFont& Font)
    : FFont(Font), FRaw(QRawFont::fromFont(Font)), FAscent(QFontMetricsF(Font).ascent()),
      FCells(FRaw, FAscent) {}

// The high byte picks the block and the low byte the slot: U+3042 is slot 0x42 of block 0x30.
// Misses are stored as kFallback, so the font is asked once per character.
quint32 TGridFont::Glyph(char16_t Char) {
    auto& block = FGlyphs[Char >> 8];
    if (!block) {
        block = std::make_unique<std::array<quint32, 256>>();
        block->fill(kUnknown);
    }
    quint32& glyph = (*block)[Char & 0xFF];
    if (glyph != kUnknown)
        return glyph;
    const QChar ch(Char);
    quint32 index = 0;
    int count = 1;
    // Index 0 is a font's missing-glyph box, so it counts as lacking the character.
    if (FRaw.isValid() && FRaw.glyphIndexesForChars(&ch, 1, &index, &count) && count == 1 && index != 0)
        glyph = index;
    else
        glyph = kFallback;
    return glyph;
}

// The run's characters as cells; true when the face lacks one of them.
bool TGridFont::Decode(std::string_view Text) {
    FRunCells.clear();
    const std::size_t n = Text.size();
    bool fallback = false;
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(Text[i]);
        TGridCell cell;
        // The byte offset is the column: "A" followed by 0x82 0xA0 gives cells at columns 0 and 1,
        // the second two wide. A lead byte at the very end has no partner and is decoded singly.
        cell.Column = static_cast<int>(i);
        if (cp932::IsLeadByte(c) && i + 1 < n) {
            cell.Char = cp932::DecodePair(c, static_cast<unsigned char>(Text[i + 1]));
            cell.Width = 2;
        } else {
            cell.Char = c < 0x20 || c == 0x7F ? u'\0' : cp932::DecodeSingle(c);
        }
        i += static_cast<std::size_t>(cell.Width);
        // Control characters and both kinds of space get no glyph, so later steps skip them.
        if (cell.Char != u'\0' && cell.Char != u' ' && cell.Char != u'\x3000') {
            cell.Glyph = Glyph(cell.Char);
            fallback = fallback || cell.Glyph == kFallback;
        }
        FRunCells.push_back(cell);
    }
    return fallback;
}

bool TGridFont::KeepsInside(std::string_view Text, int CharWidth, int Height) {
    // Decode must come first, as it fills FRunCells for the check below. A fallback character
    // gives false because its ink is not measured here.
    if (Decode(Text) || !FCells.Measures(CharWidth, Height))
        return false;
    return std::all_of(FRunCells.begin(), FRunCells.end(), [this](const TGridCell& Cell) {
        return Cell.Glyph == 0 || FCells.Reach(Cell.Glyph, Cell.Width).Inside();
    });
}

bool TGridFont::Draw(QPainter& Painter, qreal X, qreal Top, int CharWidth, std::string_view Text, bool StrikeOut,
                     const QColor& Under, int Height) {
    const bool fallback = Decode(Text);
    // Painted cells need a solid known background and every glyph from this face; false tells the
    // caller that the ink's extent is unknown.
    if (fallback || StrikeOut || FRunCells.empty() || !Under.isValid() || Under.alpha() != 255 ||
        !FCells.Fits(Painter, X, Top, CharWidth, Height)) {
        DrawGlyphs(Painter, X, Top, CharWidth, StrikeOut, nullptr);
        return false;
    }
    // The cells a glyph's ink reaches beyond its own go out as the background, and every glyph over
    // them is drawn over that as before, in order: the same picture.
    FBlank.assign(FRunCells.size(), 0);
    const int columns = FRunCells.back().Column + FRunCells.back().Width;
    bool inside = true, blanks = false;
    for (std::size_t k = 0; k < FRunCells.size(); ++k) {
        const TGridCell& cell = FRunCells[k];
        if (cell.Glyph == 0)
            continue;
        const TGlyphReach reach = FCells.Reach(cell.Glyph, cell.Width);
        if (!reach.Measured) {
            DrawGlyphs(Painter, X, Top, CharWidth, false, nullptr);
            return false;
        }
        if (reach.Inside())
            continue;
        // A glyph at column 4, one wide, reaching 1 to the left covers columns 3 to 5. The first
        // loop starts at the glyph's own cell and marks it and the cell at column 3; the second
        // marks cells to the right that start before 5.
        const int from = cell.Column - reach.Left, to = cell.Column + cell.Width + reach.Right;
        inside = inside && reach.InRows && from >= 0 && to <= columns;
        blanks = true;
        for (std::size_t j = k + 1; j-- > 0 && FRunCells[j].Column + FRunCells[j].Width > from;)
            FBlank[j] = 1;
        for (std::size_t j = k + 1; j < FRunCells.size() && FRunCells[j].Column < to; ++j)
            FBlank[j] = 1;
    }
    const QColor colour = Painter.pen().color();
    const int x = static_cast<int>(X), top = static_cast<int>(Top);
    // Backgrounds and plain cells go out first, and the marked glyphs after them; the other way
    // round, a neighbour's cell would cut off the spilled ink.
    if (FCells.Draw(Painter, x, top, FRunCells, FBlank, colour, Under)) {
        if (blanks)
            DrawGlyphs(Painter, X, Top, CharWidth, false, &FBlank);
        return inside;
    }
    DrawGlyphs(Painter, X, Top, CharWidth, false, nullptr);
    // Comes after the glyphs are drawn, with the same arguments that Draw was given.
    FCells.Check(Painter, x, top, FRunCells, FBlank, colour, Under);
    return inside;
}

// The run's glyphs through the painter, or only those of the cells marked in Only; a character the
// face lacks goes through the system's fallback on its own.
void TGridFont::DrawGlyphs(QPainter& Painter, qreal X, qreal Top, int CharWidth, bool StrikeOut,
                           const std::vector<char>* Only) {
    FRunGlyphs.clear();
    FRunPositions.clear();
    const qreal baseline = Top + FAscent;
    for (std::size_t k = 0; k < FRunCells.size(); ++k) {
        const TGridCell& cell = FRunCells[k];
        if (cell.Glyph == 0 || (Only && !(*Only)[k]))
            continue;
        // Each glyph is placed from its column, so the font's own advances never add up to a
        // drift.
        const qreal x = X + static_cast<qreal>(cell.Column) * CharWidth;
        // Drawn at once, while the face's own glyphs are gathered into one run; the painter is
        // left with FFont set.
        if (cell.Glyph == kFallback) {
            Painter.setFont(FFont);
            Painter.drawText(QPointF(x, baseline), QString(QChar(cell.Char)));
            continue;
        }
        FRunGlyphs.append(cell.Glyph);
        FRunPositions.append(QPointF(x, baseline));
    }
    if (FRunGlyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(FRaw);
    run.setGlyphIndexes(FRunGlyphs);
    run.setPositions(FRunPositions);
    run.setStrikeOut(StrikeOut);
    Painter.drawGlyphRun(QPointF(0, 0), run);
}

// Drops the built faces, so a reference got from Face must not be kept across this call.
void TEditorCanvas::SetFont(const QFont& Font) {
    FFont = Font;
    for (auto& face : FFaces)
        face.reset();
}

TGridFont& TEditorCanvas::Face(TFontStyles Style) {
    // Bold adds 1 and italic 2, giving slots 0 to 3. Underline and strike-out have no slot and are
    // switched off in the font; Draw takes strike-out as an argument.
    const int index = (Style.testFlag(TFountainColor::fsBold) ? 1 : 0) + (Style.testFlag(TFountainColor::fsItalic) ? 2 : 0);
    std::unique_ptr<TGridFont>& face = FFaces[static_cast<std::size_t>(index)];
    if (!face) {
        QFont font(FFont);
        font.setBold(index & 1);
        font.setItalic(index & 2);
        font.setUnderline(false);
        font.setStrikeOut(false);
        face = std::make_unique<TGridFont>(font);
    }
    return *face;
}
