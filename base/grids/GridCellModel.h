#pragma once
// The table behind a string grid: its row and column counts and the texts of the cells written to
// it. Rows are added and removed in blocks (one model notice per block, however many rows), and a
// row nobody wrote to costs nothing, so a grid whose rows live in a store of its own can count a
// million rows here. The view paints through the grid's own cell drawing; data() serves the texts
// to whatever else reads the model (accessibility, tests).
#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

class TGridCellModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Text is what the grid shows in a cell; by default the text written here.
    using TCellText = std::function<QString(int Col, int Row)>;
    explicit TGridCellModel(QObject* Parent = nullptr);

    void SetCellText(TCellText Text) { FCellText = std::move(Text); }
    // Cells the user may edit in place: CanEdit says which, Write takes the typed text. Without them
    // every cell is read-only.
    using TCellEditable = std::function<bool(int Col, int Row)>;
    using TCellWrite = std::function<void(int Col, int Row, const QString& Text)>;
    void SetCellEditing(TCellEditable CanEdit, TCellWrite Write) {
        FCanEdit = std::move(CanEdit);
        FWrite = std::move(Write);
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

    int Rows() const { return FRowCount; }
    int Cols() const { return FColCount; }
    // New rows and columns are empty; rows and columns cut off lose their texts.
    void SetRows(int Count);
    void SetCols(int Count);
    void RemoveRow(int Row);
    void RemoveCol(int Col);

    // The text written to a cell; empty for a cell outside the table or never written.
    QString Text(int Col, int Row) const;
    void SetText(int Col, int Row, const QString& Text);
    // Empties every cell; the counts stay.
    void ClearTexts();
    // Rows First, First + 1, ... take the texts of the rows listed in Order, in that order.
    void ReorderRows(int First, const std::vector<int>& Order);

private:
    int FRowCount = 0;
    int FColCount = 0;
    // The texts by row; rows at or past its end, and cells past the end of a row, are empty.
    std::vector<std::vector<QString>> FTexts;
    TCellText FCellText;
    TCellEditable FCanEdit;
    TCellWrite FWrite;
};
