/*
 * Serves a flat table whose counts are kept apart from its texts, which are stored only as far as
 * cells have been written. Changes to the counts are wrapped in Qt's begin and end notices, and
 * changes to texts are reported with dataChanged, so attached views stay in step. Reading goes
 * through the cell-text callback when one is set and through the stored texts otherwise; editing
 * depends wholly on the two editing callbacks.
 */
#include "base/grids/GridCellModel.h"

#include <algorithm>

TGridCellModel::TGridCellModel(QObject* Parent) : QAbstractTableModel(Parent) {}

// Qt asks for the children of a cell with a valid parent; a table has none, so the answer must be
// 0.
int TGridCellModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FRowCount; }

int TGridCellModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FColCount; }

QVariant TGridCellModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return {};
    return FCellText ? FCellText(Index.column(), Index.row()) : Text(Index.column(), Index.row());
}

Qt::ItemFlags TGridCellModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags Flags = QAbstractTableModel::flags(Index);
    // Both callbacks must be set, which lets setData call FWrite without a test of its own once
    // this flag is present.
    if (Index.isValid() && FCanEdit && FWrite && FCanEdit(Index.column(), Index.row()))
        Flags |= Qt::ItemIsEditable;
    return Flags;
}

bool TGridCellModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (Role != Qt::EditRole || !(flags(Index) & Qt::ItemIsEditable))
        return false;
    // The typed text goes to the callback alone; FTexts does not change here unless the callback
    // writes to it.
    FWrite(Index.column(), Index.row(), Value.toString());
    emit dataChanged(Index, Index);
    return true;
}

void TGridCellModel::SetRows(int Count) {
    Count = std::max(0, Count);
    if (Count > FRowCount) {
        // Qt takes the first and last new row, both inclusive: growing from 3 to 5 rows announces
        // 3 to 4. The count must change between the begin and end calls.
        beginInsertRows({}, FRowCount, Count - 1);
        FRowCount = Count;
        endInsertRows();
    } else if (Count < FRowCount) {
        beginRemoveRows({}, Count, FRowCount - 1);
        FRowCount = Count;
        // Stored rows may already be fewer than Count, and resizing then would create empty rows
        // for nothing.
        if (FTexts.size() > std::size_t(Count))
            FTexts.resize(std::size_t(Count));
        endRemoveRows();
    }
}

void TGridCellModel::SetCols(int Count) {
    Count = std::max(0, Count);
    if (Count > FColCount) {
        beginInsertColumns({}, FColCount, Count - 1);
        FColCount = Count;
        endInsertColumns();
    } else if (Count < FColCount) {
        beginRemoveColumns({}, Count, FColCount - 1);
        FColCount = Count;
        for (std::vector<QString>& Row : FTexts)
            if (Row.size() > std::size_t(Count))
                Row.resize(std::size_t(Count));
        endRemoveColumns();
    }
}

void TGridCellModel::RemoveRow(int Row) {
    if (Row < 0 || Row >= FRowCount)
        return;
    beginRemoveRows({}, Row, Row);
    --FRowCount;
    if (std::size_t(Row) < FTexts.size())
        FTexts.erase(FTexts.begin() + Row);
    endRemoveRows();
}

void TGridCellModel::RemoveCol(int Col) {
    if (Col < 0 || Col >= FColCount)
        return;
    beginRemoveColumns({}, Col, Col);
    --FColCount;
    // Rows differ in stored length, so a row that ends before Col has nothing to erase.
    for (std::vector<QString>& Row : FTexts)
        if (std::size_t(Col) < Row.size())
            Row.erase(Row.begin() + Col);
    endRemoveColumns();
}

QString TGridCellModel::Text(int Col, int Row) const {
    if (Row < 0 || Col < 0 || std::size_t(Row) >= FTexts.size())
        return {};
    const std::vector<QString>& Texts = FTexts[std::size_t(Row)];
    return std::size_t(Col) < Texts.size() ? Texts[std::size_t(Col)] : QString();
}

void TGridCellModel::SetText(int Col, int Row, const QString& Text) {
    if (Row < 0 || Col < 0 || Row >= FRowCount || Col >= FColCount)
        return;
    // Storage grows only for a text that is not empty. A first write to row 9 creates ten stored
    // rows, nine of them empty; an empty text there changes nothing and sends no notice.
    if (std::size_t(Row) >= FTexts.size()) {
        if (Text.isEmpty())
            return;
        FTexts.resize(std::size_t(Row) + 1);
    }
    std::vector<QString>& Texts = FTexts[std::size_t(Row)];
    if (std::size_t(Col) >= Texts.size()) {
        if (Text.isEmpty())
            return;
        Texts.resize(std::size_t(Col) + 1);
    }
    if (Texts[std::size_t(Col)] == Text)
        return;
    Texts[std::size_t(Col)] = Text;
    const QModelIndex Cell = index(Row, Col);
    emit dataChanged(Cell, Cell, {Qt::DisplayRole});
}

void TGridCellModel::ClearTexts() {
    if (FTexts.empty())
        return;
    FTexts.clear();
    // Without a row and a column there is no valid corner index to report.
    if (FRowCount > 0 && FColCount > 0)
        emit dataChanged(index(0, 0), index(FRowCount - 1, FColCount - 1), {Qt::DisplayRole});
}

// First must not be negative, and the rows from First on, as many as Order lists, must lie in the
// table. With First 1 and Order 3, 1, 2, row 1 takes the texts of row 3, row 2 those of row 1 and
// row 3 those of row 2.
void TGridCellModel::ReorderRows(int First, const std::vector<int>& Order) {
    if (Order.empty())
        return;
    // The texts are copied out first, because a row still to be read may be one that is
    // overwritten.
    std::vector<std::vector<QString>> Moved;
    Moved.reserve(Order.size());
    for (const int Row : Order)
        Moved.push_back(Row >= 0 && std::size_t(Row) < FTexts.size() ? FTexts[std::size_t(Row)]
                                                                     : std::vector<QString>());
    const std::size_t End = std::size_t(First) + Moved.size();
    if (FTexts.size() < End)
        FTexts.resize(End);
    std::move(Moved.begin(), Moved.end(), FTexts.begin() + First);
    if (FColCount > 0)
        emit dataChanged(index(First, 0), index(int(End) - 1, std::max(0, FColCount - 1)), {Qt::DisplayRole});
}
