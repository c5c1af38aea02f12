// The bars beside the text: the line-number bar and the row-mark image bar, the corner where they
// meet the ruler, the glyphs at the ends of rows, and the clipped text output on the column grid.
// Every drawing step draws on the canvas of the paint in progress; asked for outside a paint, it has
// its area painted at once instead.
#include "engine/DbcsStrings.h"
#include "engine/Editor.h"
#include "engine/EditorFountain.h"
#include "platform/ImageList.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstring>

namespace {
// An invalid QColor stands for a colour that is not set, so the default takes its place; black is
// valid and passes unchanged.
QColor BarColourOr(const QColor& Colour, const QColor& Default) {
    return Colour.isValid() ? Colour : Default;
}

// The virtual geometry spans all monitors of the desktop, so a strip this tall also suits a window
// that reaches over several. With no screen or a zero height, 2160 keeps the result usable as an
// image height.
int ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int height = screen ? screen->virtualGeometry().height() : 0;
    return height > 0 ? height : 2160;
}

// The engine's own row-mark images: bookmark digits in a dark box, and a dot for the other marks.
const QImage& DefaultRowMarkImage(int Mark) {
    // Each image is made on first use and kept in static storage, so the returned reference stays
    // valid after the call. Mark is used as an index unchecked and must lie in 0..15.
    static std::array<QImage, 16> images;
    QImage& image = images[static_cast<std::size_t>(Mark)];
    if (!image.isNull())
        return image;
    if (Mark <= 9) {
        image = QImage(kRulerDigitWidth + 2, kRulerDigitHeight + 2, QImage::Format_ARGB32);
        image.fill(QColor(0, 0, 128));
        QPainter painter(&image);
        // The strip holds the digits side by side, so mark 3 copies the cell that starts at 3 *
        // kRulerDigitWidth. Drawing at (1, 1) leaves a one-pixel border of the fill, as the image
        // is two pixels larger than a digit each way.
        painter.drawImage(QPoint(1, 1), ColourDigitStrip(LoadDigitStrip(), Qt::white, QColor(0, 0, 128)),
                          QRect(Mark * kRulerDigitWidth, 0, kRulerDigitWidth, kRulerDigitHeight));
    } else {
        static const std::array<QColor, 6> colours{Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta, Qt::darkCyan};
        image = QImage(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours[static_cast<std::size_t>(Mark - 10)]);
        painter.drawEllipse(QRectF(0.5, 0.5, 7, 7));
    }
    return image;
}
} // namespace

// Index counts within the given list while Mark is the row-mark number, so the two differ for
// marks from 10 up. The built-in image steps in when List is null, is no TImageList, or its Draw
// returns false.
void TEditor::DrawRowMarkImage(QPainter& Canvas, const QObject* List, int X, int Y, int Index, int Mark) {
    const auto* images = dynamic_cast<const TImageList*>(List);
    if (!images || !images->Draw(Canvas, X, Y, Index))
        Canvas.drawImage(X, Y, DefaultRowMarkImage(Mark));
}

// ---- Geometry

int TEditor::UpdateImagebarWidth() {
    // A hidden bar has width 0, so other methods can use FImagebarWidth as the left bar's x
    // position without asking whether the images show. The default settings give 2 + 8 + 0 + 2 =
    // 12.
    const TEditorImagebar& bar = *FImagebar;
    FImagebarWidth = bar.Visible() ? bar.LeftMargin() + bar.DigitWidth() + bar.MarkWidth() + bar.RightMargin() : 0;
    return FImagebarWidth;
}

// Finds how many digits the highest number needs and tells whether FLeftbarDigits changed.
// UpdateLeftbarWidth reads that field, so this has to run first. Take 10000 rows numbered by row,
// the last with attribute 2, and Column 4: n goes from 9999 to 10000 and the bar gets 5 digits;
// with ZeroBase it stays at 9999 and 4 digits.
bool TEditor::UpdateLeftbarColumn() {
    const int old = FLeftbarDigits;
    // Without numbers to measure, the digit count falls back to Column and the result is false,
    // even if FLeftbarDigits had another value before.
    if (!HandleAllocated() || !FLeftbar->Visible() || !FLeftbar->ShowNumber()) {
        FLeftbarDigits = FLeftbar->Column();
        return false;
    }
    const int count = GetRowCount();
    const int lastRow = count - 1;
    int n = FLeftbar->ShowNumberMode() == TEditorLeftbar::nmLine && lastRow >= 0 ? RowToLine(lastRow) : lastRow;
    if (lastRow >= 0 && GetRowAttribute(lastRow) == 0)
        ++n; // the empty row after a final line end is numbered too
    if (!FLeftbar->ZeroBase())
        ++n;
    // With no rows and ZeroBase on, n is -1 here; raising it to 0 keeps the minus sign from being
    // counted as a digit.
    const int digits = static_cast<int>(std::to_string(std::max(0, n)).size());
    FLeftbarDigits = std::min(8, std::max(FLeftbar->Column(), digits));
    return FLeftbarDigits != old;
}

int TEditor::UpdateLeftbarWidth() {
    const TEditorLeftbar& bar = *FLeftbar;
    // The last 2 pixels hold the edge strip that DrawLeftbar puts at the bar's right end.
    // ForceLeftbarArea reserves the space even while the bar is hidden. Four digits of 8 pixels
    // with the default margins give 8 + 32 + 4 + 2 = 46.
    FLeftbarWidth = bar.Visible() || ForceLeftbarArea
                        ? bar.LeftMargin() + FLeftbarDigits * FCharWidth + bar.RightMargin() + 2
                        : 0;
    return FLeftbarWidth;
}

// ---- Bitmaps of the bars

void TEditor::DrawLeftbarEdge() {
    QImage edge(2, ScreenHeight(), QImage::Format_RGB32);
    // A raised edge is a white column beside a grey one. A flat one melts its first column into
    // the bar's background and draws the second in the text colour. The colours are fixed in the
    // bitmap, so a change of colour shows only after another call.
    const bool raised = FLeftbar->Edge();
    const QColor first = raised ? QColor(Qt::white) : BarColourOr(FLeftbar->BkColor(), FColor);
    const QColor second = raised ? QColor(128, 128, 128) : BarColourOr(FLeftbar->Color(), FontColor());
    for (int y = 0; y < edge.height(); ++y) {
        edge.setPixel(0, y, first.rgb());
        edge.setPixel(1, y, second.rgb());
    }
    FBarBitmaps.LeftbarEdge = edge;
}

// Composes the area above and left of the text into one bitmap. It copies from LeftbarEdge and
// RulerEdge and reads both bar widths, so these must be up to date beforehand.
void TEditor::DrawBarBackground() {
    if (!HandleAllocated())
        return;
    const int left = GetLeftMargin(), top = GetTopMargin();
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QImage corner(std::max(1, left), std::max(1, top), QImage::Format_RGB32);
    corner.fill(FColor);
    QPainter painter(&corner);
    const int barRight = FImagebarWidth + FLeftbarWidth;
    const bool leftbar = FLeftbar->Visible();
    if (leftbar && FLeftbar->Edge()) {
        painter.fillRect(QRect(0, 0, barRight, top), BarColourOr(FLeftbar->BkColor(), FColor));
        painter.drawImage(QPoint(barRight - 2, 0), FBarBitmaps.LeftbarEdge, QRect(0, 0, 2, top));
    }
    if (FRuler->Visible() && FRuler->Edge()) {
        const int bandLeft = leftbar ? barRight : 0;
        painter.fillRect(QRect(bandLeft, 0, left - bandLeft, FRulerHeight), BarColourOr(FRuler->BkColor(), FColor));
        // Starting one pixel early lays the ruler's edge over the last column of the left bar's
        // edge, so the two lines meet without a gap.
        painter.drawImage(QPoint(bandLeft - 1, FRulerHeight - 2), FBarBitmaps.RulerEdge,
                          QRect(0, 0, left - bandLeft + 1, 2));
    }
    // Qt makes a deep copy of an image that is still being painted on; ending the painter first
    // lets the assignment share the pixels.
    painter.end();
    FBarBitmaps.Corner = corner;
}

// ---- Bars

void TEditor::InvalidateLeftbarRows(int StartRow, int EndRow) {
    if (!HandleAllocated() || FRowHeight <= 0)
        return;
    // The rows may come in either order and are cut to those from FTopRow to FTopRow +
    // FVisibleRowCount, both included. With FTopRow 10, top margin 20, row height 18 and font
    // height 16, rows 12 to 14 give y1 = 56 and y2 = 108.
    const int first = std::max(std::min(StartRow, EndRow), FTopRow);
    const int last = std::min(std::max(StartRow, EndRow), FTopRow + FVisibleRowCount);
    if (first > last)
        return;
    const int top = GetTopMargin();
    const int y1 = top + (first - FTopRow) * FRowHeight;
    const int y2 = top + (last - FTopRow) * FRowHeight + FFontHeight;
    viewport()->repaint(FImagebarWidth, y1, FLeftbarWidth, y2 - y1);
}

void TEditor::ScrollLeftbarWidth(int OldWidth, int NewWidth) {
    if (!isVisible() || OldWidth == NewWidth)
        return;
    // Everything right of the image bar moves; painting it anew is what a scroll plus the uncovered
    // strip comes to, since the text area's left edge moves with it.
    viewport()->repaint(QRect(FImagebarWidth, 0, viewport()->width() - FImagebarWidth, viewport()->height()));
}

void TEditor::RepaintLeftbar(int StartRow, int EndRow) {
    DrawLeftbar(StartRow, EndRow);
}

void TEditor::DrawLeftbar(int StartRow, int EndRow) {
    if (!isVisible() || !FLeftbar->Visible() || FRowHeight <= 0)
        return;
    const int top = GetTopMargin();
    if (!FCanvas.Painter) {
        InvalidateLeftbarRows(StartRow, EndRow);
        return;
    }
    QPainter& canvas = *FCanvas.Painter;
    const TEditorLeftbar& bar = *FLeftbar;
    const int right = FImagebarWidth + FLeftbarWidth - 2;
    canvas.drawImage(QPoint(right, top), FBarBitmaps.LeftbarEdge,
                     QRect(0, 0, 2, std::max(0, viewport()->height() - top)));
    const QColor background = BarColourOr(bar.BkColor(), FColor);
    FCanvas.BrushColor = background;
    FCanvas.BrushClear = false;
    FCanvas.FontColor = BarColourOr(bar.Color(), FontColor());
    FCanvas.Style = {};
    const int count = GetRowCount();
    // Attribute 2 marks a last row without a line end. After any other last row, the empty row at
    // index count gets a number too.
    const bool endsWithLineEnd = count > 0 && GetRowAttribute(count - 1) != 2;
    const bool byLine = bar.ShowNumberMode() == TEditorLeftbar::nmLine;
    // Drawing may start in the middle of a wrapped line, so the counter begins at the line that
    // holds StartRow. Attribute 1 means the line goes on in the next row, and the counter moves on
    // only after other rows. Attributes 1, 0, 2 from row 0 show 1, blank, 2 when ZeroBase is off.
    int line = byLine && StartRow > 0 ? RowToLine(std::min(StartRow, count)) : StartRow;
    for (int row = StartRow; row <= EndRow; ++row) {
        const QRect cell(FImagebarWidth, top + (row - FTopRow) * FRowHeight, right - FImagebarWidth, FRowHeight);
        int number = -1;
        if (row < count) {
            const bool firstOfLine = row == 0 || GetRowAttribute(row - 1) != 1;
            if (!byLine)
                number = row;
            else if (firstOfLine)
                number = line;
            if (byLine && GetRowAttribute(row) != 1)
                ++line;
        } else if (row == count && endsWithLineEnd) {
            number = byLine ? line : row;
        }
        // A cell without a number is still filled, since nothing else here paints the bar's
        // background on that row.
        if (!bar.ShowNumber() || number < 0 || OwnLineNumbering) {
            canvas.fillRect(cell, background);
            continue;
        }
        std::string text = std::to_string(bar.ZeroBase() ? number : number + 1);
        // Padding on the left aligns the numbers to the right, one character per cell: with 4
        // digits, 7 gets three spaces or becomes 0007. Longer numbers are not shortened.
        if (static_cast<int>(text.size()) < FLeftbarDigits)
            text.insert(0, static_cast<std::size_t>(FLeftbarDigits) - text.size(), bar.ZeroLead() ? '0' : ' ');
        DrawTextRun(cell, FImagebarWidth + bar.LeftMargin(), kEtoClipped | kEtoOpaque, text, cell.top());
    }
}

void TEditor::DrawImagebar(int StartRow, int EndRow) {
    if (!isVisible() || !FImagebar->Visible() || FRowHeight <= 0)
        return;
    const int top = GetTopMargin();
    if (!FCanvas.Painter) {
        const int first = std::max(std::min(StartRow, EndRow), FTopRow);
        const int last = std::min(std::max(StartRow, EndRow), FTopRow + FVisibleRowCount);
        if (first <= last)
            viewport()->repaint(0, top + (first - FTopRow) * FRowHeight, FImagebarWidth, (last - first + 1) * FRowHeight);
        return;
    }
    QPainter& canvas = *FCanvas.Painter;
    // The image bar borrows the left bar's background while that bar is visible, so both look like
    // one surface.
    const QColor background =
        FLeftbar->Visible() && FLeftbar->BkColor().isValid() ? FLeftbar->BkColor() : FColor;
    const int count = GetRowCount();
    for (int row = StartRow; row <= EndRow; ++row) {
        const QRect cell(0, top + (row - FTopRow) * FRowHeight, FImagebarWidth, FRowHeight);
        canvas.fillRect(cell, background);
        if (row < 0 || row >= count)
            continue;
        const TRowMarks marks = FScreenStrings->GetRowMarks(row);
        if (!marks)
            continue;
        const int x = cell.left() + FImagebar->LeftMargin();
        const int y = cell.top() + 2;
        // A row shows at most two images: its lowest bookmark and, DigitWidth further right, its
        // lowest other mark. A row with marks 3, 7 and 12 draws bookmark 3 and, from FImageMarks,
        // image 2.
        if (const int bookmark = LowestRowMark(marks, 0, 9); bookmark >= 0)
            DrawRowMarkImage(canvas, FImageDigits, x, y, bookmark, bookmark);
        if (const int mark = LowestRowMark(marks, 10, 15); mark >= 0)
            DrawRowMarkImage(canvas, FImageMarks, x + FImagebar->DigitWidth(), y, mark - 10, mark);
    }
}

// ---- Marks at the ends of rows

void TEditor::DrawEofMark(int X, int Y) {
    if (!FCanvas.Painter || X < GetLeftMargin())
        return;
    const int left = GetLeftMargin();
    const int width = viewport()->width(), height = viewport()->height();
    // A QRect built from two points includes both corners, hence the - 1 on the right and bottom.
    // Clamping keeps the opaque fill off the bars and the ruler.
    const QRect cell(QPoint(std::clamp(X, left, width), std::clamp(Y, GetTopMargin(), height)),
                     QPoint(std::clamp(X + 6 * FCharWidth, left, width) - 1, std::clamp(Y + FFontHeight, 0, height) - 1));
    // Turns the pixel position back into a row, to pick up that row's background: with top margin
    // 20, row height 18 and FTopRow 10, Y = 56 is row 12.
    const int row = FRowHeight > 0 ? (Y - GetTopMargin()) / FRowHeight + FTopRow : FTopRow;
    FCanvas.FontColor = BarColourOr(FMarks->EofMark()->Color(), FontColor());
    FCanvas.BrushColor = RowBkColor(row);
    FCanvas.BrushClear = false;
    FCanvas.Style = {};
    DrawTextRun(cell, X, kEtoClipped | kEtoOpaque, "[EOF]", Y);
}

namespace {
QColor SelectedMarkColour(const TEditorColors& Colors, bool Hit, const QColor& Background) {
    return BarColourOr(Hit ? Colors.Hit()->Color() : Colors.Select()->Color(), Background);
}

// Draws a downward arrow, centred in the cell. A font height of 16 gives d = 2 and f = 3: the stem
// runs from Y + 4 to Y + 12 and the arms rise to Y + 9.
void DrawRetGlyph(QPainter& Canvas, const QColor& Colour, int X, int Y, int CharWidth, int FontHeight) {
    const int d = std::max(1, FontHeight / 8), f = std::max(d, 3);
    const int x = X + CharWidth / 2, end = Y + FontHeight - 2 * d;
    Canvas.setPen(QPen(Colour, 1));
    Canvas.drawLine(x, Y + 2 * d, x, end);
    Canvas.drawLine(x, end, x + f, end - f);
    Canvas.drawLine(x, end, x - f, end - f);
}

// Draws an angle pointing left. A cell 8 wide and 16 high gives e = 4, so the tip sits at X + 4, Y
// + 8 and the arms open to the right.
void DrawWrapGlyph(QPainter& Canvas, const QColor& Colour, int X, int Y, int CharWidth, int FontHeight) {
    const int e = std::max(2, CharWidth * 3 / 5), m = Y + FontHeight / 2;
    Canvas.setPen(QPen(Colour, 1));
    Canvas.drawLine(X + CharWidth, m - e, X + CharWidth - e, m);
    Canvas.drawLine(X + CharWidth - e, m, X + CharWidth + 1, m + e + 1);
}

// The mirror image of the wrap glyph: the tip points right and touches X + CharWidth.
void DrawHideGlyph(QPainter& Canvas, const QColor& Colour, int X, int Y, int CharWidth, int FontHeight) {
    const int e = std::max(2, CharWidth * 3 / 5), m = Y + FontHeight / 2;
    Canvas.setPen(QPen(Colour, 1));
    Canvas.drawLine(X + CharWidth - e, m - e, X + CharWidth, m);
    Canvas.drawLine(X + CharWidth, m, X + CharWidth - e - 1, m + e + 1);
}
} // namespace

// Defines one drawing method per mark. Colour is pasted into the body, so it can name members and
// is worked out only when the glyph is drawn. Outside a paint, or left of the text area, these
// methods do nothing and request no repaint.
#define QUILLET_MARK(Name, Glyph, Colour)                                                                           \
    void TEditor::Name(int X, int Y) {                                                                              \
        if (FCanvas.Painter && X >= GetLeftMargin())                                                                \
            Glyph(*FCanvas.Painter, Colour, X, Y, FCharWidth, FFontHeight);                                         \
    }
QUILLET_MARK(DrawRetMark, DrawRetGlyph, BarColourOr(FMarks->RetMark()->Color(), FontColor()))
QUILLET_MARK(DrawWrapMark, DrawWrapGlyph, BarColourOr(FMarks->WrapMark()->Color(), FontColor()))
QUILLET_MARK(DrawHideMark, DrawHideGlyph, BarColourOr(FMarks->HideMark()->Color(), FontColor()))
QUILLET_MARK(DrawSelectedRetMark, DrawRetGlyph, SelectedMarkColour(*View()->Colors(), FSelectionState == 3, FColor))
QUILLET_MARK(DrawSelectedWrapMark, DrawWrapGlyph, SelectedMarkColour(*View()->Colors(), FSelectionState == 3, FColor))
QUILLET_MARK(DrawSelectedHideMark, DrawHideGlyph, SelectedMarkColour(*View()->Colors(), FSelectionState == 3, FColor))
#undef QUILLET_MARK

// ---- Text output

void TEditor::TextOutClipped(int X, int Y, int Count, std::string_view Text, const QRect& Clip, int Options) {
    QPainter* canvas = FCanvas.Painter;
    if (!canvas || FCharWidth <= 0)
        return;
    // A negative Count means up to the first NUL; if there is none, find returns npos and the
    // whole text is taken.
    if (Count < 0)
        Count = static_cast<int>(std::min(Text.size(), Text.find('\0')));
    Count = std::min(Count, static_cast<int>(Text.size()));
    // This fill comes before the returns for empty or skipped text, so an opaque call covers its
    // rectangle even when no character is drawn.
    if (Options & kEtoOpaque)
        canvas->fillRect(Clip, FCanvas.BrushColor);
    if (X < -FCharWidth) {
        // Columns left of the window are skipped, never half a double-byte character.
        int skip = (-X - FCharWidth) / FCharWidth;
        // With X = -50 and 8-pixel columns, skip is 5 and the run starts at -10. If that would
        // split a character, skip drops to 4 and the run starts at -18.
        if (skip > 0 && skip < Count && IsTrailByteAt(Text, skip + 1))
            --skip;
        if (skip >= Count)
            return;
        X += skip * FCharWidth;
        Text.remove_prefix(static_cast<std::size_t>(skip));
        Count -= skip;
    }
    Count = std::min(Count, std::max(0, (ScreenWidth() - X) / FCharWidth));
    const bool clipped = Options & kEtoClipped;
    if (clipped) {
        // Columns wholly outside the clip rectangle are not output either.
        const int visible = (Clip.right() + 1 - X + FCharWidth - 1) / FCharWidth + 1;
        // For X = 0, 8-pixel columns and a clip from 40 to 103, visible is 14, one more than the
        // 13 columns touched, so a double-byte character starting in the last one keeps its second
        // byte. The skip of 5 then leaves 9 columns from x = 40.
        Count = std::min(Count, std::max(0, visible));
        int skip = std::min(Count, (Clip.left() - X) / FCharWidth);
        if (skip > 0) {
            if (IsTrailByteAt(Text, skip + 1))
                --skip;
            X += skip * FCharWidth;
            Text.remove_prefix(static_cast<std::size_t>(skip));
            Count -= skip;
        }
    }
    if (Count <= 0)
        return;
    const std::string_view run = Text.substr(0, static_cast<std::size_t>(Count));
    if (!(Options & kEtoOpaque) && !FCanvas.BrushClear)
        canvas->fillRect(QRect(X, Y, Count * FCharWidth, FFontHeight).intersected(Clip), FCanvas.BrushColor);
    canvas->setPen(FCanvas.FontColor);
    // A run inside the rectangle needs no clipping: the glyphs keep to their cells.
    const bool clip = clipped && !Clip.contains(QRect(X, Y, Count * FCharWidth, FFontHeight));
    // This replaces the painter's clip, and the end of the method switches clipping off, so a clip
    // set by the caller does not survive.
    if (clip)
        canvas->setClipRect(Clip);
    // Under an opaque or filled run lies its brush; under a clear one what the row painter says lies there.
    const bool filled = (Options & kEtoOpaque) || !FCanvas.BrushClear;
    // An invalid colour tells Draw that the background is unknown: under a clear brush, ClearUnder
    // counts only while earlier runs have kept their ink inside their cells.
    const QColor under = filled ? FCanvas.BrushColor : FCanvas.InkInCells ? FCanvas.ClearUnder : QColor();
    const bool inside = FCanvas.Face(FCanvas.Style).Draw(*canvas, X, Y, FCharWidth, run,
                                                         FCanvas.Style.testFlag(TFountainColor::fsStrikeOut), under, FFontHeight);
    // Once one run leaves its cells the flag stays false for later runs, as stray ink may lie
    // under them.
    FCanvas.InkInCells = FCanvas.InkInCells && inside;
    if (clip)
        canvas->setClipping(false);
}
