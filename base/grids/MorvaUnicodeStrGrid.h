#pragma once
// The wide grids: texts compare as UTF-16 code units and are drawn and measured in "Tahoma". The
// list grid adds row moves and a default hint built from its cells; the themed list grid paints its
// header cells and selected row with the toolbar theme.
#include "base/grids/StringGridCore.h"

#include <QColor>

class TMorvaUnicodeStrGridBasic : public TStringGridCore {
    Q_OBJECT
public:
    explicit TMorvaUnicodeStrGridBasic(QWidget* Parent = nullptr);

    // The grid's font with the face "Tahoma".
    QFont TahomaFont() const;
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;
};

class TMorvaUnicodeStrGrid : public TMorvaUnicodeStrGridBasic {
    Q_OBJECT
public:
    explicit TMorvaUnicodeStrGrid(QWidget* Parent = nullptr);

    // False when the current row is a header row, or row 0 of a one-row grid.
    bool HasDataRowSelected() const;
    bool CanMoveUp() const { return Row() > FixedRows(); }
    bool CanMoveDown() const { return Row() >= 0 && Row() < RowCount() - 1; }
    // Deletes the current data row; the row that takes its place (or the new last row) is current.
    void DeleteDataRow(int ARow);
    void DeleteRowLocked(int ARow);
    // One more row; the rows from Index on move down and row Index is emptied.
    void InsertEmptyRow(int Index);
    // Moves the texts of row From to row To, which becomes current.
    void MoveRow(int From, int To);
    void MoveRowLocked(int From, int To);
    void MoveCurrentRow(int ARow, bool Up);
    void MoveCurrentRowUp();
    void MoveCurrentRowDown();
    // The width of a wide text in "Tahoma" at the grid's font size.
    int TextWidthW(const QString& Text) const;
    int TextWidth(const QString& Text) const override { return TextWidthW(Text); }
    void UpdateRowHeight() override;
    // Empties the hint for no hover row; else the hint becomes column 2 of the hover row, which is
    // also returned.
    void GetHoverRowHint(QString& Hint);
    void Loaded();
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;

protected:
    // A number right-aligned in the cell, any other text as the basic grid draws it.
    void DrawListCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    // Column 2 followed by column 1.
    QString DefaultRowHint(int ARow) const override;
    void HoverRowChanged(int ARow) override;
};

class TMorvaTBXUnicodeStrGrid : public TMorvaUnicodeStrGrid {
    Q_OBJECT
public:
    explicit TMorvaTBXUnicodeStrGrid(QWidget* Parent = nullptr);
    ~TMorvaTBXUnicodeStrGrid() override;

    QColor ThemeColor;
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;

protected:
    // Header and highlighted cells in the theme's look; false when the cell is left to the caller.
    bool DrawThemedCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
};
