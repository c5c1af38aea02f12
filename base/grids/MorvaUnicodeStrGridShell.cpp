/*
 * Lays out and paints a three-column list whose name column takes the width that is left. Header
 * resizes and resize events lead to NameColumnWidth, which measures the names and the viewport.
 * DrawCell paints column 0 and the current row itself and leaves the other cells to the base
 * class, while row texts arrive as comma texts and column 2 feeds the hover hint.
 */
#include "base/grids/MorvaUnicodeStrGridShell.h"

#include "base/controls/ThemeDrawing.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

TMorvaUnicodeStrGridShell::TMorvaUnicodeStrGridShell(QWidget* Parent) : TMorvaTBXUnicodeStrGrid(Parent) {
    FFolderIcon = style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16);
    FFileIcon = style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColCount(3);
    // Drops the core grid's connection that fires OnColWidthsChange on a resize; from here a
    // resized column leads to a new layout instead.
    disconnect(horizontalHeader(), &QHeaderView::sectionResized, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { LayoutColumns(); });
    LayoutColumns();
}

TMorvaUnicodeStrGridShell::~TMorvaUnicodeStrGridShell() { Destroying = true; }

void TMorvaUnicodeStrGridShell::SetFileDir(const QString& Value) {
    FFileDir = Value;
    if (OnChangeFileDir)
        OnChangeFileDir(this);
}

void TMorvaUnicodeStrGridShell::SetRowText(const QString& Text, int Index) {
    if (Index >= RowCount())
        SetRowCount(RowCount() + 1);
    SetCommaRow(RowCount() - 1, Text);
}

void TMorvaUnicodeStrGridShell::AddRowText(const QString& Text) { AddCommaRow(Text); }

int TMorvaUnicodeStrGridShell::NameColumnWidth() {
    UpdateRowHeight();
    int Widest = 0;
    for (int r = 0; r < RowCount(); ++r)
        Widest = std::max(Widest, TextWidthW(Cells(1, r)));
    // With a viewport of 200 pixels and an icon column of 18, the name gets 182 less
    // GridLineWidth; a name 240 wide gets 240.
    return std::max(viewport()->width() - GridLineWidth - ColWidths(0), Widest);
}

void TMorvaUnicodeStrGridShell::LayoutColumns() {
    if (FLayingOut || ColCount() < 3)
        return;
    // The SetColWidths calls below can send sectionResized, which is connected to this method; the
    // flag ends such a nested call at once. Column 0 is set before column 1 because
    // NameColumnWidth subtracts its width.
    FLayingOut = true;
    SetColWidths(0, FFolderIcon.width() + 2);
    SetColWidths(2, 0);
    SetColWidths(1, NameColumnWidth());
    FixedRowsChanged();
    FLayingOut = false;
}

void TMorvaUnicodeStrGridShell::UnlockRedraw() {
    TMorvaTBXUnicodeStrGrid::UnlockRedraw();
    // The core grid's TRedrawLock releases through this override too, so a locked block also ends
    // with a move to column 0 of row 1, if OnSelectCell allows it.
    if (RowCount() > 1 && ColCount() > 1)
        SelectCell(0, 1);
}

void TMorvaUnicodeStrGridShell::ReselectRow() {
    TMorvaTBXUnicodeStrGrid::ReselectRow();
    if (RowCount() > 0 && Row() != 0 && Row() != FLastRow) {
        FLastRow = Row();
        viewport()->update(CellRect(1, 0));
    }
}

void TMorvaUnicodeStrGridShell::ClearCells() {
    TMorvaTBXUnicodeStrGrid::ClearCells();
    FLastRow = -1;
}

QRect TMorvaUnicodeStrGridShell::GetHoverRowRect() const { return CellRect(1, HoverRow()); }

// Goes past the direct base class to the core's version, so the tip is DefaultRowHint's column 2
// unless OnRowHint changes it.
void TMorvaUnicodeStrGridShell::HoverRowChanged(int ARow) { TStringGridCore::HoverRowChanged(ARow); }

void TMorvaUnicodeStrGridShell::resizeEvent(QResizeEvent* Event) {
    if (ColCount() > 1)
        SetColWidths(1, NameColumnWidth());
    TMorvaTBXUnicodeStrGrid::resizeEvent(Event);
}

void TMorvaUnicodeStrGridShell::scrollContentsBy(int Dx, int Dy) {
    TMorvaTBXUnicodeStrGrid::scrollContentsBy(Dx, Dy);
    if (horizontalScrollBar()->value() != 0) {
        LockRedraw();
        // Re-enters this method, but the value is 0 by then, so the nested call stops at the test.
        horizontalScrollBar()->setValue(0);
        UnlockRedraw();
    }
}

void TMorvaUnicodeStrGridShell::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    if (ACol == 0) {
        Canvas.fillRect(Rect, palette().color(QPalette::Base));
        const QString Kind = Cells(0, ARow);
        if (Kind == QLatin1String("0"))
            Canvas.drawPixmap(Rect.topLeft(), FFolderIcon);
        else if (Kind == QLatin1String("1"))
            Canvas.drawPixmap(Rect.topLeft(), FFileIcon);
        return;
    }
    if (ARow == Row() && ARow >= FixedRows()) {
        Canvas.fillRect(Rect, palette().color(QPalette::Base));
        Canvas.setFont(TahomaFont());
        // A name is a name even when it reads as a number.
        DrawThemeSelectedCellW(Canvas, Rect, Cells(ACol, ARow), true);
        return;
    }
    TMorvaTBXUnicodeStrGrid::DrawCell(Canvas, ACol, ARow, Rect);
}
