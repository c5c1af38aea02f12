// The bars and row ends as the document editor paints them: its own line numbers for the views
// that number rows themselves, the bookmark images, the end-of-text mark and the selection's colour
// under the return and wrap marks.
#include "editor/MorvaEditorBase.h"
#include "editor/RowMarkRules.h"

#include <QPainter>
#include <algorithm>

namespace {
// Painted in the digit place and therefore left out when DrawImagebar looks for another mark to
// put beside it.
constexpr int kPlainBookmark = 14;
} // namespace

// Returns whether the digit count changed. UpdateLeftbarWidth reads FLeftbarDigits, so this has to
// run first for the width to be current.
bool TMorvaEditorBase::UpdateLeftbarColumn() {
    if (!OwnLineNumbering)
        return TEditor::UpdateLeftbarColumn();
    const int count = GetRowCount();
    const bool lastOpen = count > 0 && GetRowAttribute(count - 1) == 2;
    // A last row with attribute 2 does not count: with base 0 and 100 rows the digits are worked
    // out for 99.
    const int digits = OwnNumberDigits(FLineNumberBase + count - (lastOpen ? 1 : 0), Leftbar()->Column());
    const bool changed = digits != FLeftbarDigits;
    FLeftbarDigits = digits;
    return changed;
}

int TMorvaEditorBase::UpdateLeftbarWidth() {
    if (!OwnLineNumbering)
        return TEditor::UpdateLeftbarWidth();
    // Margins of 4 and 4 with 3 digits of 8 pixels give 4 + 24 + 4 + 2 = 34.
    return Leftbar()->LeftMargin() + FLeftbarDigits * CharWidth() + Leftbar()->RightMargin() + 2;
}

// The range is stretched by a screenful and 8 rows, then cut at the last row: EndRow 10 with 40
// visible rows reaches 58, or 49 in a text of 50 rows.
void TMorvaEditorBase::InvalidateLeftbarRows(int StartRow, int EndRow) {
    TEditor::InvalidateLeftbarRows(StartRow, EndRow);
    // Own numbers are drawn with the rows, so the rows themselves are painted again.
    if (OwnLineNumbering)
        InvalidateRows(StartRow, std::min(EndRow + VisibleRowCount() + 8, GetRowCount() - 1));
}

// ForceLeftbarArea lets numbers appear with the bar hidden; they then start at the area's left
// edge, without the margin.
void TMorvaEditorBase::DrawLineNumber(int Row, const QRect&, int Y, int) {
    const bool barShown = Leftbar()->Visible();
    if (!isVisible() || !Canvas().Painter || !(barShown || ForceLeftbarArea) || LeftbarWidth() <= 0)
        return;
    const QRect area(ImagebarWidth(), Y, LeftbarWidth(), FontHeight());
    TEditorCanvas& canvas = Canvas();
    // Digits go over the background already painted; the flag is taken back at the end for the
    // painters that follow.
    canvas.BrushClear = true;
    canvas.FontColor = Leftbar()->Color().isValid() ? Leftbar()->Color() : FontColor();
    canvas.Style = {};
    // Row counts from 0: base 100 and row 4 give 105.
    const std::string text = LineNumberText(FLineNumberBase + Row + 1, Leftbar()->Column());
    DrawTextRun(area, area.left() + (barShown ? Leftbar()->LeftMargin() : 0), kEtoClipped, text, Y);
    canvas.BrushClear = false;
}

// A numbered bookmark in the digit place, the plain bookmark over it and the first other mark beside.
void TMorvaEditorBase::DrawImagebar(int StartRow, int EndRow) {
    QPainter* painter = Canvas().Painter;
    if (!painter || !isVisible() || !Imagebar()->Visible() || RowHeight() <= 0) {
        TEditor::DrawImagebar(StartRow, EndRow);
        return;
    }
    const TEditorLeftbar& bar = *Leftbar();
    // Takes the left bar's colour while that bar shows, so the two look like one strip.
    const QColor background = bar.Visible() && bar.BkColor().isValid() ? bar.BkColor() : Color();
    for (int row = StartRow; row <= EndRow; ++row) {
        const int top = GetTopMargin() + (row - TopRow()) * RowHeight();
        // Filling first wipes the image of a mark that has since been removed.
        painter->fillRect(QRect(0, top, ImagebarWidth(), RowHeight()), background);
        const TRowMarks marks = ImagebarMarks(row);
        const int x = Imagebar()->LeftMargin(), y = top + 2;
        // Only the lowest digit shows: with marks 3 and 7 set, 3 is drawn.
        if (const int digit = LowestRowMark(marks, 0, 9); digit >= 0)
            DrawRowMarkImage(*painter, ImageDigits(), x, y, digit, digit);
        if (marks & (1u << kPlainBookmark))
            DrawRowMarkImage(*painter, ImageMarks(), x, y, kPlainBookmark - 10, kPlainBookmark);
        // Images count from mark 10, so marks 12 and 15 give image 2, for mark 12. It stands one
        // digit width to the right and leaves the bookmark uncovered.
        if (const int other = LowestRowMark(marks, 10, 15, kPlainBookmark); other >= 0)
            DrawRowMarkImage(*painter, ImageMarks(), x + Imagebar()->DigitWidth(), y, other - 10, other);
    }
}

TRowMarks TMorvaEditorBase::ImagebarMarks(int Row) const {
    // Rows outside the text have no marks, so DrawImagebar can run past the last row and just fill
    // the background.
    return Row >= 0 && Row < GetRowCount() ? GetRowMarks(Row) : 0;
}

void TMorvaEditorBase::DrawEofMark(int X, int Y) {
    if (!isVisible() || !Canvas().Painter)
        return;
    const int left = GetLeftMargin(), top = GetTopMargin();
    const QRect textArea(left, top, viewport()->width() - left, viewport()->height() - top);
    TEditorCanvas& canvas = Canvas();
    const QColor colour = Marks()->EofMark()->Color();
    canvas.FontColor = colour.isValid() ? colour : FontColor();
    canvas.BrushClear = true;
    canvas.Style = {};
    DrawTextRun(textArea, X, kEtoClipped, "[EOF]", Y);
    canvas.BrushClear = false;
}

void TMorvaEditorBase::FillSelectedMarkCell(int X, int Y) {
    // A cell scrolled left of the margin is skipped, as it would paint over the bars.
    if (!isVisible() || !Canvas().Painter || X < GetLeftMargin())
        return;
    // With a font height of 16, a row gap of 2 and a line margin of 4 the cell is 22 high, or 18
    // when FFillLineGap is off.
    const int height = FontHeight() + RowGap() + (FFillLineGap ? Margin()->Line() : 0);
    Canvas().Painter->fillRect(QRect(X, Y, CharWidth(), height), SelectionBackground(Color()));
}

void TMorvaEditorBase::DrawSelectedRetMark(int X, int Y) {
    // The fill has to come first, or it would cover the mark the base class draws.
    FillSelectedMarkCell(X, Y);
    TEditor::DrawSelectedRetMark(X, Y);
}

void TMorvaEditorBase::DrawSelectedWrapMark(int X, int Y) {
    FillSelectedMarkCell(X, Y);
    TEditor::DrawSelectedWrapMark(X, Y);
}
