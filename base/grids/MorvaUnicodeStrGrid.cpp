/*
 * Draws wide-text list grids in Tahoma and moves, inserts and deletes their rows. Rows are moved
 * as lists of texts: the texts are saved, the row is deleted, an empty row is opened at the target
 * and the texts are written there. The Locked forms wrap this in a redraw lock so that the steps
 * in between are not painted. Drawing is layered: DrawCell chooses colours, DrawListCell the
 * alignment, and the basic class draws plain text.
 */
#include "base/grids/MorvaUnicodeStrGrid.h"

#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

TMorvaUnicodeStrGridBasic::TMorvaUnicodeStrGridBasic(QWidget* Parent) : TStringGridCore(Parent) {}

QFont TMorvaUnicodeStrGridBasic::TahomaFont() const {
    // Works on a copy of the widget's font, so size and style are kept and only the family
    // changes.
    QFont Font = font();
    Font.setFamily(QStringLiteral("Tahoma"));
    return Font;
}

void TMorvaUnicodeStrGridBasic::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    if (IsHeaderCell(ACol, ARow))
        FillThemeFixedCellBackground(Canvas, Rect);
    Canvas.setFont(TahomaFont());
    // Uses whatever pen the caller has set.
    Canvas.drawText(Rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    Cells(ACol, ARow));
}

TMorvaUnicodeStrGrid::TMorvaUnicodeStrGrid(QWidget* Parent) : TMorvaUnicodeStrGridBasic(Parent) {
    SetRowSelect(true);
}

bool TMorvaUnicodeStrGrid::HasDataRowSelected() const {
    if (Row() < FixedRows())
        return false;
    // A single row at index 0 does not count as data, even with no fixed rows.
    return !(RowCount() == 1 && Row() == 0);
}

void TMorvaUnicodeStrGrid::DeleteDataRow(int ARow) {
    // The first test looks at the current row, not at ARow, so a data row must be current before
    // the call; MoveRow sees to that with SetRow.
    if (!HasDataRowSelected() || ARow < 0 || ARow >= RowCount())
        return;
    // Both positions are read before the deletion and limited to the new count afterwards: with 5
    // rows and row 4 current, the current row becomes min(4, 3) = 3.
    const int Current = Row();
    const int Top = TopRow();
    DeleteRow(ARow);
    SetRow(std::min(Current, RowCount() - 1));
    SetTopRow(std::min(Top, std::max(0, RowCount() - 1)));
    setFocus();
}

void TMorvaUnicodeStrGrid::DeleteRowLocked(int ARow) {
    LockRedraw();
    DeleteDataRow(ARow);
    UnlockRedraw();
}

void TMorvaUnicodeStrGrid::InsertEmptyRow(int Index) {
    const int Last = RowCount();
    SetRowCount(Last + 1);
    // Copies from the bottom up so that no row is overwritten before it has been copied. With 3
    // rows and Index 1, row 3 takes row 2, row 2 takes row 1, and row 1 is then emptied.
    for (int r = Last; r > Index; --r)
        SetRowTexts(r, RowTexts(r - 1));
    SetRowTexts(Index, {});
}

// From must be a data row that DeleteDataRow will remove; -1 stands for no row. To counts in the
// list without the moved row: in A B C D, moving 1 to 3 leaves A C D and then gives A C D B.
void TMorvaUnicodeStrGrid::MoveRow(int From, int To) {
    if (From == -1)
        return;
    const QStringList Texts = RowTexts(From);
    SetRow(From);
    DeleteDataRow(From);
    // The count is already one lower here, and To equal to it appends the row at the end.
    To = std::clamp(To, 0, RowCount());
    InsertEmptyRow(To);
    SetRowTexts(To, Texts);
    SetRow(To);
}

void TMorvaUnicodeStrGrid::MoveRowLocked(int From, int To) {
    LockRedraw();
    MoveRow(From, To);
    UnlockRedraw();
}

void TMorvaUnicodeStrGrid::MoveCurrentRow(int ARow, bool Up) {
    if (ARow == -1)
        return;
    LockRedraw();
    const QStringList Texts = RowTexts(ARow);
    DeleteDataRow(ARow);
    // RowCount has already dropped by one. With 5 rows, moving row 3 down gives min(4, 4) = 4, the
    // end; row 4 gives min(5, 4) = 4 and so returns to its place.
    const int Target = Up ? std::max(0, ARow - 1) : std::min(ARow + 1, RowCount());
    InsertEmptyRow(Target);
    SetRowTexts(Target, Texts);
    SetRow(Target);
    UnlockRedraw();
    SelectCell(0, Target);
}

void TMorvaUnicodeStrGrid::MoveCurrentRowUp() {
    if (CanMoveUp())
        MoveCurrentRow(Row(), true);
}

void TMorvaUnicodeStrGrid::MoveCurrentRowDown() {
    if (CanMoveDown())
        MoveCurrentRow(Row(), false);
}

int TMorvaUnicodeStrGrid::TextWidthW(const QString& Text) const {
    // Measures in the font the cells are drawn with, so that widths match the painted text.
    return QFontMetrics(TahomaFont()).horizontalAdvance(Text);
}

void TMorvaUnicodeStrGrid::UpdateRowHeight() {
    // The font must be set first, because the height below is taken from the widget's own metrics.
    // A font height of 16 gives rows of 18.
    setFont(TahomaFont());
    SetDefaultRowHeight(std::abs(fontMetrics().height()) + 2);
    FixedRowsChanged();
}

void TMorvaUnicodeStrGrid::GetHoverRowHint(QString& Hint) {
    // With no row under the mouse the tooltip is cleared and Hint keeps the caller's text.
    if (HoverRow() == -1) {
        setToolTip(QString());
        return;
    }
    Hint = Cells(2, HoverRow());
    setToolTip(Hint);
}

void TMorvaUnicodeStrGrid::Loaded() {
    UpdateRowHeight();
    StretchColumn(ColCount() - 1);
}

QString TMorvaUnicodeStrGrid::DefaultRowHint(int ARow) const { return Cells(2, ARow) + Cells(1, ARow); }

void TMorvaUnicodeStrGrid::HoverRowChanged(int ARow) {
    // Takes down the hint of the row just left before the inherited handling of the new one.
    QToolTip::hideText();
    TMorvaUnicodeStrGridBasic::HoverRowChanged(ARow);
}

void TMorvaUnicodeStrGrid::DrawListCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    const QString Text = Cells(ACol, ARow);
    double Value = 0;
    if (!CellTextAsNumber(Text, Value)) {
        // The class name in the call matters: a plain DrawCell would reach the override, which
        // calls back here without end.
        TMorvaUnicodeStrGridBasic::DrawCell(Canvas, ACol, ARow, Rect);
        return;
    }
    Canvas.setFont(TahomaFont());
    Canvas.drawText(Rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Text);
}

// The pen is chosen here for both branches below, since neither sets one.
void TMorvaUnicodeStrGrid::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    if (IsHighlightedCell(ACol, ARow)) {
        Canvas.fillRect(Rect, palette().color(QPalette::Highlight));
        Canvas.setPen(palette().color(QPalette::HighlightedText));
    } else
        Canvas.setPen(palette().color(QPalette::Text));
    if (IsHeaderCell(ACol, ARow))
        TMorvaUnicodeStrGridBasic::DrawCell(Canvas, ACol, ARow, Rect);
    else
        DrawListCell(Canvas, ACol, ARow, Rect);
}

TMorvaTBXUnicodeStrGrid::TMorvaTBXUnicodeStrGrid(QWidget* Parent)
    : TMorvaUnicodeStrGrid(Parent), ThemeColor(GetThemeToolbarColor()) {
    AddThemeNotification(this, [this](int Code) {
        if (Code == 3)
            viewport()->update();
    });
}

TMorvaTBXUnicodeStrGrid::~TMorvaTBXUnicodeStrGrid() {
    // Drawing checks this flag, so a late paint does nothing while the object goes away. The
    // notification must be removed because its callback uses this object.
    Destroying = true;
    RemoveThemeNotification(this);
}

// True means the cell is finished. False means background, font and pen are ready and the caller
// still has to draw the text, as DrawCell does with DrawListCell.
bool TMorvaTBXUnicodeStrGrid::DrawThemedCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    Canvas.setFont(TahomaFont());
    if (IsHeaderCell(ACol, ARow)) {
        DrawThemeFixedCellW(Canvas, Rect, Cells(ACol, ARow), 0);
        return true;
    }
    if (IsHighlightedCell(ACol, ARow)) {
        DrawThemeSelectedCellW(Canvas, Rect, Cells(ACol, ARow), false);
        return true;
    }
    Canvas.setPen(palette().color(QPalette::Text));
    return false;
}

void TMorvaTBXUnicodeStrGrid::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    if (!DrawThemedCell(Canvas, ACol, ARow, Rect))
        DrawListCell(Canvas, ACol, ARow, Rect);
}
