/*
 * Puts a Shift-JIS face on a grid that holds wide texts, and draws list cells in a plain and a
 * themed form. Texts are converted on the way in and out and for each comparison. Both DrawCell
 * forms choose background and pen by the kind of cell, and ordinary cells end in the shared
 * DrawListCell, which picks the alignment.
 */
#include "base/grids/MorvaStrGrid.h"

#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QPainter>

#include <algorithm>

TMorvaStrGridBasic::TMorvaStrGridBasic(QWidget* Parent) : TStringGridCore(Parent) {}

std::string TMorvaStrGridBasic::CellsSJIS(int Col, int Row) const { return InputToSJIS(Cells(Col, Row)); }

void TMorvaStrGridBasic::SetCellsSJIS(int Col, int Row, const std::string& Text) {
    SetCells(Col, Row, SJISToWide(Text));
}

void TMorvaStrGridBasic::AddCommaRowSJIS(const std::string& Text) { AddCommaRow(SJISToWide(Text)); }

// The order follows Shift-JIS codes, not Unicode: hiragana A (82 A0) sorts before Greek alpha (83
// BF), though its Unicode value is the higher one.
int TMorvaStrGridBasic::CompareTexts(const QString& A, const QString& B) const {
    const std::string L = InputToSJIS(A), R = InputToSJIS(B);
    // std::string compares its chars as unsigned bytes.
    return L.compare(R);
}

TMorvaStrGrid::TMorvaStrGrid(QWidget* Parent) : TMorvaStrGridBasic(Parent) {
    SetRowSelect(true);
    setShowGrid(true);
}

void TMorvaStrGrid::Loaded() {
    UpdateRowHeight();
    StretchColumn(ColCount() - 1);
}

// Sets the font but not the pen, so the caller must have chosen the text colour.
void TMorvaStrGrid::DrawListCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    const QString Text = Cells(ACol, ARow);
    double Value = 0;
    Canvas.setFont(font());
    if (CellTextAsNumber(Text, Value))
        Canvas.drawText(Rect.adjusted(2, 2, -2, -2), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Text);
    else
        Canvas.drawText(Rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
}

// The header test comes first, so a header cell is never painted as highlighted.
void TMorvaStrGrid::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (IsHeaderCell(ACol, ARow))
        FillThemeFixedCellBackground(Canvas, Rect);
    else if (IsHighlightedCell(ACol, ARow)) {
        Canvas.fillRect(Rect, palette().color(QPalette::Highlight));
        Canvas.setPen(palette().color(QPalette::HighlightedText));
    } else
        Canvas.setPen(palette().color(QPalette::Text));
    DrawListCell(Canvas, ACol, ARow, Rect);
}

// ThemeColor is read once here; the notification only repaints and does not refresh it.
TMorvaTBXStrGrid::TMorvaTBXStrGrid(QWidget* Parent) : TMorvaStrGrid(Parent), ThemeColor(GetThemeToolbarColor()) {
    AddThemeNotification(this, [this](int Code) {
        if (Code == 3)
            viewport()->update();
    });
}

TMorvaTBXStrGrid::~TMorvaTBXStrGrid() {
    // Set before anything is torn down, so that a paint arriving meanwhile returns at once. The
    // notification holds this object's pointer and has to go too.
    Destroying = true;
    RemoveThemeNotification(this);
}

// Replaces the inherited drawing rather than adding to it. Header and highlighted cells are
// finished by the theme functions; the rest get their pen here and go on to DrawListCell.
void TMorvaTBXStrGrid::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    Canvas.setFont(font());
    if (IsHeaderCell(ACol, ARow)) {
        DrawThemeFixedCell(Canvas, Rect, CellsSJIS(ACol, ARow), 0);
        return;
    }
    if (IsHighlightedCell(ACol, ARow)) {
        DrawThemeSelectedCell(Canvas, Rect, CellsSJIS(ACol, ARow), false);
        return;
    }
    Canvas.setPen(palette().color(QPalette::Text));
    DrawListCell(Canvas, ACol, ARow, Rect);
}
