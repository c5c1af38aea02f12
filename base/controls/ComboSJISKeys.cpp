/*
 * Lets the keyboard open a combo box's list, move through it and take or abandon the highlighted
 * row. The arrows in the open list move only the view's current row; the combo box's own index
 * changes on Enter, so Escape leaves the former choice in place.
 */
#include "base/controls/ComboSJISKeys.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace {

bool IsListOpen(const QComboBox& Combo) { return Combo.view() && Combo.view()->isVisible(); }

int ListRow(const QComboBox& Combo) {
    const QModelIndex Current = Combo.view()->currentIndex();
    return Current.isValid() ? Current.row() : Combo.currentIndex();
}

void SelectListRow(QComboBox& Combo, int Row) {
    if (Row >= 0 && Row < Combo.count())
        Combo.view()->setCurrentIndex(Combo.model()->index(Row, Combo.modelColumn(), Combo.rootModelIndex()));
}

} // namespace

bool HandleComboSJISKeyDown(QComboBox& Combo, int& Key) {
    if (Key == Qt::Key_Down) {
        // With 5 items and row 4 current, min(5, 4) stays on row 4; an empty list gives -1, which
        // SelectListRow() ignores.
        if (IsListOpen(Combo))
            SelectListRow(Combo, std::min(ListRow(Combo) + 1, Combo.count() - 1));
        else
            Combo.showPopup();
    } else if (Key == Qt::Key_Up && IsListOpen(Combo)) {
        SelectListRow(Combo, std::max(ListRow(Combo) - 1, 0));
    } else {
        return true;
    }
    Key = 0;
    return false;
}

bool HandleComboSJISKeyPress(QComboBox& Combo, QChar& Key) {
    if (!IsListOpen(Combo) || (Key != u'\r' && Key != QChar(0x1B)))
        return true;
    if (Key == u'\r')
        Combo.setCurrentIndex(ListRow(Combo));
    Combo.hidePopup();
    Key = QChar(0);
    return false;
}
