#pragma once
// The preview page's tool row: its controls stand in one row while they fit the page's width. In a
// narrower page a list gives up width first, down to its least width; then the controls that no
// longer fit go on to further rows, those at the right end kept to the right; a control too wide
// even for a row of its own leaves the rows, and the row's overflow button offers it instead. No
// control is ever cut off or drawn over another.
#include <QLayout>
#include <QList>

class QAbstractButton;

class TPreviewToolRow : public QLayout {
public:
    // Rows are at least RowHeight pixels high (more where a control needs more).
    TPreviewToolRow(QWidget* Parent, int RowHeight);
    ~TPreviewToolRow() override;

    // A control at the left, after those added before. One given a LeastWidth is as wide as its
    // maximum width where the row has the room, and narrows down to LeastWidth where it has not.
    void AddLeading(QWidget* Control, int LeastWidth = -1);
    // A control at the right end, after those added before, Gap pixels after the one before it.
    void AddTrailing(QWidget* Control, int Gap);
    // The button that offers the controls that left the rows; shown only while some did.
    void SetOverflowButton(QAbstractButton* Button);
    // The controls that left the rows at the last arrangement, in their order.
    QList<QWidget*> Overflowed() const { return FOverflowed; }

    // ---- QLayout
    void addItem(QLayoutItem* Item) override;
    int count() const override;
    QLayoutItem* itemAt(int Index) const override;
    QLayoutItem* takeAt(int Index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    // The rows' height at Width; the bar takes it whenever its width changes.
    int HeightAt(int Width) const;
    void setGeometry(const QRect& Rect) override;

private:
    struct TEntry {
        QLayoutItem* Item;
        bool Trailing;
        int LeastWidth; // -1: keeps its width
        int Gap;        // before a trailing control
    };
    struct TPlaced {
        int Entry; // index into FEntries; -1 the overflow button
        int Row;
        int Width;
    };
    // Where each control goes in a row Width pixels wide, and the rows' count.
    QList<TPlaced> Arrange(int Width, int& Rows, QList<int>& Left) const;
    int Widest(const QLayoutItem& Item) const;
    int RowHeight() const;
    QSize ControlSize(const QLayoutItem& Item) const;

    QList<TEntry> FEntries;
    QLayoutItem* FOverflowItem = nullptr;
    QList<QWidget*> FOverflowed;
    int FRowHeight;
};
