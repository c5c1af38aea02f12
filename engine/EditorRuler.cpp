// The ruler: a gauge of ticks and column numbers above the text, with a mark at the caret column. Its
// pictures are made once into bitmaps; a paint copies rectangles out of them, and moving the mark
// copies one cell from the mark bitmap and one from the plain one.
#include "engine/Editor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

QImage LoadDigitStrip() {
    QImage strip(56, kRulerDigitHeight, QImage::Format_Mono);
    strip.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < kRulerDigitHeight; ++y) {
        uchar* line = strip.scanLine(y);
        // Seven bytes give the 56 pixels of a row. The shift runs from 56 down to 8, so the
        // highest byte comes first and the lowest, the padding, is not read.
        for (int b = 0; b < 7; ++b)
            line[b] = static_cast<uchar>(kRulerDigitRows[static_cast<std::size_t>(y)] >> (56 - 8 * b));
    }
    return strip;
}

QImage ColourDigitStrip(const QImage& Strip, const QColor& Glyph, const QColor& Background) {
    QImage result(Strip.size(), QImage::Format_RGB32);
    const QRgb glyph = Glyph.rgb(), background = Background.rgb();
    for (int y = 0; y < Strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < Strip.width(); ++x)
            line[x] = Strip.pixelIndex(x, y) ? background : glyph;
    }
    return result;
}

namespace {
// An invalid colour counts as not set, and the editor's own colour takes its place.
QColor RulerColourOr(const QColor& Colour, const QColor& Default) {
    return Colour.isValid() ? Colour : Default;
}
} // namespace

QColor TEditor::FontColor() const {
    return palette().color(QPalette::Text);
}

// The reset empties the other ruler pictures too, so InitRuler has to follow before the ruler can
// be drawn. It needs both pictures made here: the digit strip to colour and the edge to copy into
// the gauge.
void TEditor::CreateBarBitmaps() {
    FBarBitmaps = TEditorBarBitmaps{};
    LoadRulerDigits();
    DrawRulerEdge();
}

void TEditor::FreeBarBitmaps() {
    FBarBitmaps = TEditorBarBitmaps{};
}

void TEditor::LoadRulerDigits() {
    FBarBitmaps.DigitStrip = LoadDigitStrip();
}

void TEditor::DrawRulerEdge() {
    QImage edge(std::max(1, ScreenWidth()), 2, QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
    std::fill_n(reinterpret_cast<QRgb*>(edge.scanLine(0)), edge.width(), white);
    std::fill_n(reinterpret_cast<QRgb*>(edge.scanLine(1)), edge.width(), grey);
    FBarBitmaps.RulerEdge = edge;
}

int TEditor::UpdateRulerHeight() {
    // Both heights leave nine rows for the digits: 11 less the two edge rows, or 10 less the
    // single bottom line.
    FRulerHeight = FRuler->Visible() ? (FRuler->Edge() ? 11 : 10) : 0;
    return FRulerHeight;
}

int TEditor::RulerBitmapWidth() {
    const int period = std::max(1, FRuler->GaugeRange() * FCharWidth);
    // A whole number of periods, wide enough for a screen that starts anywhere inside the first
    // one. With 10 columns of 8 pixels and a 1920 pixel screen: 80 * (24 + 2) = 2080, while the
    // furthest start is 72 and needs 1992.
    return period * (ScreenWidth() / period + 2);
}

void TEditor::SizeRulerBitmaps() {
    const QSize size(std::max(1, RulerBitmapWidth()), std::max(1, FRulerHeight));
    FBarBitmaps.Ruler = QImage(size, QImage::Format_RGB32);
    FBarBitmaps.RulerMark = QImage(size, QImage::Format_RGB32);
    // The new images have undefined pixels; -1 matches no period, so DrawRulerNumbers must fill
    // them before they are shown.
    FBarBitmaps.RulerFirstPeriod = -1;
}

void TEditor::MakeRulerDigits() {
    const QColor background = RulerColourOr(FRuler->BkColor(), FColor);
    const QColor colour = RulerColourOr(FRuler->Color(), FontColor());
    const QColor mark = RulerColourOr(FRuler->MarkColor(), FontColor());
    FBarBitmaps.RulerDigits = ColourDigitStrip(FBarBitmaps.DigitStrip, colour, background);
    FBarBitmaps.MarkDigits = ColourDigitStrip(FBarBitmaps.DigitStrip, background, mark);
}

void TEditor::DrawRulerGauge() {
    if (FRulerHeight <= 0 || FCharWidth <= 0)
        return;
    const int range = FRuler->GaugeRange();
    const int period = range * FCharWidth;
    QImage gauge(std::max(1, RulerBitmapWidth()), FRulerHeight, QImage::Format_RGB32);
    gauge.fill(RulerColourOr(FRuler->BkColor(), FColor));
    {
        QPainter painter(&gauge);
        painter.setPen(QPen(RulerColourOr(FRuler->Color(), FontColor()), 1));
        for (int b = 0; b < range; ++b) {
            const int x = b * FCharWidth;
            // The first tick of a period has full height, the middle one starts at row 3 and the
            // others at row 6. With a range of 10 the middle tick is column 5.
            const int from = b == 0 ? 0 : b == range / 2 ? 3 : 6;
            painter.drawLine(x, from, x, FRulerHeight - 1);
        }
        if (FRuler->Edge())
            painter.drawImage(QPoint(0, FRulerHeight - 2), FBarBitmaps.RulerEdge, QRect(0, 0, period, 2));
        else
            painter.drawLine(0, FRulerHeight - 1, period - 1, FRulerHeight - 1);
        // The first period is complete by now, bottom line included, and is repeated across the
        // image, whose width is a multiple of the period.
        for (int x = period; x < gauge.width(); x += period)
            painter.drawImage(QPoint(x, 0), gauge, QRect(0, 0, period, FRulerHeight));
    }
    FBarBitmaps.RulerGauge = gauge;
    FBarBitmaps.RulerFirstPeriod = -1;
}

void TEditor::InitRuler() {
    if (!HandleAllocated())
        return;
    // The height comes first because the gauge and both bitmaps are made with it.
    UpdateRulerHeight();
    MakeRulerDigits();
    DrawRulerGauge();
    SizeRulerBitmaps();
}

void TEditor::DrawRulerNumbers() {
    if (!HandleAllocated() || FCharWidth <= 0 || FBarBitmaps.RulerGauge.isNull())
        return;
    const int range = FRuler->GaugeRange();
    const int period = range * FCharWidth;
    // Scrolled by 250 pixels with 8 pixel columns and a range of 10, this is 250 / 8 / 10 = 3, so
    // the first number is 30. The bitmaps stay valid until scrolling reaches another period.
    const int first = FHScrollPixels / FCharWidth / range;
    if (first == FBarBitmaps.RulerFirstPeriod)
        return; // the bitmaps hold these numbers already
    FBarBitmaps.RulerFirstPeriod = first;
    QImage& ruler = FBarBitmaps.Ruler;
    QImage& mark = FBarBitmaps.RulerMark;
    // A copy with its own pixels, so the numbers do not end up in the gauge. It must be in place
    // before the painter below opens on this image.
    ruler = FBarBitmaps.RulerGauge.copy();
    mark.fill(RulerColourOr(FRuler->MarkColor(), FontColor()));
    const QColor background = RulerColourOr(FRuler->BkColor(), FColor);
    const int edge = FRuler->Edge() ? 2 : 1;
    QPainter onRuler(&ruler), onMark(&mark);
    for (int k = 0; k * period < ruler.width(); ++k) {
        const int number = (first + k) * range;
        const int left = k * period;
        const bool last = number > 32767;
        if (last) // blank beyond the last number's tick, down to the bottom edge
            onRuler.fillRect(QRect(left + 1, 0, ruler.width() - left - 1, FRulerHeight - edge), background);
        int x = left + 1;
        for (const char digit : std::to_string(number)) {
            const int d = digit - '0';
            // The digit 1 takes three pixels and the others five, so 110 is 11 pixels wide.
            const int width = d == 1 ? 3 : kRulerDigitWidth;
            const QRect source(d * kRulerDigitWidth, 0, width, kRulerDigitHeight);
            onRuler.drawImage(QPoint(x, 0), FBarBitmaps.RulerDigits, source);
            onMark.drawImage(QPoint(x, 0), FBarBitmaps.MarkDigits, source);
            x += width;
        }
        if (last)
            break; // nothing follows the first number above 32767
    }
}

// Where column 0 of the ruler bitmaps lies on the screen.
namespace {
// With the same 250 pixels this gives 8 * (31 % 10) = 8: the bitmap starts at column 30 and the
// view at column 31. The two pixels left over are dropped, so the ruler moves by whole columns.
int RulerSourceOffset(int HScrollPixels, int CharWidth, int Range) {
    return CharWidth * ((HScrollPixels / CharWidth) % Range);
}
} // namespace

void TEditor::DrawRuler() {
    QPainter* canvas = FCanvas.Painter;
    if (!canvas || !FRuler->Visible() || FCharWidth <= 0)
        return;
    // The numbers must fit the scroll position before the copy below, and the mark comes last
    // because that copy would cover it.
    DrawRulerNumbers();
    const int left = GetLeftMargin();
    const int source = RulerSourceOffset(FHScrollPixels, FCharWidth, FRuler->GaugeRange());
    canvas->drawImage(QPoint(left, 0), FBarBitmaps.Ruler,
                      QRect(source, 0, std::max(0, viewport()->width() - left), FRulerHeight));
    DrawRulerMark(FCol);
}

namespace {
// Copies the ruler cell of a column from Source (the mark or the plain ruler bitmap) during a paint;
// outside one the cell is painted now (Now) or with the next paint, by the caret column it then has.
void CopyRulerCell(TEditor& Editor, int Col, const QImage& Source, bool Now) {
    if (!Editor.Ruler()->Visible() || !Editor.isVisible())
        return;
    if (Col < Editor.TopCol() || Col > Editor.TopCol() + Editor.VisibleColCount())
        return;
    const int left = Editor.GetLeftMargin(), width = Editor.CharWidth();
    // The cell starts one pixel in and ends above the bottom line or edge, so swapping it leaves
    // the tick and the line untouched.
    const QRect cell(left + (Col - Editor.TopCol()) * width + 1, 0, width - 1,
                     Editor.RulerHeight() - 1 - (Editor.Ruler()->Edge() ? 1 : 0));
    QPainter* canvas = Editor.Canvas().Painter;
    if (!canvas) {
        if (Now)
            Editor.viewport()->repaint(cell);
        else
            Editor.viewport()->update(cell);
        return;
    }
    // The cell's place in the bitmap is the view's start plus its distance from the left margin.
    // For the fourth column after the top one in the example above: 8 + 33 = 41.
    const int source = RulerSourceOffset(Editor.HScrollPixels(), width, Editor.Ruler()->GaugeRange()) + cell.left() - left;
    canvas->drawImage(cell.topLeft(), Source, QRect(source, 0, cell.width(), cell.height()));
}
} // namespace

void TEditor::DrawRulerMark(int Col) {
    CopyRulerCell(*this, Col, FBarBitmaps.RulerMark, true);
}

// The cell is only queued, and the paint that follows draws the mark at FCol again. The old cell
// therefore turns plain only if FCol has moved on by then.
void TEditor::EraseRulerMark(int Col) {
    CopyRulerCell(*this, Col, FBarBitmaps.Ruler, false);
}
