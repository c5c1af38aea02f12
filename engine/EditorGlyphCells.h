#pragma once
// Painted cells of the column grid. A cell is one character's glyph drawn in one colour over one
// opaque background, kept as the pixels that drawing gives; a run of cells then goes out as one image
// copy instead of a blend of every glyph's coverage. Only glyphs whose ink keeps inside their own
// cells are kept, so that cells side by side are the very picture the glyphs drawn one after another
// make. The kept cells are checked once against what the painter itself drew over the same
// background; a painter that draws text otherwise (another glyph format or blend) keeps drawing
// glyphs.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <memory>
#include <unordered_map>
#include <vector>

// One character of a run on the grid.
struct TGridCell {
    quint32 Glyph = 0;   // 0: nothing drawn (a blank or a control byte)
    char16_t Char = 0;   // the character, for one the face lacks
    int Column = 0;      // columns from the run's start
    int Width = 1;       // columns taken
};

// Where a glyph's ink goes beyond its own cell: whole columns to the left and right, and whether it
// keeps to the cell's rows. Unmeasured when it reaches too far to be measured.
struct TGlyphReach {
    bool Measured = false;
    int Left = 0, Right = 0;
    bool InRows = true;
    bool Inside() const { return Measured && Left == 0 && Right == 0 && InRows; }
};

class TGlyphCells {
public:
    TGlyphCells(const QRawFont& Raw, qreal Ascent) : FRaw(Raw), FAscent(Ascent) {}

    // Whether the painter draws into an image the cells can go to, at whole pixels, with cells of
    // CharWidth by Height pixels; what was kept for another kind of device, image format or cell
    // size is dropped.
    bool Fits(QPainter& Painter, qreal X, qreal Top, int CharWidth, int Height);
    // Whether glyphs can be measured for cells of CharWidth by Height: cells of that size are trusted.
    bool Measures(int CharWidth, int Height) const {
        return FTrust == TTrust::Trusted && CharWidth == FCharWidth && Height == FHeight;
    }
    // How far a glyph's ink reaches out of its Width columns and the cell's Height (after Fits).
    TGlyphReach Reach(quint32 Glyph, int Width);
    // Draws Cells with the first column at X and the cell top at Top, in Colour over Under, which
    // fills every cell of the run already; a cell marked in Blank goes out as Under alone, for the
    // caller to draw its glyphs over. False when the cells are not trusted yet (after Fits).
    bool Draw(QPainter& Painter, int X, int Top, const std::vector<TGridCell>& Cells, const std::vector<char>& Blank,
              const QColor& Colour, const QColor& Under);
    // After the painter drew Cells itself: compares what it drew in the cells not marked in Blank
    // with the kept cells and trusts them, or never uses them again, on the first cells wholly
    // painted.
    void Check(QPainter& Painter, int X, int Top, const std::vector<TGridCell>& Cells, const std::vector<char>& Blank,
               const QColor& Colour, const QColor& Under);

private:
    struct TPalette {
        QRgba64 Colour, Under;
        std::unordered_map<quint64, std::size_t> Offsets; // glyph and width: first pixel in Pixels
        std::vector<quint32> Pixels;
    };
    TPalette& Palette(const QColor& Colour, const QColor& Under);
    const quint32* Cell(TPalette& Palette, quint32 Glyph, int Width);
    void Reset();

    QRawFont FRaw;
    qreal FAscent = 0;
    int FCharWidth = 0, FHeight = 0;
    QImage::Format FFormat = QImage::Format_Invalid;
    int FDeviceType = 0; // of the painter's own device: a widget, an image, a pixmap
    QPainter::RenderHints FHints;
    enum class TTrust { Unchecked, Trusted, Refused } FTrust = TTrust::Unchecked;
    std::unordered_map<quint64, TGlyphReach> FReach; // by glyph and width
    std::vector<std::unique_ptr<TPalette>> FPalettes;
    std::size_t FPixelCount = 0;
    QImage FRun; // the run put together before it goes out
};
