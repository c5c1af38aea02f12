#pragma once
// Grids whose column 0 is a check box ("1" checked, any other text unchecked) in every data row:
// a click on the box or Space on the current row toggles it. The themed form lists files to
// compare and documents to close.
#include "base/grids/MorvaUnicodeStrGrid.h"

class TMorvaUnicodeCheckStrGrid : public TMorvaUnicodeStrGrid {
    Q_OBJECT
public:
    explicit TMorvaUnicodeCheckStrGrid(QWidget* Parent = nullptr);
    ~TMorvaUnicodeCheckStrGrid() override;

    static constexpr int CheckColumnWidth = 15;
    bool IsChecked(int ARow) const { return Cells(0, ARow) == QLatin1String("1"); }
    // Toggles the box of the current data row.
    void ToggleCurrentCheck();
    // Column 0 stays 15 pixels wide; the others are measured in the grid's own font.
    void AutoColWidths(bool IncludeHidden) override;
    int TextWidth(const QString& Text) const override { return fontMetrics().horizontalAdvance(Text); }
    void Loaded();
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;
    // A 13 by 13 check box at the left of the cell, over the theme's toolbar background.
    void DrawCheckCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);

protected:
    bool IsCheckCell(int ACol, int ARow) const { return ACol == 0 && ARow > 0 && ARow >= FixedRows(); }
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

class TMorvaTBXCheckStrGridDiffW : public TMorvaUnicodeCheckStrGrid {
    Q_OBJECT
public:
    explicit TMorvaTBXCheckStrGridDiffW(QWidget* Parent = nullptr);
    ~TMorvaTBXCheckStrGridDiffW() override;
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;

protected:
    // The full path alone.
    QString DefaultRowHint(int ARow) const override { return Cells(2, ARow); }
    void resizeEvent(QResizeEvent* Event) override;
};
