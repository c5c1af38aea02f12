/*
 * Keeps a checkable action in step with a widget's visibility, and draws toolbar combo box lists
 * in the current theme. The action filters the linked widget's events, so the check mark follows
 * changes made elsewhere as well as its own clicks. The combo box installs the list's delegate
 * once and takes its own text colours anew after each theme change.
 */
#include "base/menus/VisibilityToggleItem.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemeFonts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QVariant>

#include <array>

namespace {
constexpr std::array<const char*, 2> LightListThemes{"Eos", "Uista"};

bool IsLightListTheme() { return IsTextInArray2(CurrentTheme().Name(), LightListThemes); }

// A control's text: its caption, its text, or its window title.
QString ControlText(const QWidget& Control) {
    // The first property that exists decides, even when its text is empty; the window title serves
    // only a control that has neither.
    for (const char* Name : {"Caption", "text"})
        if (const QVariant Value = Control.property(Name); Value.isValid())
            return Value.toString();
    return Control.windowTitle();
}
} // namespace

TSpTBXVisibilityToggleItem::TSpTBXVisibilityToggleItem(QObject* Parent) : QAction(Parent) {
    setCheckable(true);
    // Tied to triggered, not toggled: UpdateChecked calls setChecked, which emits toggled and
    // would otherwise start another click.
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TSpTBXVisibilityToggleItem::Click() {
    if (FControl)
        FControl->setVisible(!FControl->isVisible());
    // Qt has already flipped the check mark when triggered arrives. Setting it from the real
    // visibility leaves the item unchecked when no control is linked or the control's parent is
    // hidden.
    UpdateChecked();
}

void TSpTBXVisibilityToggleItem::SetControl(QWidget* Value) {
    if (FControl == Value)
        return;
    // Without the disconnect, the destruction of the old control would later clear the link to the
    // new one.
    if (FControl) {
        FControl->removeEventFilter(this);
        disconnect(FControl, nullptr, this, nullptr);
    }
    FControl = Value;
    if (Value) {
        Value->installEventFilter(this);
        // The QPointer would become null by itself, but the check mark would keep its old state.
        connect(Value, &QObject::destroyed, this, [this] {
            FControl = nullptr;
            UpdateChecked();
        });
        if (text().isEmpty() && !FLoading)
            setText(ControlText(*Value));
    }
    UpdateChecked();
}

void TSpTBXVisibilityToggleItem::UpdateChecked() {
    // Between BeginLoading and Loaded the mark is left alone; Loaded then sets it once.
    if (!FLoading)
        setChecked(FControl && FControl->isVisible());
}

void TSpTBXVisibilityToggleItem::Loaded() {
    FLoading = false;
    UpdateChecked();
}

bool TSpTBXVisibilityToggleItem::eventFilter(QObject* Watched, QEvent* Event) {
    // These events tell of the control's own showing or hiding, not of a parent's. The result is
    // false so that the control still gets them.
    if (Watched == FControl && (Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent))
        UpdateChecked();
    return false;
}

QColor TSpMorvaTBXStringList::ItemTextColor(bool Enabled, bool Hot) {
    if (IsLightListTheme() && !Hot)
        return QColor(Qt::black);
    if (CurrentTheme().Name() == "Default" && Hot && !UsingVisualStyles())
        return QColor(Qt::white);
    return ThemeItemTextColor(Enabled, Hot);
}

void TSpMorvaTBXStringList::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const {
    const QRect R = Option.rect;
    // A selected row counts as hot too, so moving by keyboard highlights as the mouse does.
    const bool Hot = Option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
    const bool Enabled = Option.state & QStyle::State_Enabled;
    Painter->save();
    Painter->fillRect(R, QColor::fromRgb(CurrentTheme().Colors().Window));
    QRect T = R.adjusted(4, -1, -4, 1);
    if (const QIcon Icon = Index.data(Qt::DecorationRole).value<QIcon>(); !Icon.isNull()) {
        const QSize Size = Option.decorationSize;
        // QRect's bottom is its last row, hence the + 1. For a row at 0 of height 20, T runs from
        // -1 to 20, and a 16-pixel image starts at (-1 + 20 + 1 - 16) / 2 = 2.
        const QRect Image(T.left(), (T.top() + T.bottom() + 1 - Size.height()) / 2, Size.width(), Size.height());
        Icon.paint(Painter, Image, Qt::AlignCenter, Enabled ? QIcon::Normal : QIcon::Disabled);
        T.setLeft(T.left() + Size.width() + 4);
    }
    const QString Text = Index.data(Qt::DisplayRole).toString();
    if (!Text.isEmpty()) {
        if (Hot) {
            CurrentTheme().PaintMenuItem(*Painter, R, HotItemInfo(VT_TOOLBAR));
        }
        Painter->setFont(Option.font);
        Painter->setPen(ItemTextColor(Enabled, Hot));
        DrawWideText(*Painter, Text, T, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    Painter->restore();
}

QSize TSpMorvaTBXStringList::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    const QSize Base = QStyledItemDelegate::sizeHint(Option, Index);
    // The 8 makes up for the 4 pixels paint leaves free on each side.
    return {Base.width() + 8, std::max(Base.height(), Option.fontMetrics.height() + 4)};
}

TSpTBXMorvaComboBoxItem::TSpTBXMorvaComboBoxItem(QWidget* Parent) : QComboBox(Parent) {
    view()->setItemDelegate(new TSpMorvaTBXStringList(this));
    view()->setMouseTracking(true);
    FollowTheme();
    AddThemeNotification(this, [this](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            FollowTheme();
    });
}

void TSpTBXMorvaComboBoxItem::FollowTheme() {
    SetFontColor(*this, IsLightListTheme() ? QColor(Qt::black) : ThemeItemTextColor(isEnabled()));
    // The palette is read after SetFontColor, so Text and ButtonText take the WindowText colour
    // that holds from then on.
    QPalette Palette = palette();
    Palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    Palette.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
    setPalette(Palette);
}
