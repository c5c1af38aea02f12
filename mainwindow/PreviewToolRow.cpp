/*
 * Lays controls out in wrapping rows and moves those that cannot fit behind an overflow button.
 * Arrange alone decides rows and widths without touching a widget; HeightAt and setGeometry both
 * call it, so the height and the positions agree. setGeometry then places the controls, hides
 * those Arrange reported as left over, records them in FOverflowed and sets the parent's height to
 * match.
 */
#include "mainwindow/PreviewToolRow.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <utility>

TPreviewToolRow::TPreviewToolRow(QWidget* Parent, int RowHeight) : QLayout(Parent), FRowHeight(RowHeight) {}

// The layout owns its items, which QLayout does not delete itself. The controls belong to their
// parent widget and outlive a deleted QWidgetItem.
TPreviewToolRow::~TPreviewToolRow() {
    for (const TEntry& Entry : FEntries)
        delete Entry.Item;
    delete FOverflowItem;
}

// addChildWidget gives the control the layout's widget as parent, which a layout of its own kind
// must see to itself.
void TPreviewToolRow::AddLeading(QWidget* Control, int LeastWidth) {
    addChildWidget(Control);
    FEntries.append({new QWidgetItem(Control), false, LeastWidth, 0});
    invalidate();
}

void TPreviewToolRow::AddTrailing(QWidget* Control, int Gap) {
    addChildWidget(Control);
    FEntries.append({new QWidgetItem(Control), true, -1, Gap});
    invalidate();
}

// Deleting the earlier item frees the wrapper, not the button in it. The new button stays hidden
// until setGeometry finds controls left over.
void TPreviewToolRow::SetOverflowButton(QAbstractButton* Button) {
    addChildWidget(Button);
    delete FOverflowItem;
    FOverflowItem = new QWidgetItem(Button);
    Button->hide();
    invalidate();
}

// QLayout's own addWidget ends up here; such items become leading ones that keep their width.
void TPreviewToolRow::addItem(QLayoutItem* Item) {
    FEntries.append({Item, false, -1, 0});
}

int TPreviewToolRow::count() const {
    return static_cast<int>(FEntries.size()) + (FOverflowItem ? 1 : 0);
}

// The overflow item comes after the entries: with 3 entries it has index 3. Null past the end is
// how Qt's walks over a layout stop.
QLayoutItem* TPreviewToolRow::itemAt(int Index) const {
    if (Index >= 0 && Index < FEntries.size())
        return FEntries[Index].Item;
    return Index == FEntries.size() ? FOverflowItem : nullptr;
}

// The caller takes ownership, so the item must leave the members or the destructor would delete it
// again.
QLayoutItem* TPreviewToolRow::takeAt(int Index) {
    if (Index >= 0 && Index < FEntries.size())
        return FEntries.takeAt(Index).Item;
    if (Index == FEntries.size())
        return std::exchange(FOverflowItem, nullptr);
    return nullptr;
}

// What a control asks for: its hint, within its own bounds; a hidden one asks the same, so that the
// arrangement does not change with the controls it hides.
QSize TPreviewToolRow::ControlSize(const QLayoutItem& Item) const {
    const QWidget* Control = Item.widget();
    if (!Control)
        return Item.sizeHint();
    // The maximum is applied last and wins: a hint of 80, a minimum hint of 100 and a maximum of
    // 90 give 90.
    return Control->sizeHint()
        .expandedTo(Control->minimumSizeHint())
        .expandedTo(Control->minimumSize())
        .boundedTo(Control->maximumSize());
}

int TPreviewToolRow::Widest(const QLayoutItem& Item) const {
    const QWidget* Control = Item.widget();
    return Control ? Control->maximumWidth() : Item.maximumSize().width();
}

// One height serves all rows and counts controls that are left over too, so it does not jump when
// one leaves.
int TPreviewToolRow::RowHeight() const {
    int Height = FRowHeight;
    for (const TEntry& Entry : FEntries)
        Height = std::max(Height, ControlSize(*Entry.Item).height());
    return Height;
}

// Left is appended to, not cleared, so callers pass an empty list. Rows is at least 1, even
// without controls.
QList<TPreviewToolRow::TPlaced> TPreviewToolRow::Arrange(int Width, int& Rows, QList<int>& Left) const {
    const QMargins Margins = contentsMargins();
    const int Room = Width - Margins.left() - Margins.right();
    QList<TPlaced> Placed;
    int Row = 0, Used = 0;
    bool RowEmpty = true, LastTrailing = false;
    const auto Place = [&](int Entry, int ControlWidth, int Gap) {
        // With Room 300, Used 200 and Gap 6, a control of 100 would reach 306 and starts a new
        // row. The first control of a row never wraps, so no row stays empty.
        if (!RowEmpty && Used + Gap + ControlWidth > Room) {
            ++Row;
            RowEmpty = true;
        }
        Used = RowEmpty ? ControlWidth : Used + Gap + ControlWidth;
        RowEmpty = false;
        Placed.append({Entry, Row, ControlWidth});
    };
    for (int Index = 0; Index < FEntries.size(); ++Index) {
        const TEntry& Entry = FEntries[Index];
        int ControlWidth = ControlSize(*Entry.Item).width();
        // With a least width of 120 and a maximum of 260, a Room of 400 gives 260, 200 gives 200,
        // and 100 gives 120, which is then too wide and goes to Left. The inner max keeps clamp's
        // bounds in order, as it requires.
        if (Entry.LeastWidth >= 0)
            ControlWidth =
                std::clamp(Room, Entry.LeastWidth, std::max(Widest(*Entry.Item), Entry.LeastWidth));
        if (ControlWidth > Room) {
            Left.append(Index);
            continue;
        }
        const bool AfterTrailing = Entry.Trailing && LastTrailing && !RowEmpty;
        Place(Index, ControlWidth, AfterTrailing ? Entry.Gap : spacing());
        LastTrailing = Entry.Trailing;
    }
    if (!Left.isEmpty() && FOverflowItem)
        Place(-1, ControlSize(*FOverflowItem).width(), spacing());
    Rows = Row + 1;
    return Placed;
}

int TPreviewToolRow::HeightAt(int Width) const {
    int Rows = 1;
    QList<int> Left;
    Arrange(Width, Rows, Left);
    const QMargins Margins = contentsMargins();
    return Margins.top() + Margins.bottom() + Rows * RowHeight() + (Rows - 1) * spacing();
}

QSize TPreviewToolRow::sizeHint() const {
    const QMargins Margins = contentsMargins();
    int Width = Margins.left() + Margins.right();
    for (const TEntry& Entry : FEntries)
        Width += ControlSize(*Entry.Item).width() + (Entry.Trailing ? Entry.Gap : spacing());
    return {Width, Margins.top() + Margins.bottom() + RowHeight()};
}

// Just the overflow button's width is demanded, so the page can become narrower than its controls.
QSize TPreviewToolRow::minimumSize() const {
    const QMargins Margins = contentsMargins();
    const int Least = FOverflowItem ? ControlSize(*FOverflowItem).width() : 0;
    return {Margins.left() + Margins.right() + Least, Margins.top() + Margins.bottom() + RowHeight()};
}

void TPreviewToolRow::setGeometry(const QRect& Rect) {
    QLayout::setGeometry(Rect);
    int Rows = 1;
    QList<int> Left;
    const QList<TPlaced> Placed = Arrange(Rect.width(), Rows, Left);
    const QRect Inner = Rect.marginsRemoved(contentsMargins());
    const int Height = RowHeight();
    const auto ItemOf = [this](int Entry) { return Entry < 0 ? FOverflowItem : FEntries[Entry].Item; };
    const auto Trails = [this](int Entry) { return Entry < 0 || FEntries[Entry].Trailing; };
    for (int Row = 0; Row < Rows; ++Row) {
        const int Top = Inner.top() + Row * (Height + spacing());
        // The leading controls from the left, the trailing ones up to the right end.
        int X = Inner.left();
        // The trailing widths of the row are summed first, because the group's left end follows
        // from its right one. The first control's gap is left out here and again when placing.
        int TrailWidth = 0;
        bool FirstTrailing = true;
        for (const TPlaced& Each : Placed)
            if (Each.Row == Row && Trails(Each.Entry)) {
                const int Gap = Each.Entry >= 0 ? FEntries[Each.Entry].Gap : spacing();
                TrailWidth += Each.Width + (FirstTrailing ? 0 : Gap);
                FirstTrailing = false;
            }
        // QRect::right() is the last pixel inside: for left 0 and width 300 it is 299, so a
        // TrailWidth of 80 starts at 220.
        int TrailX = Inner.right() + 1 - TrailWidth;
        FirstTrailing = true;
        for (const TPlaced& Each : Placed) {
            if (Each.Row != Row)
                continue;
            QLayoutItem* Item = ItemOf(Each.Entry);
            const int ControlHeight = std::min(Height, ControlSize(*Item).height());
            const int Y = Top + (Height - ControlHeight) / 2;
            if (Trails(Each.Entry)) {
                if (!FirstTrailing)
                    TrailX += Each.Entry >= 0 ? FEntries[Each.Entry].Gap : spacing();
                FirstTrailing = false;
                Item->setGeometry(QRect(TrailX, Y, Each.Width, ControlHeight));
                TrailX += Each.Width;
            } else {
                Item->setGeometry(QRect(X, Y, Each.Width, ControlHeight));
                X += Each.Width + spacing();
            }
        }
    }
    // Showing and hiding settle once: the arrangement does not depend on what is shown.
    FOverflowed.clear();
    for (int Index = 0; Index < FEntries.size(); ++Index)
        if (QWidget* Control = FEntries[Index].Item->widget()) {
            const bool Out = Left.contains(Index);
            if (Out)
                FOverflowed.append(Control);
            // isHidden tells the control's own state, whereas isVisible would also be false while
            // the bar itself is hidden.
            if (Control->isHidden() != Out)
                Control->setVisible(!Out);
        }
    if (QWidget* Button = FOverflowItem ? FOverflowItem->widget() : nullptr;
        Button && Button->isHidden() != Left.isEmpty())
        Button->setVisible(!Left.isEmpty());
    // The bar is as high as its rows: the page's layout gives the rest to the browser.
    if (QWidget* Bar = parentWidget(); Bar && Bar->height() != HeightAt(Rect.width()))
        Bar->setFixedHeight(HeightAt(Rect.width()));
}
