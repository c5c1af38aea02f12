// Screen metrics of the control: the grid of rows and columns that the font and the option objects
// make, the margins of the text area, and the invalidation helpers. Without a window only the values
// are kept; every step that needs geometry checks for the window first.
#include "engine/Editor.h"
#include "engine/EngineStartup.h"
#include "platform/FontSubstitutes.h"
#include "engine/Fountain.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

// A cached width of zero or less means it has not been read yet, so the first call reads it. The
// screen-change handler in viewportEvent refreshes it later.
int TEditor::ScreenWidth() const {
    if (VirtualScreenWidth <= 0)
        ReadVirtualScreenWidth();
    return VirtualScreenWidth;
}

int TEditor::RowGap() const {
    return FMargin->RowGap;
}

// Steps run from font to cell size to bar widths to visible counts, as each rests on the ones
// before. Change the font or an option object and all of it must run again.
void TEditor::UpdateFontMetrics() {
    if (!HandleAllocated())
        return;
    const QFont editorFont = SubstituteFont(font());
    FCanvas.SetFont(editorFont);
    const QFontMetrics metrics(editorFont);
    FFontHeight = metrics.height() + std::max(0, metrics.leading());
    // Spacing may be negative, but a column stays at least one pixel wide because the column count
    // divides by it.
    FCharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')) + FMargin->Character());
    // With a row gap of 2, a font height of 16 and line spacing of 3, rows lie 21 pixels apart.
    FRowHeight = RowGap() + FFontHeight + FMargin->Line();
    // Bars first: the visible counts depend on the margins they make.
    if (FRuler->Visible())
        FRulerHeight = UpdateRulerHeight();
    // GetLeftMargin tests the same condition; the two must agree, or the margin would use a width
    // not updated here.
    if (FLeftbar->Visible() || ForceLeftbarArea) {
        UpdateLeftbarColumn();
        FLeftbarWidth = UpdateLeftbarWidth();
    }
    FImagebarWidth = UpdateImagebarWidth();
    UpdateRowCount();
    UpdateColCount();
    TFountain* fountain = GetFountain();
    // When set, the plain pass only fills the row's background and the token pass draws
    // default-coloured tokens too.
    FPerTokenDrawing = editorFont.italic() || (fountain && fountain->HasItalicStyle(fountain));
}

// Counts whole rows only: a height of 425 with a top margin of 20 and rows of 20 gives (425 - 20 -
// 5) / 20 = 20. A tiny window still counts one.
void TEditor::UpdateRowCount() {
    if (!HandleAllocated() || FRowHeight <= 0)
        return;
    // The viewport leaves out the horizontal bar already.
    FVisibleRowCount = std::max(1, (viewport()->height() - GetTopMargin() - 5) / FRowHeight);
}

void TEditor::UpdateColCount() {
    if (!HandleAllocated() || FCharWidth <= 0)
        return;
    // Half a column is held back at the right: width 500, left margin 40 and columns of 10 give
    // 455 / 10 = 45.
    FVisibleColCount = std::max(1, (viewport()->width() - GetLeftMargin() - FCharWidth / 2) / FCharWidth);
}

void TEditor::UpdateMetricsAndRepaint() {
    UpdateFontMetrics();
    InitScroll();
    viewport()->update();
}

bool TEditor::viewportEvent(QEvent* Event) {
    if (Event->type() == QEvent::Resize) {
        // UpdateFontMetrics makes the width at least 1 once there is a window, so later resizes
        // skip this block.
        if (FCharWidth == 0) {
            // The window's first appearance: the scroll bars asked for before, the metrics and the
            // bars' bitmaps.
            viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
            const bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
            const bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
            setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            // Passing this as the context makes Qt drop the connection when the editor is
            // destroyed.
            if (QScreen* screen = QGuiApplication::primaryScreen())
                connect(screen, &QScreen::virtualGeometryChanged, this, [this] {
                    ReadVirtualScreenWidth();
                    CreateBarBitmaps();
                    DrawLeftbarEdge();
                    InitRuler();
                    DrawBarBackground();
                    viewport()->update();
                });
            UpdateFontMetrics();
            InitScroll();
            DrawLeftbarEdge();
            InitRuler();
            DrawBarBackground();
        }
        // Needed on every resize, since the visible counts depend on the viewport's size.
        UpdateMetricsAndRepaint();
    }
    return QAbstractScrollArea::viewportEvent(Event);
}

int TEditor::GetLeftMargin() const {
    int left = FMargin->Left();
    if (FImagebar->Visible())
        left += FImagebarWidth;
    if (FLeftbar->Visible() || ForceLeftbarArea)
        left += FLeftbarWidth;
    return left;
}

int TEditor::GetTopMargin() const {
    return FMargin->Top() + (FRuler->Visible() ? FRulerHeight : 0);
}

// ---- Invalidation

void TEditor::InvalidateRow(int Row) {
    // The row just past the visible count is let through, as it may show in part at the bottom.
    if (!HandleAllocated() || FRowHeight <= 0 || Row < FTopRow || Row > FTopRow + FVisibleRowCount)
        return;
    const int left = GetLeftMargin();
    const int y = GetTopMargin() + (Row - FTopRow) * FRowHeight;
    viewport()->update(left, y, std::max(0, viewport()->width() - left), FFontHeight);
}

// Takes the rows in either order, cuts them to the screen and paints at once, bars included, while
// InvalidateRow only queues the text part.
void TEditor::InvalidateRows(int A, int B) {
    if (!HandleAllocated() || FRowHeight <= 0)
        return;
    const int first = std::max(std::min(A, B), FTopRow);
    const int last = std::min(std::max(A, B), FTopRow + FVisibleRowCount);
    if (first > last)
        return;
    const int top = GetTopMargin();
    const int y1 = top + (first - FTopRow) * FRowHeight;
    // The last row ends at its glyphs unless line gaps are filled. With a top margin of 20, rows
    // of 21 and a font height of 16, the third row ends at 20 + 42 + 16 = 78.
    const int y2 = top + (last - FTopRow) * FRowHeight + FFontHeight + (FFillLineGap ? RowGap() + FMargin->Line() : 0);
    viewport()->repaint(0, y1, viewport()->width(), y2 - y1);
}

// Paints at once everything below the top margin, side bars included; the ruler is left alone.
void TEditor::RepaintTextArea() {
    if (!HandleAllocated())
        return;
    const int top = GetTopMargin();
    viewport()->repaint(0, top, viewport()->width(), std::max(0, viewport()->height() - top));
}
