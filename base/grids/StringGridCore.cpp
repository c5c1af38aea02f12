/*
 * Builds a string grid on a table view: texts live in a cell model, painting goes through a
 * delegate to DrawCell, and mouse and wheel input is turned into selection, sorting, column
 * sizing, scrolling and hover hints. The first FFixedRows rows are headers, which sorting leaves
 * in place and cursor moves skip. Methods that change many cells hold a redraw lock for the block.
 * Derived grids change the look, the text measure and the hints through virtual methods, which the
 * code here calls while it does its own work.
 */
#include "base/grids/StringGridCore.h"

#include "base/grids/GridCellModel.h"
#include "platform/TStringList.h"
#include "base/controls/ThemeDrawing.h"

#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace {

// Hands the painting of every cell to the grid's DrawCell.
class TGridCellDelegate final : public QStyledItemDelegate {
public:
    explicit TGridCellDelegate(TStringGridCore* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        // An exception from DrawCell ends here, because Qt does not support exceptions that pass
        // through its event handling. The painter gets its state back on both ways out, so the
        // next cell starts with the usual settings.
        try {
            Painter->save();
            FGrid->DrawCell(*Painter, Index.column(), Index.row(), Option.rect);
            Painter->restore();
        } catch (...) {
            Painter->restore();
        }
    }

private:
    TStringGridCore* FGrid;
};

} // namespace

// Surrounding blanks are trimmed before the test. Value is written only for a number, so callers
// must not read it after a false result unless they set it first.
bool CellTextAsNumber(const QString& Text, double& Value) {
    const QByteArray Latin = Text.trimmed().toLatin1();
    if (!IsCellNumber(std::string_view(Latin.constData(), size_t(Latin.size()))))
        return false;
    Value = std::strtod(Latin.constData(), nullptr);
    return true;
}

TStringGridCore::TStringGridCore(QWidget* Parent) : QTableView(Parent), FModel(new TGridCellModel(this)) {
    FModel->SetCellText([this](int Col, int Row) { return Cells(Col, Row); });
    // The model has to be in place before the columns get their widths below, since the header's
    // sections come from it.
    setModel(FModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(4);
    // Every row is as high as the default row height: no row is measured, however many there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets a column be 0 wide, which is how this grid hides one: AutoColWidths and SizingEdgeAt
    // both treat width 0 as hidden.
    horizontalHeader()->setMinimumSectionSize(0);
    setItemDelegate(new TGridCellDelegate(this));
    setEditTriggers(NoEditTriggers);
    // The arrows move between the cells; Tab and Shift+Tab leave the grid, as in any dialog.
    setTabKeyNavigation(false);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    // Without tracking, moves arrive only while a button is down, and neither the hover row nor
    // the sizing cursor would follow the mouse.
    setMouseTracking(true);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    SetColCount(5);
    SetRowCount(5);
    SetDefaultRowHeight(24);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        try {
            if (OnColWidthsChange)
                OnColWidthsChange(this);
        } catch (...) {
        }
    });
    // Makes one handler for both signals. They carry the row first and the column second, the
    // reverse of Cells and CellRect.
    const auto cell = [this](void (TStringGridCore::*Signal)(int, int)) {
        return [this, Signal](const QModelIndex& Index) {
            if (Index.isValid())
                emit(this->*Signal)(Index.row(), Index.column());
        };
    };
    connect(this, &QAbstractItemView::clicked, this, cell(&TStringGridCore::CellClicked));
    connect(this, &QAbstractItemView::doubleClicked, this, cell(&TStringGridCore::CellDoubleClicked));
}

// Header rows and the columns left of FixedCols are never current: a move that would end there
// ends on the nearest data cell, and without a data cell there is no move.
QModelIndex TStringGridCore::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
    const QModelIndex Target = QTableView::moveCursor(Action, Modifiers);
    if (!Target.isValid() || (Target.row() >= FFixedRows && Target.column() >= FixedCols))
        return Target;
    // With one header row and one fixed column, a move to row 0, column 0 ends on row 1, column 1.
    // If the grid has just the header row, row 1 does not exist and the invalid index means no
    // move.
    const int ARow = std::max(Target.row(), FFixedRows), ACol = std::max(Target.column(), FixedCols);
    return ARow < RowCount() && ACol < ColCount() ? FModel->index(ARow, ACol) : QModelIndex();
}

// Tab in a cell's editor keeps what was typed and, as Tab does outside the editor, goes on to the
// next control of the dialog.
void TStringGridCore::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
    const bool Leave = !tabKeyNavigation() && (Hint == QAbstractItemDelegate::EditNextItem ||
                                               Hint == QAbstractItemDelegate::EditPreviousItem);
    // The base class would open the editor of the neighbouring cell for these two hints; NoHint
    // makes it just close this one.
    QTableView::closeEditor(Editor, Leave ? QAbstractItemDelegate::NoHint : Hint);
    if (Leave)
        focusNextPrevChild(Hint == QAbstractItemDelegate::EditNextItem);
}

void TStringGridCore::keyPressEvent(QKeyEvent* Event) {
    const QPersistentModelIndex before = currentIndex();
    QTableView::keyPressEvent(Event);
    const QModelIndex after = currentIndex();
    // A key that changes the current cell counts as a click on the new cell, so listeners of
    // CellClicked need no key handling. A key that leaves the cell as it was sends nothing.
    if (after.isValid() && after != before)
        emit CellClicked(after.row(), after.column());
}

// The texts are no longer read through a grid that is being taken apart.
TStringGridCore::~TStringGridCore() {
    FModel->SetCellText({});
    FModel->SetCellEditing({}, {});
}

void TStringGridCore::SetCellsEditable(bool On) {
    // The callbacks read FixedCols and FFixedRows when they are asked, so a later change of the
    // header size needs no new call here. Accepted text goes through SetCells.
    if (On)
        FModel->SetCellEditing([this](int Col, int Row) { return Col >= FixedCols && Row >= FFixedRows; },
                               [this](int Col, int Row, const QString& Text) { SetCells(Col, Row, Text); });
    else
        FModel->SetCellEditing({}, {});
    setEditTriggers(On ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

int TStringGridCore::RowCount() const { return FModel->Rows(); }

int TStringGridCore::ColCount() const { return FModel->Cols(); }

// Callers give the column first, but the model's index takes the row first; the same swap is made
// in SetCurrentCell's callers, so check the order when adding a call.
QRect TStringGridCore::CellRect(int Col, int Row) const { return visualRect(FModel->index(Row, Col)); }

QString TStringGridCore::Cells(int Col, int Row) const { return FModel->Text(Col, Row); }

void TStringGridCore::SetCells(int Col, int Row, const QString& Text) { FModel->SetText(Col, Row, Text); }

QStringList TStringGridCore::RowTexts(int Row) const {
    QStringList Texts;
    for (int c = 0; c < ColCount(); ++c)
        Texts << Cells(c, Row);
    return Texts;
}

// Fills the whole row: with three columns, the texts a and b give a, b and an empty cell, and a
// fourth text would be dropped. SetCommaRow relies on this for short and long lists.
void TStringGridCore::SetRowTexts(int Row, const QStringList& Texts) {
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, Row, c < Texts.size() ? Texts[c] : QString());
}

void TStringGridCore::SetRowCount(int Value) { FModel->SetRows(Value); }

void TStringGridCore::SetColCount(int Value) {
    const int Old = ColCount();
    FModel->SetCols(Value);
    // Only added columns get the default width; those already there keep theirs. When the count
    // shrinks the loop does not run.
    for (int c = Old; c < ColCount(); ++c)
        setColumnWidth(c, DefaultColWidth);
}

void TStringGridCore::SetColWidths(int Col, int Width) {
    if (Col >= 0 && Col < ColCount())
        setColumnWidth(Col, std::max(0, Width));
}

int TStringGridCore::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

// The header gives every row of the fixed resize mode the new default size.
void TStringGridCore::SetDefaultRowHeight(int Value) { verticalHeader()->setDefaultSectionSize(Value); }

void TStringGridCore::SetCurrentCell(int ARow, int ACol) { setCurrentIndex(FModel->index(ARow, ACol)); }

void TStringGridCore::SetRow(int Value) {
    // Keeps the current column, or takes column 0 when there is no current cell. A row outside the
    // grid is ignored.
    if (Value >= 0 && Value < RowCount())
        SetCurrentCell(Value, std::max(0, Col()));
}

int TStringGridCore::TopRow() const { return std::max(0, rowAt(0)); }

void TStringGridCore::SetTopRow(int Value) {
    if (Value >= 0 && Value < RowCount())
        verticalScrollBar()->setValue(Value);
}

int TStringGridCore::VisibleRowCount() const {
    const int Height = std::max(1, DefaultRowHeight());
    // Counts whole rows: a viewport 100 high with rows of 24 holds 4. The result is at least 1,
    // even in a viewport lower than one row.
    return std::max(1, viewport()->height() / Height);
}

void TStringGridCore::MouseToCell(const QPoint& Pos, int& ACol, int& ARow) const {
    ACol = columnAt(Pos.x());
    ARow = rowAt(Pos.y());
    // A point beside the last column or below the last row gives -1 for both, so callers can test
    // either one.
    if (ACol < 0 || ARow < 0)
        ACol = ARow = -1;
}

void TStringGridCore::SetFixedRows2(int Value) {
    // A value that would leave no data row is refused, unlike in ApplyFixedRows, which accepts a
    // grid made of headers alone. The new header count is applied first; row Value, now the first
    // data row, then becomes current and OnClick is told.
    if (Value < 0 || Value >= RowCount())
        return;
    ApplyFixedRows(Value);
    SetRow(Value);
    if (OnClick)
        OnClick(this);
}

void TStringGridCore::SetRowSelect(bool Value) { setSelectionBehavior(Value ? SelectRows : SelectItems); }

void TStringGridCore::ApplyFixedRows(int Value) {
    FFixedRows = std::clamp(Value, 0, std::max(0, RowCount()));
    FixedRowsChanged();
    viewport()->update();
}

void TStringGridCore::LockRedraw() {
    // Only the first of several locks switches the updates off, and only in a grid whose
    // LockStopsPainting says so.
    if (FRedrawLock == 0 && LockStopsPainting())
        setUpdatesEnabled(false);
    ++FRedrawLock;
}

void TStringGridCore::UnlockRedraw() {
    if (FRedrawLock != 0) {
        // The counter drops to 0 at once, not by one: a single unlock ends all nested locks. Code
        // that calls a locking method inside its own lock is therefore unlocked when that method
        // returns.
        FRedrawLock = 0;
        setUpdatesEnabled(true);
    }
    if (LockStopsPainting())
        viewport()->update();
}

namespace {
// Keeps the grid's redraw lock for one block, released on every way out.
class TRedrawLock {
public:
    explicit TRedrawLock(TStringGridCore& Grid) : FGrid(Grid) { FGrid.LockRedraw(); }
    ~TRedrawLock() { FGrid.UnlockRedraw(); }

private:
    TStringGridCore& FGrid;
};
} // namespace

void TStringGridCore::ClearCells() {
    TRedrawLock Lock(*this);
    FModel->ClearTexts();
}

void TStringGridCore::AddCommaRow(const QString& Text) {
    SetRowCount(RowCount() + 1);
    SetCommaRow(RowCount() - 1, Text);
}

void TStringGridCore::SetCommaRow(int ARow, const QString& Text) {
    TStringListT<QString> Items;
    Items.SetCommaText(Text);
    QStringList Texts;
    for (int i = 0; i < Items.Count(); ++i)
        Texts << Items.Get(i);
    SetRowTexts(ARow, Texts);
}

void TStringGridCore::DeleteRow(int ARow) {
    TRedrawLock Lock(*this);
    FModel->RemoveRow(ARow);
    // Keeps the header count within the rows that are left: with two rows, both headers, deleting
    // one leaves one header.
    FFixedRows = std::min(FFixedRows, RowCount());
}

void TStringGridCore::DeleteColumn(int ACol) {
    TRedrawLock Lock(*this);
    FModel->RemoveCol(ACol);
}

// The cell is allowed unless the OnSelectCell handler clears CanSelect; a refused cell leaves the
// current one alone and gives false.
bool TStringGridCore::SelectCell(int ACol, int ARow) {
    bool CanSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, CanSelect);
    if (CanSelect)
        SetCurrentCell(ARow, ACol);
    return CanSelect;
}

// Only asks: the current cell stays where the click or the key put it, so that typing goes into it.
void TStringGridCore::ReselectRow() {
    const int Current = Row();
    if (Current < FFixedRows || Current < 0 || !OnSelectCell)
        return;
    bool CanSelect = true;
    // The handler gets column 0 whatever the current column is, and its answer is not used.
    OnSelectCell(this, 0, Current, CanSelect);
}

int TStringGridCore::TextWidth(const QString& Text) const { return fontMetrics().horizontalAdvance(Text); }

void TStringGridCore::UpdateRowHeight() {
    SetDefaultRowHeight(std::abs(fontMetrics().height()) + 2);
    FixedRowsChanged();
}

void TStringGridCore::AutoColWidths(bool IncludeHidden) {
    // Found before the widths change, because with IncludeHidden the hidden columns are given a
    // width below and could no longer be told apart.
    int LastVisible = 0;
    for (int c = 1; c < ColCount(); ++c)
        if (columnWidth(c) > 0)
            LastVisible = c;
    for (int c = 0; c < ColCount(); ++c) {
        if (!IncludeHidden && columnWidth(c) == 0)
            continue;
        int Widest = 0;
        bool AllEmpty = true;
        for (int r = 0; r < RowCount(); ++r) {
            const QString Text = Cells(c, r);
            if (!Text.isEmpty())
                AllEmpty = false;
            Widest = std::max(Widest, TextWidth(Text));
        }
        // The widest text plus 8 pixels: 40 gives 48. A column with no text, which includes a grid
        // with no rows, gets the default width and so does not shrink to 8.
        setColumnWidth(c, AllEmpty ? DefaultColWidth : Widest + 8);
    }
    UpdateRowHeight();
    int Sum = 0;
    for (int c = 0; c < ColCount(); ++c)
        Sum += columnWidth(c) + GridLineWidth;
    const int Client = viewport()->width();
    // Spare room goes to the last column that was visible: with a viewport of 300 and a sum of 250
    // it grows by 50. When the sum is larger, nothing is cut and the grid scrolls.
    if (ColCount() > 0 && Sum < Client)
        setColumnWidth(LastVisible, columnWidth(LastVisible) + Client - Sum);
    FixedRowsChanged();
}

void TStringGridCore::StretchColumn(int Index) {
    for (int c = 0; c < ColCount(); ++c)
        setColumnWidth(c, DefaultColWidth);
    int Sum = 0;
    // All columns have the same width at this point, so leaving out the last one gives the room
    // the others need whichever column Index names. With four columns, three default widths and
    // three grid lines are taken off.
    for (int c = 0; c + 1 < ColCount(); ++c)
        Sum += columnWidth(c) + GridLineWidth;
    if (viewport()->width() > Sum && Index >= 0 && Index < ColCount())
        setColumnWidth(Index, viewport()->width() - Sum);
    FixedRowsChanged();
}

void TStringGridCore::ResetRows(int Count) {
    ClearCells();
    SetRowCount(Count);
}

bool TStringGridCore::RowIsEmpty(int ARow) const {
    for (int c = 0; c < ColCount(); ++c)
        if (!Cells(c, ARow).isEmpty())
            return false;
    return true;
}

QRect TStringGridCore::GetHoverRowRect() const {
    if (ColCount() == 0)
        return {};
    return CellRect(0, FHoverRow).united(CellRect(ColCount() - 1, FHoverRow));
}

// Numbers come before texts: comparing a number with a text as texts would make the order circular
// (9 < 10 by value, 10 < 1a and 1a < 9 as texts), and the sort's result would depend on the order
// the rows had.
int TStringGridCore::CompareCellTexts(const QString& A, const QString& B) const {
    double X = 0, Y = 0;
    const bool ANumber = CellTextAsNumber(A, X), BNumber = CellTextAsNumber(B, Y);
    if (ANumber && BNumber)
        return X < Y ? -1 : (X > Y ? 1 : 0);
    // One is a number and the other is not, so the number goes first; two texts fall through to
    // CompareTexts.
    if (ANumber != BNumber)
        return ANumber ? -1 : 1;
    return CompareTexts(A, B);
}

int TStringGridCore::CompareTexts(const QString& A, const QString& B) const {
    return QString::compare(A, B, Qt::CaseSensitive);
}

void TStringGridCore::SortByColumn(int ARow, int ACol) {
    // ARow has to be a header row, and at least one data row must follow it. A refused call leaves
    // the remembered column and direction as they were.
    if (ARow < 0 || ARow >= FFixedRows || RowCount() <= FFixedRows || ACol < 0 || ACol >= ColCount())
        return;
    // The direction is this grid's own: a second click on the same header reverses the order.
    FDescending = ACol == FLastSortColumn && !FDescending;
    FLastSortColumn = ACol;
    // The sort works on row numbers with the texts read once beforehand, so nothing moves in the
    // model while rows are compared. Keys starts at the first data row: with one header row, the
    // text of row 3 is Keys[2].
    std::vector<int> Order;
    std::vector<QString> Keys;
    for (int r = FFixedRows; r < RowCount(); ++r) {
        Order.push_back(r);
        Keys.push_back(Cells(ACol, r));
    }
    const bool Descending = FDescending;
    std::stable_sort(Order.begin(), Order.end(), [&](int L, int R) {
        const int Result = CompareCellTexts(Keys[size_t(L - FFixedRows)], Keys[size_t(R - FFixedRows)]);
        // Descending swaps the test and does not reverse the result, so rows with equal keys keep
        // their order both ways. With 10, 9 and 1a in rows 1 to 3, Order becomes 2, 1, 3 ascending
        // and 3, 1, 2 descending.
        return Descending ? Result > 0 : Result < 0;
    });
    MoveToSortedOrder(Order);
}

void TStringGridCore::MoveToSortedOrder(const std::vector<int>& Order) {
    TRedrawLock Lock(*this);
    FModel->ReorderRows(FFixedRows, Order);
}

bool TStringGridCore::ScrollTopRowTo(int NewTop) {
    // Top row 0 is reachable too, so a grid without header rows scrolls back to its start.
    if (NewTop < 0 || NewTop >= RowCount() - VisibleRowCount() + 1)
        return false;
    const int Old = TopRow();
    SetTopRow(NewTop);
    return TopRow() != Old;
}

bool TStringGridCore::IsHighlightedCell(int ACol, int ARow) const {
    // With row selection the whole current row counts, otherwise the current cell alone; a header
    // row is not highlighted even if it is current.
    return ARow == Row() && ARow >= FFixedRows && (RowSelect() || ACol == Col());
}

bool TStringGridCore::IsHeaderCell(int ACol, int ARow) const {
    Q_UNUSED(ACol);
    // The sole row of a one-row grid looks like a header even when FFixedRows is 0.
    return ARow < FFixedRows || (ARow == 0 && RowCount() == 1);
}

void TStringGridCore::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (IsHeaderCell(ACol, ARow))
        FillThemeFixedCellBackground(Canvas, Rect);
    Canvas.setFont(font());
    Canvas.setPen(palette().color(QPalette::Text));
    Canvas.drawText(Rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    Cells(ACol, ARow));
}

// Calls DrawCell directly instead of the view's painting, so the image has the cells without the
// view's grid lines. Cell rectangles are in viewport coordinates, which match the image; cells
// scrolled out of view or of zero width are skipped.
QImage TStringGridCore::RenderCells() {
    QImage Image(viewport()->size(), QImage::Format_RGB32);
    Image.fill(palette().color(QPalette::Base));
    QPainter Canvas(&Image);
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            const QRect Rect = CellRect(c, r);
            if (Rect.isValid() && Rect.intersects(Image.rect())) {
                Canvas.save();
                DrawCell(Canvas, c, r, Rect);
                Canvas.restore();
            }
        }
    return Image;
}

QString TStringGridCore::DefaultRowHint(int ARow) const {
    Q_UNUSED(ARow);
    return toolTip();
}

void TStringGridCore::HoverRowChanged(int ARow) {
    // A negative row means the mouse is over no cell, and the tip is emptied. For a row,
    // DefaultRowHint gives the text first and OnRowHint may then replace it.
    if (ARow < 0) {
        setToolTip(QString());
        return;
    }
    QString Hint = DefaultRowHint(ARow);
    if (OnRowHint)
        OnRowHint(this, ARow, Hint);
    setToolTip(Hint);
}

int TStringGridCore::SizingEdgeAt(const QPoint& Pos) const {
    constexpr int kGrip = 3; // pixels on either side of an edge
    const int row = rowAt(Pos.y());
    if (row < 0 || row >= FFixedRows)
        return -1;
    // From the right: of two edges in reach, the later column's; a hidden column has none.
    for (int col = ColCount() - 1; col >= 0; --col) {
        if (columnWidth(col) <= 0 || isColumnHidden(col))
            continue;
        // The edge is the column's right side: a column at 0 and 50 wide is caught from x 47 to
        // 53. Header rows alone offer edges, so a grid without them has no sizing by mouse.
        const int edge = columnViewportPosition(col) + columnWidth(col);
        if (std::abs(Pos.x() - edge) <= kGrip)
            return col;
    }
    return -1;
}

void TStringGridCore::mousePressEvent(QMouseEvent* Event) {
    try {
        const QPoint pos = Event->position().toPoint();
        if (Event->button() == Qt::LeftButton && (FSizingCol = SizingEdgeAt(pos)) >= 0) {
            // Remembers how far the press was from the edge so that the column does not jump:
            // pressed at 48 with the edge at 50, the offset is 2, and a move to 70 makes a column
            // at 0 exactly 72 wide.
            FSizingOffset = columnViewportPosition(FSizingCol) + columnWidth(FSizingCol) - pos.x();
            return;
        }
        int ACol = -1, ARow = -1;
        MouseToCell(Event->position().toPoint(), ACol, ARow);
        // Sorting comes before the return below, which keeps header clicks from the base class and
        // so from changing the selection.
        if (HeaderSort && FFixedRows > 0 && ACol >= 0 && ARow >= 0 && ARow < FFixedRows)
            SortByColumn(ARow, ACol);
        // Header rows and the fixed columns are not selectable.
        if ((ARow >= 0 && ARow < FFixedRows) || (ACol >= 0 && ACol < FixedCols))
            return;
        QTableView::mousePressEvent(Event);
        // Must follow the base class's handling, which makes the clicked cell current; ReselectRow
        // reports the current row.
        ReselectRow();
    } catch (...) {
    }
}

void TStringGridCore::mouseMoveEvent(QMouseEvent* Event) {
    try {
        const QPoint pos = Event->position().toPoint();
        if (FSizingCol >= 0) {
            // The width stops at 1, because at 0 the column would count as hidden and its edge
            // could not be caught again.
            SetColWidths(FSizingCol, std::max(pos.x() + FSizingOffset - columnViewportPosition(FSizingCol), 1));
            return;
        }
        if (SizingEdgeAt(pos) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
        QTableView::mouseMoveEvent(Event);
        int ACol = -1, ARow = -1;
        MouseToCell(Event->position().toPoint(), ACol, ARow);
        // The hint is rebuilt only when the row changes, not on each move inside it.
        if (ARow != FHoverRow) {
            FHoverRow = ARow;
            HoverRowChanged(ARow);
        }
    } catch (...) {
    }
}

void TStringGridCore::mouseReleaseEvent(QMouseEvent* Event) {
    // The press that began the sizing was not given to the base class, so its release is kept back
    // as well.
    if (FSizingCol >= 0) {
        FSizingCol = -1;
        return;
    }
    QTableView::mouseReleaseEvent(Event);
}

void TStringGridCore::wheelEvent(QWheelEvent* Event) {
    const int Delta = Event->angleDelta().y();
    if (Delta == 0) {
        Event->ignore();
        return;
    }
    // Each wheel event moves one row, whatever the size of Delta; turning down gives a negative
    // Delta and a higher top row. At either end nothing changes and the event stays unaccepted, so
    // a parent widget can scroll.
    const bool Changed = ScrollTopRowTo(TopRow() + (Delta < 0 ? 1 : -1));
    Event->setAccepted(Changed);
}
