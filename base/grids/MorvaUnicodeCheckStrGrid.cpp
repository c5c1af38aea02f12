/*
 * Adds a check-box column to the list grid by storing "1" or "0" as the text of column 0. Mouse
 * and keyboard change that text and ask for a repaint, and drawing reads it back, so the cell text
 * is the only state of a box. Width changes run the inherited step first and then put column 0
 * back to its fixed width. The second class draws with the theme and refits its columns on every
 * resize.
 */
#include "base/grids/MorvaUnicodeCheckStrGrid.h"

#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TMorvaUnicodeCheckStrGrid::TMorvaUnicodeCheckStrGrid(QWidget* Parent) : TMorvaUnicodeStrGrid(Parent) {}

TMorvaUnicodeCheckStrGrid::~TMorvaUnicodeCheckStrGrid() { Destroying = true; }

void TMorvaUnicodeCheckStrGrid::ToggleCurrentCheck() {
    // Row 0 is refused even when the grid has no fixed rows, the same rule as in IsCheckCell.
    if (RowCount() <= 1 || Row() <= 0 || Row() < FixedRows())
        return;
    // The same toggle as a click, so an empty (unchecked) box is checked at the first press.
    SetCells(0, Row(), IsChecked(Row()) ? QStringLiteral("0") : QStringLiteral("1"));
    viewport()->update();
}

void TMorvaUnicodeCheckStrGrid::AutoColWidths(bool IncludeHidden) {
    TMorvaUnicodeStrGrid::AutoColWidths(IncludeHidden);
    // Must follow the inherited call, which would otherwise have the last word on column 0. An
    // empty grid has no column to set.
    if (ColCount() > 0)
        SetColWidths(0, CheckColumnWidth);
}

void TMorvaUnicodeCheckStrGrid::Loaded() {
    TMorvaUnicodeStrGrid::Loaded();
    if (ColCount() > 0)
        SetColWidths(0, CheckColumnWidth);
}

void TMorvaUnicodeCheckStrGrid::DrawCheckCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    CurrentTheme().PaintBackgnd(Canvas, Rect, Rect, Rect, GetThemeToolbarColor2(), false, 4097);
    QStyleOptionButton Box;
    // Centres the box vertically: a cell from y 10 to 29 gives (10 + 29 + 1 - 12) / 2 = 14, so the
    // box covers 14 to 26.
    Box.rect = QRect(Rect.left(), (Rect.top() + Rect.bottom() + 1 - 12) / 2, 13, 13);
    Box.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                (Cells(ACol, ARow) == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, &Canvas, this);
}

void TMorvaUnicodeCheckStrGrid::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    if (IsCheckCell(ACol, ARow))
        DrawCheckCell(Canvas, ACol, ARow, Rect);
    else
        TMorvaUnicodeStrGrid::DrawCell(Canvas, ACol, ARow, Rect);
}

void TMorvaUnicodeCheckStrGrid::mousePressEvent(QMouseEvent* Event) {
    int ACol = -1, ARow = -1;
    MouseToCell(Event->position().toPoint(), ACol, ARow);
    // A click on a box ends here and does not reach the inherited handler; other clicks and other
    // buttons do.
    if (Event->button() == Qt::LeftButton && ACol == 0 && ARow >= FixedRows() && ARow > 0) {
        SetCells(0, ARow, IsChecked(ARow) ? QStringLiteral("0") : QStringLiteral("1"));
        viewport()->update(CellRect(0, ARow));
        return;
    }
    TMorvaUnicodeStrGrid::mousePressEvent(Event);
}

void TMorvaUnicodeCheckStrGrid::keyPressEvent(QKeyEvent* Event) {
    // The inherited handling runs first, so Space toggles the row that is current after it.
    TMorvaUnicodeStrGrid::keyPressEvent(Event);
    if (Event->key() == Qt::Key_Space)
        ToggleCurrentCheck();
}

TMorvaTBXCheckStrGridDiffW::TMorvaTBXCheckStrGridDiffW(QWidget* Parent) : TMorvaUnicodeCheckStrGrid(Parent) {}

TMorvaTBXCheckStrGridDiffW::~TMorvaTBXCheckStrGridDiffW() { Destroying = true; }

void TMorvaTBXCheckStrGridDiffW::resizeEvent(QResizeEvent* Event) {
    // The columns are fitted before the inherited handler runs, through the override that keeps
    // column 0 narrow.
    AutoColWidths(false);
    TMorvaUnicodeCheckStrGrid::resizeEvent(Event);
}

void TMorvaTBXCheckStrGridDiffW::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    Canvas.setFont(TahomaFont());
    // Tested before the highlight, so the box in a selected row keeps its normal look.
    if (IsCheckCell(ACol, ARow))
        DrawCheckCell(Canvas, ACol, ARow, Rect);
    else if (IsHeaderCell(ACol, ARow))
        DrawThemeFixedCellW(Canvas, Rect, Cells(ACol, ARow), 0);
    else if (IsHighlightedCell(ACol, ARow))
        DrawThemeSelectedCellW(Canvas, Rect, Cells(ACol, ARow), false);
    else {
        Canvas.setPen(palette().color(QPalette::Text));
        // Only ordinary cells get here, so the inherited drawing passes through to DrawListCell,
        // which right-aligns numbers.
        TMorvaUnicodeCheckStrGrid::DrawCell(Canvas, ACol, ARow, Rect);
    }
}
