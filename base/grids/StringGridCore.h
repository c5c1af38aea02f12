#pragma once
// The string grid both grid families build on: a table of cell texts whose first FixedRows rows are
// header rows, with a nestable redraw lock, comma-text rows, a header-click sort, whole-row
// selection, per-row hints, automatic column widths and cell drawing that each grid class supplies.
// The 8-bit family compares and measures the Shift-JIS form of its texts, the wide family the texts
// themselves.
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>

class QPainter;
class TGridCellModel;

class TStringGridCore : public QTableView {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TRowHintEvent = std::function<void(QObject* Sender, int AIndex, QString& AHint)>;
    using TSelectCellEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)>;

    explicit TStringGridCore(QWidget* Parent = nullptr);
    ~TStringGridCore() override;

    // Cell access by column and row, as the grid's users address cells.
    // A grid may keep the texts of some rows in a store of its own.
    virtual QString Cells(int Col, int Row) const;
    virtual void SetCells(int Col, int Row, const QString& Text);
    QStringList RowTexts(int Row) const;
    void SetRowTexts(int Row, const QStringList& Texts);
    int RowCount() const;
    void SetRowCount(int Value);
    int ColCount() const;
    void SetColCount(int Value);
    int ColWidths(int Col) const { return columnWidth(Col); }
    void SetColWidths(int Col, int Width);
    int DefaultColWidth = 64;
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int Value);
    int GridLineWidth = 1;
    // The current row and column; -1 while there is none.
    int Row() const { return currentIndex().row(); }
    void SetRow(int Value);
    int Col() const { return currentIndex().column(); }
    int TopRow() const;
    void SetTopRow(int Value);
    int VisibleRowCount() const;
    // The cell under a point of the viewport; -1, -1 outside every cell.
    void MouseToCell(const QPoint& Pos, int& ACol, int& ARow) const;
    QRect CellRect(int Col, int Row) const;

    int FixedRows() const { return FFixedRows; }
    // The first FixedCols columns, like the header rows, never hold the current cell; the user may
    // type into the cells right of them and below the header rows.
    int FixedCols = 0;
    void SetCellsEditable(bool On);
    void SetFixedRows(int Value) { ApplyFixedRows(Value); }
    // Write-only: for 0 <= Value < RowCount the fixed rows become Value, the first data row current,
    // and the grid's click runs; other values are ignored.
    void SetFixedRows2(int Value);
    bool HeaderSort = false;
    bool RowSelect() const { return selectionBehavior() == SelectRows; }
    void SetRowSelect(bool Value);
    // The column a header click sorted last, -1 before the first sort.
    int LastSortColumn() const { return FLastSortColumn; }
    // Whether the last sort of this grid ran in descending order.
    bool LastSortDescending() const { return FDescending; }
    int RedrawLockCount() const { return FRedrawLock; }
    int HoverRow() const { return FHoverRow; }

    TNotifyEvent OnClick, OnColWidthsChange;
    TRowHintEvent OnRowHint;
    TSelectCellEvent OnSelectCell;

signals:
    // A press and release, or a double click, on a cell. A key that moves the current cell to
    // another one clicks the new cell too, so that what follows the clicked row follows the keys.
    void CellClicked(int ARow, int ACol);
    void CellDoubleClicked(int ARow, int ACol);

public:

    virtual void ApplyFixedRows(int Value);
    // The first call switches redrawing off; every call nests one level.
    virtual void LockRedraw();
    // Ends every nesting level at once, switches redrawing back on and repaints.
    virtual void UnlockRedraw();
    // Empties every cell, header rows included.
    virtual void ClearCells();
    // One more row, filled from a comma text (commas or blanks between items, quotes around items
    // holding them).
    virtual void AddCommaRow(const QString& Text);
    // Fills the row from a comma text.
    void SetCommaRow(int ARow, const QString& Text);
    virtual void FixedRowsChanged() {}
    virtual void DeleteRow(int ARow);
    virtual void DeleteColumn(int ACol);
    // When the current row is a data row, asks OnSelectCell about column 0 of it again; the current
    // cell stays.
    virtual void ReselectRow();
    // Each column as wide as its widest text + 8 (a hidden column stays hidden unless IncludeHidden);
    // the last visible column takes up what is left of the client width.
    virtual void AutoColWidths(bool IncludeHidden);
    // Every data column at the default width; column Index takes what is left of the client width.
    virtual void StretchColumn(int Index);
    virtual void ResetRows(int Count);
    virtual void UpdateRowHeight();
    // True when every cell of the row is empty (also without columns).
    virtual bool RowIsEmpty(int ARow) const;
    // The rectangle of the whole hover row; empty without columns.
    virtual QRect GetHoverRowRect() const;
    // Sorts the data rows by column Col when Row is a header row. A second sort of the same column
    // reverses the order; numbers sort by their value; equal texts keep their order.
    void SortByColumn(int ARow, int ACol);
    // Sets the top row when 0 <= NewTop <= RowCount - visible rows; whether it changed.
    bool ScrollTopRowTo(int NewTop);
    // Runs the cell-selection check; the cell becomes current when it is allowed.
    bool SelectCell(int ACol, int ARow);
    // The width of a text in the grid's measuring font.
    virtual int TextWidth(const QString& Text) const;

    // Draws one cell; Rect is the cell's rectangle in the viewport.
    virtual void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    // Whether the cell is drawn as highlighted: in the current row, with row selection or as the
    // current cell.
    bool IsHighlightedCell(int ACol, int ARow) const;
    bool IsHeaderCell(int ACol, int ARow) const;
    // Paints every visible cell into an image (what the screen shows).
    QImage RenderCells();

protected:
    // Negative, zero or positive as A sorts before, with or after B: numbers by their value and
    // before every text, texts by CompareTexts.
    int CompareCellTexts(const QString& A, const QString& B) const;
    // Two texts that are not numbers, in the family's order.
    virtual int CompareTexts(const QString& A, const QString& B) const;
    // The default hint of a row; empty unless a family builds one.
    virtual QString DefaultRowHint(int ARow) const;
    // A new hover row (or -1): sets the hint from the row.
    virtual void HoverRowChanged(int ARow);
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
    void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;
    void wheelEvent(QWheelEvent* Event) override;
    // Whether the redraw lock keeps the grid from painting until it ends. A grid that holds its new
    // rows back from the model while locked has nothing to hide, and is spared a repaint per lock.
    virtual bool LockStopsPainting() const { return true; }
    // Makes a cell current the way a click does (the whole row with row selection).
    void SetCurrentCell(int ARow, int ACol);
    bool Destroying = false;

private:
    TGridCellModel* FModel;
    void MoveToSortedOrder(const std::vector<int>& Order);
    // The shown column whose right edge lies under a point of a header row; -1 elsewhere. The user
    // drags that edge to size the column.
    int SizingEdgeAt(const QPoint& Pos) const;
    int FFixedRows = 0;
    int FSizingCol = -1;    // the column whose edge is being dragged
    int FSizingOffset = 0;  // from the pointer to that edge
    int FRedrawLock = 0;
    int FLastSortColumn = -1;
    bool FDescending = false;
    int FHoverRow = 0;
};

// Reads a cell text as a number the way the cells are drawn (surrounding blanks, sign, "." decimals,
// exponent); false for any other text.
bool CellTextAsNumber(const QString& Text, double& Value);
