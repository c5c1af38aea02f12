// Scrolling: the scroll ranges and both bars, the first visible row and column, moves by rows and
// pages, and keeping the caret in view. A scroll moves the pixels already on the screen and paints
// only the strip it uncovers.
#include "engine/Editor.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// The system's scroll-bar request codes.
enum : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7
};

// Blocking signals keep this move from being taken for the user's: the view's own scrolling sets
// the bar here after FTopRow or FTopCol has changed.
void SetBarPosition(QScrollBar* Bar, int Position) {
    const QSignalBlocker quiet(Bar);
    Bar->setValue(Position);
}

// Range and page of a bar as the system takes them: positions 0 .. Max - Page + 1.
void SetBar(QScrollBar* Bar, int Max, int Page, int Position) {
    const QSignalBlocker quiet(Bar);
    // A Page below 1 counts as 1. With 100 rows and 20 visible, Max is 119, so a Page of 20 gives
    // positions 0 to 100 and a Page of 0 gives 0 to 119.
    Bar->setRange(0, std::max(0, Max - std::max(Page, 1) + 1));
    Bar->setPageStep(Page);
    Bar->setSingleStep(1);
    Bar->setValue(Position);
}
} // namespace

// The row count itself is valid, so the view can be scrolled until the first visible row lies one
// past the last row.
int TEditor::ValidRow(int Row) {
    return std::clamp(Row, 0, GetRowCount());
}

int TEditor::GetVScrollMax() {
    return std::max(0, GetRowCount() + FVisibleRowCount - 1);
}

// ScrollRows passes every distance through here first; a result of 0 cancels the scroll.
int TEditor::FilterScrollRows(int Rows) {
    return Rows;
}

int TEditor::LongestVisibleRowWidth() {
    int width = 0;
    // The range takes in one row more than FVisibleRowCount, which covers a row cut off at the
    // bottom edge. Without rows, last is -1 and the loop does not run.
    const int last = std::min(GetRowCount() - 1, FTopRow + FVisibleRowCount);
    for (int row = FTopRow; row <= last; ++row)
        width = std::max(width, ExpandedRowLength(row));
    if (WordWrap())
        width = std::max(width, WrapOption()->WrapByte());
    return width;
}

int TEditor::HScrollRange() {
    if (WordWrap())
        return std::max(FVisibleColCount, WrapOption()->WrapByte());
    if (!FHScrollByLongestRow)
        return 32768;
    // The extra column leaves room for the caret after the last character. Once scrolled sideways,
    // the range never drops below the current view: with FTopCol 40, 80 visible columns and a
    // longest row of 60, it is 120, so HScrollLimit still allows column 40.
    const int longest = LongestVisibleRowWidth() + 1;
    return FTopCol == 0 ? longest : std::max(FTopCol + FVisibleColCount, longest);
}

int TEditor::HScrollLimit() {
    return std::max(0, HScrollRange() - FVisibleColCount);
}

void TEditor::SetHScrollMax(bool ByLongestRow) {
    if (ByLongestRow == FHScrollByLongestRow)
        return;
    FHScrollByLongestRow = ByLongestRow;
    InitScroll();
}

void TEditor::InitScroll() {
    if (!HandleAllocated())
        return;
    // InitScroll runs again on many changes, so the flag keeps the bars from being connected
    // twice, which would carry out each action twice.
    if (!FScrollBarsWired) {
        FScrollBarsWired = true;
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
                [this](int Action) { ScrollBarAction(true, Action); });
        connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
                [this](int Action) { ScrollBarAction(false, Action); });
    }
    FVScrollMax = GetVScrollMax();
    FTopRow = std::min(FTopRow, FVScrollMax);
    FHScrollMax = FHScrollByLongestRow ? std::max(FVisibleColCount, LongestVisibleRowWidth() + 1) : 0x8000;
    // The first column may go up to half a screen short of FHScrollMax: with 80 visible columns
    // and a FHScrollMax of 200, a FTopCol of 190 comes back to 160.
    const int topCol = std::max(0, std::min(FTopCol, FHScrollMax - FVisibleColCount / 2));
    if (topCol != FTopCol) {
        FTopCol = topCol;
        viewport()->update();
    }
    // ScrollClient keeps this pixel offset by adding up its moves; here it is set afresh from the
    // first column.
    FHScrollPixels = FTopCol * FCharWidth;
    const bool autoSize = FScrollbarSumOption == mvAutoSize;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        SetBar(verticalScrollBar(), std::max(FVisibleRowCount, FVScrollMax), autoSize ? FVisibleRowCount : 0, FTopRow);
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        const int range = std::max(0, HScrollRange());
        QScrollBar* bar = horizontalScrollBar();
        SetBar(bar, range, autoSize ? FVisibleColCount : 0, FTopCol);
        bar->setEnabled(range > FVisibleColCount);
    }
}

// ---- First visible row and column

void TEditor::SetTopRow(int Value) {
    DoSetTopRow(Value);
}

void TEditor::DoSetTopRow(int Value) {
    if (!HandleAllocated()) {
        // Without a window only the value is kept.
        FTopRow = ValidRow(Value);
        return;
    }
    BeginCaretHide();
    HideUnderline();
    // Hiding the caret and the underline must be paired with showing them again, so an exception
    // undoes both before it travels on.
    try {
        const int row = ValidRow(Value);
        const int old = FTopRow;
        FTopRow = row;
        // Positive when the view goes up, since the pixels then move down: from row 10 to row 7
        // gives 3. A longer jump is cut to one row more than a screen, as no old pixels remain to
        // be reused, and the pixel product stays small.
        const int rows = std::clamp(old - row, -(FVisibleRowCount + 1), FVisibleRowCount + 1);
        if (rows != 0) {
            const int top = GetTopMargin();
            ScrollClient(0, rows * FRowHeight, QRect(0, top, viewport()->width(), std::max(0, viewport()->height() - top)));
            if (FScrollBars == ssVertical || FScrollBars == ssBoth)
                SetBarPosition(verticalScrollBar(), FTopRow);
            // The caret (hidden meanwhile) moves with its text, as the composition does.
            FCaretRect.moveTopLeft(CaretPos());
            ImeFollowCaret();
            DoTopRowChange();
        }
    } catch (...) {
        ShowUnderline();
        EndCaretHide();
        throw;
    }
    ShowUnderline();
    EndCaretHide();
    // Other rows are visible now, so the longest of them, and with it the horizontal range, may
    // have changed.
    if (FHScrollByLongestRow)
        InitScroll();
}

void TEditor::SetTopCol(int Value) {
    if (!HandleAllocated())
        return;
    // The mark has to be erased while FTopCol still holds the old first column.
    if (FRuler->Visible())
        EraseRulerMark(FCol);
    BeginCaretHide();
    // Unlike the top row, the column is limited by HScrollLimit, so the last position still fills
    // the view when the range is wider than it.
    const int col = std::clamp(Value, 0, HScrollLimit());
    const int shift = (FTopCol - col) * FCharWidth;
    FTopCol = col;
    if (shift != 0) {
        const int left = GetLeftMargin();
        ScrollClient(shift, 0, QRect(left, 0, std::max(0, viewport()->width() - left), viewport()->height()));
        if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
            SetBarPosition(horizontalScrollBar(), FTopCol);
        FCaretRect.moveTopLeft(CaretPos());
        ImeFollowCaret();
        // The ruler's numbers and its caret mark are drawn anew for the new first column.
        if (FRuler->Visible())
            viewport()->update(QRect(left, 0, viewport()->width() - left, FRulerHeight));
    }
    DoTopColChange();
    EndCaretHide();
    if (FHScrollByLongestRow)
        InitScroll();
}

void TEditor::ScrollClient(int DX, int DY, const QRect& Clip, const QRect* Scroll) {
    if (!HandleAllocated())
        return;
    HideUnderline();
    // Moving the text left (DX negative) raises the offset. This happens even when nothing is
    // visible to move, so the offset keeps in step with FTopCol.
    FHScrollPixels -= DX;
    const QRect area = Scroll ? Scroll->intersected(Clip) : Clip;
    if (!area.isEmpty() && viewport()->isVisible()) {
        viewport()->scroll(DX, DY, area);
        // The uncovered strip is painted with the next paint, as everything else pending: a paint
        // here would draw pending rows that a second scroll of the same change then moves again.
        QRect strip = area;
        // The strip lies on the side the pixels left. For an area from 0 to 399 and a DY of -40,
        // it starts at 399 + 1 - 40 = 360 and is 40 pixels high. A move as long as the area leaves
        // nothing to keep, so all of it is repainted.
        if (std::abs(DY) >= area.height() || std::abs(DX) >= area.width())
            strip = area;
        else if (DY > 0)
            strip.setHeight(DY);
        else if (DY < 0)
            strip.setTop(area.bottom() + 1 + DY);
        else if (DX > 0)
            strip.setWidth(DX);
        else if (DX < 0)
            strip.setLeft(area.right() + 1 + DX);
        viewport()->update(strip);
    }
    ShowUnderline();
}

void TEditor::ScrollRows(int Rows) {
    Rows = FilterScrollRows(Rows);
    if (Rows == 0)
        return;
    SetTopRow(FTopRow + Rows);
    // With LockScroll the caret's row is shifted by the same Rows, so that it goes along with the
    // view.
    if (FCaret->LockScroll)
        SetRow(FRow + Rows);
}

void TEditor::ScrollPage(int Rows) {
    const int count = GetRowCount();
    // The view cannot go higher, so a page up takes the caret to the first row instead.
    if (FTopRow == 0 && Rows < 0) {
        SetRow(0);
        return;
    }
    if (Rows > 0 && count > 0 && FTopRow == count - 1 && GetRowAttribute(count - 1) == 2)
        return;
    BeginCaretHide();
    try {
        const int distance = FRow - FTopRow;
        // Three rows of the old page stay in view.
        const int moved = std::min(FTopRow + Rows, count);
        // From top row 100, a page of 20 down goes to 120 - 3 = 117, and a page up from there to
        // 97 + 3 = 100 again.
        SetTopRow(Rows >= 0 ? std::max(0, moved - 3) : std::max(0, moved + 3));
        // FTopRow is read again because SetTopRow may have clamped it; the caret keeps its
        // distance from the top row.
        SetRow(FTopRow + distance);
    } catch (...) {
        EndCaretHide();
        throw;
    }
    EndCaretHide();
}

// The part below a row moved by a number of rows: Rows positive when rows came before it (it moves
// down from where it was), negative when rows went.
namespace {
QRect RowsBelowArea(int Top, int RowTop, int Left, int Right, int Bottom) {
    // A row above the top margin is cut off at the margin, and one below the bottom gives an empty
    // area, for which ScrollClient moves nothing.
    return QRect(Left, std::max(Top, RowTop), std::max(0, Right - Left), std::max(0, Bottom - std::max(Top, RowTop)));
}
} // namespace

// Moves only the image bar's stretch; ScrollTextRowsBelow does the same for the text. Row is
// counted after the change: when 2 rows came in at row 5, the call has Row 7 and Rows 2, and the
// moved area starts at 7 - 2 = 5. When rows went, it starts at Row itself.
void TEditor::ScrollRowsBelow(int Row, int Rows) {
    if (!HandleAllocated() || FRowHeight <= 0 || FImagebarWidth <= 0)
        return;
    Rows = std::clamp(Rows, -(FVisibleRowCount + 1), FVisibleRowCount + 1);
    const int top = GetTopMargin();
    const int from = top + (Row - std::max(Rows, 0) - FTopRow) * FRowHeight;
    ScrollClient(0, Rows * FRowHeight, RowsBelowArea(top, from, 0, FImagebarWidth, viewport()->height()));
}

void TEditor::ScrollTextRowsBelow(int Row, int Rows) {
    if (!HandleAllocated() || FRowHeight <= 0)
        return;
    Rows = std::clamp(Rows, -(FVisibleRowCount + 1), FVisibleRowCount + 1);
    const int top = GetTopMargin();
    const int from = top + (Row - std::max(Rows, 0) - FTopRow) * FRowHeight;
    ScrollClient(0, Rows * FRowHeight,
                 RowsBelowArea(top, from, GetLeftMargin(), viewport()->width(), viewport()->height()));
}

// ---- Keeping the caret in view

void TEditor::ScrollCaret() {
    // A view without the focus stays where it is when its caret moves.
    if (HandleAllocated() && hasFocus())
        ScrollCaretIntoView(true);
}

void TEditor::ScrollCaretIntoView(bool FollowMove) {
    // With FollowMove, a caret inside a margin scrolls the view only when it moved towards that
    // edge. With FTopRow 10, 20 visible rows and a RowMargin of 2, moving down to row 28 passes
    // the limit of 27 and makes 11 the top row.
    if (FRow < FTopRow + RowMargin && (!FollowMove || FRow < FPrevRow))
        SetTopRow(FRow - RowMargin);
    else if (FRow > FTopRow + FVisibleRowCount - 1 - RowMargin && (!FollowMove || FRow > FPrevRow))
        SetTopRow(FRow - FVisibleRowCount + 1 + RowMargin);
    // Sideways the view jumps by at least a quarter of its width, so typing at the edge does not
    // scroll at every character. With FTopCol 40 and 80 visible columns, column 39 gives 20 and
    // column 120 gives 60.
    int col = FTopCol;
    if (FCol < FTopCol)
        col = std::max(0, std::min(FCol, FTopCol - FVisibleColCount / 4));
    else if (FCol > FTopCol + FVisibleColCount - 1)
        col = std::min(std::max(FCol - FVisibleColCount + 1, FTopCol + FVisibleColCount / 4),
                       FHScrollMax - FVisibleColCount / 2);
    if (col != FTopCol)
        SetTopCol(col);
}

// ---- Scroll bars

void TEditor::WMVScroll(int Code, int Pos) {
    int rows = 0;
    switch (Code) {
    case SB_LINEUP: rows = -1; break;
    case SB_LINEDOWN: rows = 1; break;
    // At least one row is moved, even when FVisibleRowCount is 0.
    case SB_PAGEUP: rows = std::min(-1, -FVisibleRowCount); break;
    case SB_PAGEDOWN: rows = std::max(1, FVisibleRowCount); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: rows = Pos - FTopRow; break;
    case SB_TOP: rows = -FTopRow; break;
    case SB_BOTTOM: rows = FVScrollMax - FTopRow; break;
    default: return;
    }
    // The target is clamped and turned back into a distance, since ScrollRows takes distances.
    // SetTopRow then limits it further, to the row count.
    rows = std::clamp(FTopRow + rows, 0, std::max(0, FVScrollMax)) - FTopRow;
    ScrollRows(rows);
}

void TEditor::WMHScroll(int Code, int Pos) {
    const int last = FVisibleColCount / 2 + FHScrollMax;
    int cols = 0;
    switch (Code) {
    case SB_LINEUP: cols = -1; break;
    case SB_LINEDOWN: cols = 1; break;
    case SB_PAGEUP: cols = std::min(-1, -FVisibleColCount); break;
    case SB_PAGEDOWN: cols = std::max(1, FVisibleColCount); break;
    case SB_THUMBPOSITION:
    // Only the low 16 bits of the position count, which still hold the fixed range of 32768.
    case SB_THUMBTRACK: cols = (Pos & 0xFFFF) - FTopCol; break;
    case SB_TOP: cols = -FTopCol; break;
    case SB_BOTTOM: cols = last - FTopCol; break;
    default: return;
    }
    // This bound is wider than the one SetTopCol applies, so HScrollLimit has the last word.
    cols = std::clamp(FTopCol + cols, 0, std::max(0, last)) - FTopCol;
    if (cols != 0)
        SetTopCol(FTopCol + cols);
}

void TEditor::ScrollBarAction(bool Vertical, int Action) {
    QScrollBar* bar = Vertical ? verticalScrollBar() : horizontalScrollBar();
    int code = -1;
    switch (Action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    default: return;
    }
    // Qt has already put sliderPosition at the action's target but not yet taken it over as the
    // value, so a drag can be read from it here and the position set below is the one that stands.
    if (Vertical)
        WMVScroll(code, bar->sliderPosition());
    else
        WMHScroll(code, bar->sliderPosition());
    // The bar shows where the control went, not where the action would have put it.
    bar->setSliderPosition(Vertical ? FTopRow : FTopCol);
}
