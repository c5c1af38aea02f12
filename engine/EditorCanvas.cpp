#include "EditorCanvas.h"

#include "Cp932.h"

#include <QGlyphRun>
#include <QPainter>

namespace {
constexpr quint32 kUnknown = 0xFFFFFFFFu;
constexpr quint32 kFallback = 0xFFFFFFFEu; // the face lacks it: drawn through the system's fallback
} // namespace

TGridFont::TGridFont(const QFont& Font)
    : FFont(Font), FRaw(QRawFont::fromFont(Font)), FAscent(QFontMetricsF(Font).ascent()), FGlyphs(0x10000, kUnknown) {}

quint32 TGridFont::Glyph(char16_t Char) {
    quint32& glyph = FGlyphs[Char];
    if (glyph != kUnknown)
        return glyph;
    const QChar ch(Char);
    quint32 index = 0;
    int count = 1;
    if (FRaw.isValid() && FRaw.glyphIndexesForChars(&ch, 1, &index, &count) && count == 1 && index != 0)
        glyph = index;
    else
        glyph = kFallback;
    return glyph;
}

void TGridFont::Draw(QPainter& Painter, qreal X, qreal Top, int CharWidth, std::string_view Text, bool StrikeOut) {
    FRunGlyphs.clear();
    FRunPositions.clear();
    const qreal baseline = Top + FAscent;
    const std::size_t n = Text.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(Text[i]);
        char16_t ch;
        std::size_t width = 1;
        if (cp932::IsLeadByte(c) && i + 1 < n) {
            ch = cp932::DecodePair(c, static_cast<unsigned char>(Text[i + 1]));
            width = 2;
        } else {
            ch = c < 0x20 || c == 0x7F ? u'\0' : cp932::DecodeSingle(c);
        }
        const qreal x = X + static_cast<qreal>(i) * CharWidth;
        i += width;
        if (ch == u'\0' || ch == u' ' || ch == u'\x3000')
            continue;
        const quint32 glyph = Glyph(ch);
        if (glyph == kFallback) {
            Painter.setFont(FFont);
            Painter.drawText(QPointF(x, baseline), QString(QChar(ch)));
            continue;
        }
        FRunGlyphs.append(glyph);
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

void TEditorCanvas::SetFont(const QFont& Font) {
    FFont = Font;
    for (auto& face : FFaces)
        face.reset();
}

TGridFont& TEditorCanvas::Face(TFontStyles Style) {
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
