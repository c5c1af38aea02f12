/*
 * Shows a list of name and extension pairs as a two-column table, with buttons that add, change,
 * delete and reorder the rows. LoadList fills the table from a flat string list and StoreList
 * writes it back, so the text is converted only at these two points and edits in between live in
 * the table alone. Adding and changing go through the EditRow callable, which the constructor
 * binds to a modal dialog. Reading a row relies on both of its cells holding an item, which SetRow
 * ensures and MoveRow preserves.
 */
#include "settings/dialogs/PrefsFilterGrid.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "settings/dialogs/UnitDialofExt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Header of the file-filter grids.
QString FilterGridHeader() { return QStringLiteral("表示名,拡張子"); }

} // namespace

TPrefsFilterGrid::TPrefsFilterGrid(QWidget* Parent) : QWidget(Parent) {
    Grid = new QTableWidget(0, 2, this);
    Grid->setHorizontalHeaderLabels(FilterGridHeader().split(QLatin1Char(',')));
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setTabKeyNavigation(false); // the arrows move between the rows, Tab leaves the grid
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
    Grid->setMinimumHeight(90);
    BtnAdd = NewButton(this, QStringLiteral("追加"));
    BtnChange = NewButton(this, QStringLiteral("変更"));
    BtnDelete = NewButton(this, QStringLiteral("削除"));
    BtnUp = NewButton(this, QStringLiteral("↑"));
    BtnDown = NewButton(this, QStringLiteral("↓"));
    auto* Buttons = new QVBoxLayout;
    for (TSpTBXMorvaButton* Button : {BtnAdd, BtnChange, BtnDelete, BtnUp, BtnDown})
        Buttons->addWidget(Button);
    Buttons->addStretch();
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Grid, 1);
    Layout->addLayout(Buttons);
    // Name and Extension serve as both initial values and results. When the dialog ends without
    // Result they stay untouched and false comes back, so callers write to the grid only on true.
    EditRow = [this](QString& Name, QString& Extension) {
        TFormDlgExt Entry(this);
        Entry.EditName->setText(Name);
        Entry.EditExtension->setText(Extension);
        Entry.exec();
        if (!Entry.Result)
            return false;
        Name = Entry.EditName->text();
        Extension = Entry.EditExtension->text();
        return true;
    };
    connect(BtnAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(BtnChange, &QPushButton::clicked, this, [this] { ChangeClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(BtnUp, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { MoveRow(1); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { UpdateMoveButtons(); });
    // No row is current yet, so this starts with everything but the add button disabled.
    UpdateMoveButtons();
}

// The table owns its items and setItem deletes the one it replaces, so this works for freshly
// inserted rows and existing ones alike.
void TPrefsFilterGrid::SetRow(int Row, const QString& Name, const QString& Extension) {
    Grid->setItem(Row, 0, new QTableWidgetItem(Name));
    Grid->setItem(Row, 1, new QTableWidgetItem(Extension));
}

void TPrefsFilterGrid::LoadList(const TStringList& List) {
    Grid->setRowCount(0);
    // Strings are taken in pairs and an unpaired last one is dropped: five strings give rows from
    // 0 and 1, then 2 and 3, and string 4 is ignored.
    for (int Index = 0; Index + 1 < List.Count(); Index += 2) {
        const int Row = Grid->rowCount();
        Grid->insertRow(Row);
        SetRow(Row, cp932::ToUnicode(List.Strings(Index)), cp932::ToUnicode(List.Strings(Index + 1)));
    }
    UpdateMoveButtons();
}

// Writes name and extension alternately in row order, the layout LoadList reads.
void TPrefsFilterGrid::StoreList(TStringList& List) const {
    List.Clear();
    for (int Row = 0; Row < Grid->rowCount(); ++Row)
        for (int Column = 0; Column < 2; ++Column)
            List.Add(InputToSJIS(Grid->item(Row, Column)->text()));
}

void TPrefsFilterGrid::AddClick() {
    QString Name, Extension;
    if (!EditRow(Name, Extension))
        return;
    const int Row = Grid->rowCount();
    Grid->insertRow(Row);
    SetRow(Row, Name, Extension);
    // Appending leaves an existing current row in place but can free its way down: row 2 of 3 is
    // last, yet with 4 rows 2 + 1 < 4 enables the button.
    UpdateMoveButtons();
}

void TPrefsFilterGrid::ChangeClick() {
    const int Row = Grid->currentRow();
    if (Row < 0)
        return;
    QString Name = Grid->item(Row, 0)->text(), Extension = Grid->item(Row, 1)->text();
    if (EditRow(Name, Extension))
        SetRow(Row, Name, Extension);
}

void TPrefsFilterGrid::DeleteClick() {
    const int Row = Grid->currentRow();
    if (Row < 0)
        return;
    const QString Question = Grid->item(Row, 0)->text() + QStringLiteral("を削除しますか？ ");
    if (ShowWarningYesCancel(this, QString(), QString(), Question) != mrYes)
        return;
    Grid->removeRow(Row);
    // The current cell can change while the row still counts, so the buttons are evaluated again
    // after the removal.
    UpdateMoveButtons();
}

void TPrefsFilterGrid::MoveRow(int Offset) {
    const int Row = Grid->currentRow(), Target = Row + Offset;
    if (Row < 0 || Target < 0 || Target >= Grid->rowCount())
        return;
    for (int Column = 0; Column < 2; ++Column) {
        // takeItem hands over the item without deleting it, leaving an empty cell, so neither
        // setItem below destroys an item still needed for the swap.
        QTableWidgetItem* Moving = Grid->takeItem(Row, Column);
        Grid->setItem(Row, Column, Grid->takeItem(Target, Column));
        Grid->setItem(Target, Column, Moving);
    }
    // The current row follows the moved entry, so repeated clicks carry the same entry further.
    Grid->setCurrentCell(Target, Grid->currentColumn() < 0 ? 0 : Grid->currentColumn());
    UpdateMoveButtons();
}

void TPrefsFilterGrid::UpdateMoveButtons() {
    // The row is -1 when no cell is current, which disables all four buttons. With three rows, row
    // 0 can only move down and row 2 only up.
    const int Row = Grid->currentRow();
    BtnUp->setEnabled(Row > 0);
    BtnDown->setEnabled(Row >= 0 && Row + 1 < Grid->rowCount());
    BtnChange->setEnabled(Row >= 0);
    BtnDelete->setEnabled(Row >= 0);
}
