#pragma once
// The menu and toolbar item that shows or hides a panel, and the themed drop-down list of the combo
// box items on the toolbars.
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QStyledItemDelegate>

// A checkable item linked to a control: clicking it toggles the control's visibility, and it stays
// checked while the control is visible. An item without a caption takes the control's.
class TSpTBXVisibilityToggleItem : public QAction {
    Q_OBJECT
public:
    explicit TSpTBXVisibilityToggleItem(QObject* Parent = nullptr);

    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* Value);
    // Checked = a control is linked and visible.
    void UpdateChecked();
    void BeginLoading() { FLoading = true; }
    void Loaded();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Click();
    QPointer<QWidget> FControl;
    bool FLoading = false;
};

// Paints the items of a toolbar combo box's list: the item under the mouse as a hot menu item, the
// others on the window colour, each with its image (when the list has images) and its text.
class TSpMorvaTBXStringList : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    // The text colour of an item, hot or not, in the current theme.
    static QColor ItemTextColor(bool Enabled, bool Hot);
};

// A toolbar combo box whose list draws through TSpMorvaTBXStringList.
class TSpTBXMorvaComboBoxItem : public QComboBox {
    Q_OBJECT
public:
    explicit TSpTBXMorvaComboBoxItem(QWidget* Parent = nullptr);

private:
    void FollowTheme();
};
