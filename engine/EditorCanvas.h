#pragma once
// The control's drawing state during a paint, in the manner of a canvas: a font colour, a brush and
// a font style that the painters set before each output, and the output of Shift-JIS text on the
// column grid. Every byte takes exactly one column of CharWidth pixels whatever the font's own
// advances, so a double-byte character takes two columns and nothing drifts off the grid.
#include "engine/EditorGlyphCells.h"
#include "engine/FountainColor.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

class QPainter;

// Glyphs of one font face, looked up once per character.
class TGridFont {
public:
    explicit TGridFont(const QFont& Font);
    // Draws Text with its first byte's column starting at X and the font cell's top at Top, in the
    // painter's pen colour. Control bytes are left blank; a character the face lacks is drawn by the
    // system's fallback in its cell. Under, when valid, is the opaque colour that fills the band of
    // Height pixels under every cell of the run: the run may then come from painted cells. True when
    // all the ink is known to keep inside the run's own cells.
    bool Draw(QPainter& Painter, qreal X, qreal Top, int CharWidth, std::string_view Text, bool StrikeOut = false,
              const QColor& Under = {}, int Height = 0);

    // Whether every glyph of Text is known to keep its ink inside its own cells of CharWidth by
    // Height pixels: cells side by side then draw as one run the same as one by one.
    bool KeepsInside(std::string_view Text, int CharWidth, int Height);

private:
    quint32 Glyph(char16_t Char);
    bool Decode(std::string_view Text);
    void DrawGlyphs(QPainter& Painter, qreal X, qreal Top, int CharWidth, bool StrikeOut, const std::vector<char>* Only);

    QFont FFont;
    QRawFont FRaw;
    qreal FAscent = 0;
    // Per UTF-16 unit, in blocks of 256 units made on first use (a text touches a few of them);
    // kUnknown until looked up.
    std::array<std::unique_ptr<std::array<quint32, 256>>, 256> FGlyphs;
    TGlyphCells FCells;
    std::vector<TGridCell> FRunCells;
    std::vector<char> FBlank; // per cell of the run: goes out blank, its glyph drawn over

    QList<quint32> FRunGlyphs;
    QList<QPointF> FRunPositions;
};

class TEditorCanvas {
public:
    using TFontStyles = TFountainColor::TFontStyles;

    // The editor font; the styled faces are made on first use.
    void SetFont(const QFont& Font);
    const QFont& Font() const { return FFont; }
    TGridFont& Face(TFontStyles Style);

    QPainter* Painter = nullptr; // set only while the control paints
    QColor FontColor;
    QColor BrushColor;
    bool BrushClear = false;
    TFontStyles Style;
    // What lies under text drawn with a clear brush, where the painter knows it (invalid where not):
    // the row's background, as long as all ink drawn over it kept inside its own cells.
    QColor ClearUnder;
    bool InkInCells = true;

private:
    QFont FFont;
    std::array<std::unique_ptr<TGridFont>, 4> FFaces; // plain, bold, italic, bold italic
};
