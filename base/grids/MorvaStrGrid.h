#pragma once
// The 8-bit grids: texts are compared and measured in their Shift-JIS form. The basic grid sorts by
// a header click; the list grid selects whole rows, right-aligns numbers and gives per-row hints; the
// themed list grid paints its header cells and selected row with the toolbar theme.
#include "base/grids/StringGridCore.h"

#include <QColor>

#include <string>

class TMorvaStrGridBasic : public TStringGridCore {
    Q_OBJECT
public:
    explicit TMorvaStrGridBasic(QWidget* Parent = nullptr);

    std::string CellsSJIS(int Col, int Row) const;
    void SetCellsSJIS(int Col, int Row, const std::string& Text);
    // A comma text in Shift-JIS.
    void AddCommaRowSJIS(const std::string& Text);

protected:
    // Texts compare as unsigned Shift-JIS bytes, a proper prefix first.
    int CompareTexts(const QString& A, const QString& B) const override;
};

class TMorvaStrGrid : public TMorvaStrGridBasic {
    Q_OBJECT
public:
    explicit TMorvaStrGrid(QWidget* Parent = nullptr);

    // After the grid's properties are set: row height from the font, last column stretched.
    void Loaded();
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;

protected:
    // A number right-aligned and vertically centred in the cell shrunk by 2 pixels; other texts at
    // the cell's left + 2.
    void DrawListCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
};

class TMorvaTBXStrGrid : public TMorvaStrGrid {
    Q_OBJECT
public:
    explicit TMorvaTBXStrGrid(QWidget* Parent = nullptr);
    ~TMorvaTBXStrGrid() override;

    // The theme's toolbar colour when the grid was made.
    QColor ThemeColor;
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;
};
