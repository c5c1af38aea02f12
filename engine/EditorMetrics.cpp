// Caret position, screen metrics and the repaint primitives of the control. Without a window only the
// values are kept; every step that needs geometry checks for the window first.
#include "Editor.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

int TEditor::ValidRow(int Row) {
    const int count = GetRowCount();
    Row = std::clamp(Row, 0, count);
    // Below the last row only when the text ends with a line end.
    if (Row == count && count > 0 && FScreenStrings->GetRowAttribute(count - 1) == 2)
        Row = count - 1;
    return Row;
}

int TEditor::SnapCol(int Row, int Col) const {
    Col = std::clamp(Col, 0, MaxCol);
    const std::string attributes = StrToAttributes(GetRowString(Row));
    if (Col >= static_cast<int>(attributes.size()))
        return Col;
    if (attributes[static_cast<std::size_t>(Col)] == '5')
        --Col;
    if (!FCaret->InTab)
        while (Col > 0 && attributes[static_cast<std::size_t>(Col)] == '3')
            --Col;
    return Col;
}

void TEditor::SetRow(int Value) {
    const int row = ValidRow(Value);
    if (row == FRow) {
        FCol = SnapCol(FRow, FCol);
        return;
    }
    FPrevRow = FRow;
    FRow = row;
    FCol = SnapCol(FRow, FCol);
    DoRowChange(Value);
    DoCaretMoved();
}

void TEditor::SetCol(int Value) {
    const int col = SnapCol(FRow, Value);
    if (col == FCol)
        return;
    FCol = col;
    DoCaretMoved();
}

void TEditor::SetTopRow(int Value) {
    const int row = std::clamp(Value, 0, GetRowCount());
    if (row == FTopRow)
        return;
    FTopRow = row;
    DoTopRowChange();
}

void TEditor::DoSetTopRow(int Value) {
    SetTopRow(Value);
    Invalidate();
}

void TEditor::BeginCaretHide() {
    if (FCaretHideCount++ == 0)
        HideCaretNow();
}

void TEditor::EndCaretHide() {
    if (FCaretHideCount == 0)
        return;
    if (--FCaretHideCount == 0)
        ShowCaretNow();
}

void TEditor::RefreshCaret() {
    if (FCaretRefreshSuppressed)
        return;
    InitCaret();
    ScrollCaret();
    UpdateCaretPos();
    ShowCaretNow();
}

void TEditor::UpdateFontMetrics() {
    if (!HandleAllocated())
        return;
    const QFontMetrics metrics(font());
    FCharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    FFontHeight = metrics.height();
    FRowHeight = FFontHeight + FMargin->Line() + FMargin->RowGap;
    const QSize area = viewport()->size();
    FVisibleRowCount = std::max(0, (area.height() - GetTopMargin()) / FRowHeight);
    FVisibleColCount = std::max(0, (area.width() - GetLeftMargin()) / (FCharWidth + FMargin->Character()));
}

void TEditor::InitScroll() {
    if (!HandleAllocated())
        return;
    verticalScrollBar()->setRange(0, std::max(0, GetVScrollMax() - FVisibleRowCount));
    verticalScrollBar()->setPageStep(std::max(1, FVisibleRowCount));
    horizontalScrollBar()->setRange(0, std::max(0, MaxCol - FVisibleColCount));
    horizontalScrollBar()->setPageStep(std::max(1, FVisibleColCount));
}

int TEditor::GetVScrollMax() {
    return GetRowCount();
}

int TEditor::GetLeftMargin() const {
    const bool leftbar = FLeftbar->Visible() || ForceLeftbarArea;
    return FMargin->Left() + (leftbar ? FLeftbarWidth : 0);
}

int TEditor::GetTopMargin() const {
    return FMargin->Top();
}

void TEditor::InvalidateRow(int Row) {
    if (!HandleAllocated() || FRowHeight <= 0 || Row < FTopRow || Row > FTopRow + FVisibleRowCount)
        return;
    const int y = GetTopMargin() + (Row - FTopRow) * FRowHeight;
    viewport()->update(0, y, viewport()->width(), FRowHeight);
}

void TEditor::RepaintTextArea() {
    if (!HandleAllocated())
        return;
    const int top = GetTopMargin();
    viewport()->repaint(0, top, viewport()->width(), std::max(0, viewport()->height() - top));
}

void TEditor::ScrollRowsBelow(int Row, int) {
    InvalidateLeftbarRows(Row, FTopRow + FVisibleRowCount);
}

void TEditor::ScrollTextRowsBelow(int Row, int) {
    if (!HandleAllocated() || FRowHeight <= 0)
        return;
    const int y = GetTopMargin() + std::max(0, Row - FTopRow) * FRowHeight;
    viewport()->update(0, y, viewport()->width(), std::max(0, viewport()->height() - y));
}

QPoint TEditor::CaretPos() {
    return {GetLeftMargin() + (FCol - FTopCol) * (FCharWidth + FMargin->Character()),
            GetTopMargin() + (FRow - FTopRow) * FRowHeight};
}
