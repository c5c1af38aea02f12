/*
 * Draws combo boxes and their drop-down lists in the current theme's colours. In the themed box a
 * delegate sends each list item to DrawItem, paintEvent draws the closed box, and both write
 * through DrawWideText with the same format flags. Opening runs OnDropDown, then fits the list's
 * width, then shows the list, so a handler may still change the items. FollowTheme refreshes the
 * palettes once a new theme is current. The derived boxes change the alignment, fill in font sizes
 * or act as a one-pixel opener for a list; the last class keeps the toolkit's drawing and widens
 * its list.
 */
#include "base/controls/ThemedComboBoxes.h"

#include "base/controls/ControlBasics.h"
#include "encoding/InputText.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemeFonts.h"
#include "base/controls/ThemeStyle.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

constexpr const char* TrueTypeSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                         "20", "22", "24", "26", "28", "36", "48", "72"};

// Hands the drawing of each item to its combo box.
class TComboItemDelegate : public QStyledItemDelegate {
public:
    explicit TComboItemDelegate(TMorvaSPTBXComboBox* Combo) : QStyledItemDelegate(Combo), FCombo(Combo) {}
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        Painter->save();
        FCombo->DrawItem(*Painter, Index.row(), Option.rect,
                         Option.state & (QStyle::State_Selected | QStyle::State_MouseOver));
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        // DrawItem insets the text by 2 pixels on both sides, hence the 4.
        return {QStyledItemDelegate::sizeHint(Option, Index).width() + 4, FCombo->ItemHeight()};
    }

private:
    TMorvaSPTBXComboBox* FCombo;
};

} // namespace

int DropDownWidthFor(const QFontMetrics& Metrics, const QString& Text) {
    return ScrollBarWidth() + Metrics.horizontalAdvance(Text) + 10;
}

QString LongestAnsiItem(const QComboBox& Combo) {
    QString Longest;
    std::size_t LongestBytes = 0;
    for (int i = 0; i < Combo.count(); ++i) {
        const QString Item = Combo.itemText(i);
        const std::size_t Bytes = InputToSJIS(Item).size();
        // Length is counted in converted bytes, not characters or pixels, so a two-byte character
        // weighs as much as two letters. On a tie the earlier item stays; an empty box yields a
        // null string.
        if (i == 0 || Bytes > LongestBytes) {
            Longest = Item;
            LongestBytes = Bytes;
        }
    }
    return Longest;
}

TMorvaSPTBXComboBox::TMorvaSPTBXComboBox(QWidget* Parent) : QComboBox(Parent) {
    setItemDelegate(new TComboItemDelegate(this));
    view()->setMouseTracking(true);
    FollowTheme();
    AddThemeNotification(this, [this](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            FollowTheme();
    });
}

void TMorvaSPTBXComboBox::FollowTheme() {
    QPalette Palette = palette();
    // These calls set every colour group, so the disabled colours further down must follow them.
    Palette.setColor(QPalette::Base, GetThemeToolbarColor());
    Palette.setColor(QPalette::Window, GetThemeToolbarColor());
    Palette.setColor(QPalette::Text, ThemeItemTextColor(true));
    Palette.setColor(QPalette::WindowText, ThemeItemTextColor(true));
    // The edit of an editable box writes with the palette: a disabled box reads as disabled.
    Palette.setColor(QPalette::Disabled, QPalette::Text, ThemeItemTextColor(false));
    Palette.setColor(QPalette::Disabled, QPalette::WindowText, ThemeItemTextColor(false));
    setPalette(Palette);
    view()->setPalette(Palette);
    update();
}

void TMorvaSPTBXComboBox::SetItemHeight(int Value) {
    FItemHeight = Value;
    view()->doItemsLayout();
}

void TMorvaSPTBXComboBox::DrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected) {
    QFont Font = font();
    Font.setFamily(TahomaFaceName());
    Canvas.setFont(Font);
    const QString Text = itemText(Index);
    const QRect TextRect = Rect.adjusted(2, 0, -2, 0);
    if (Selected) {
        Canvas.fillRect(Rect, palette().color(QPalette::Base));
        CurrentTheme().PaintMenuItem(Canvas, Rect, HotItemInfo(VT_TOOLBAR));
        QColor TextColor = ThemeItemTextColor(isEnabled(), isEnabled());
        // The comparison is exact: only the theme named "Default", and only with visual styles
        // off, takes the palette's highlighted-text colour.
        if (CurrentTheme().Name() == "Default" && !UsingVisualStyles())
            TextColor = palette().color(QPalette::HighlightedText);
        Canvas.setPen(TextColor);
    } else {
        Canvas.fillRect(Rect, palette().color(QPalette::Base));
        Canvas.setPen(isEnabled() ? palette().color(QPalette::Text) : ThemeItemTextColor(false));
    }
    DrawWideText(Canvas, Text, TextRect, FFormatFlags | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
    // Runs after the item is complete, so a handler adds to the drawing and does not replace it.
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, Selected);
}

int TMorvaSPTBXComboBox::LongestItemDropWidth() const {
    QFont Font = font();
    Font.setFamily(TahomaFaceName());
    return DropDownWidthFor(QFontMetrics(Font), LongestAnsiItem(*this));
}

void TMorvaSPTBXComboBox::FitDropDownWidth() { view()->setMinimumWidth(std::max(LongestItemDropWidth(), width())); }

void TMorvaSPTBXComboBox::showPopup() {
    if (OnDropDown)
        OnDropDown(this);
    FitDropDownWidth();
    QComboBox::showPopup();
}

// The box: a themed combo frame with its drop-down button, and the current item's text.
void TMorvaSPTBXComboBox::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const bool Hot = underMouse() || hasFocus();
    Canvas.fillRect(rect(), palette().color(QPalette::Base));
    DrawThemeComboFrame(Canvas, rect(), isEnabled(), Hot, view()->isVisible(), ScrollBarWidth());
    if (isEditable())
        return;
    Canvas.setFont(font());
    Canvas.setPen(isEnabled() ? palette().color(QPalette::Text) : ThemeItemTextColor(false));
    // Leaves the drop-down button free: a box 120 wide with a 16-pixel button has its text in
    // columns 4 to 99.
    const QRect TextRect = rect().adjusted(4, 2, -ScrollBarWidth() - 4, -2);
    DrawWideText(Canvas, currentText(), TextRect, FFormatFlags | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
}

TMorvaSPTBXRightComboBox::TMorvaSPTBXRightComboBox(QWidget* Parent) : TMorvaSPTBXComboBox(Parent) {
    FFormatFlags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
}

TMorvaSpTBXFontSizeComboBox::TMorvaSpTBXFontSizeComboBox(QWidget* Parent) : TMorvaSPTBXRightComboBox(Parent) {
    SetItemHeight(14);
    setEditable(true);
    lineEdit()->setAlignment(Qt::AlignRight);
    // Qt emits activated for a choice by the user, not for changes made in code; FillFontSizes
    // therefore calls OnClick itself.
    connect(this, &QComboBox::activated, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TMorvaSpTBXFontSizeComboBox::SetFontName(const QString& Value) {
    FFontName = Value;
    FillFontSizes();
}

int TMorvaSpTBXFontSizeComboBox::ScreenPixelsPerInch() const {
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? static_cast<int>(std::lround(Screen->logicalDotsPerInchY())) : 96;
}

std::vector<TFontSizeRecord> TMorvaSpTBXFontSizeComboBox::FamilyFonts(const QString& Family) const {
    // A scalable face has no sizes of its own, so one record stands for the fixed list of sizes.
    if (QFontDatabase::isSmoothlyScalable(Family))
        return {TFontSizeRecord{true, 0, 0}};
    std::vector<TFontSizeRecord> Fonts;
    // Sizes are kept as pixel heights, 12 points at 96 per inch being 16; EnumFontSizeProc turns
    // them back into points.
    for (const int Points : QFontDatabase::pointSizes(Family))
        Fonts.push_back({false, static_cast<int>(std::lround(Points * FPixelsPerInch / 72.0)), 0});
    return Fonts;
}

// Returns whether the enumeration should go on. The scalable record ends it, since it brings the
// complete list by itself.
bool TMorvaSpTBXFontSizeComboBox::EnumFontSizeProc(const TFontSizeRecord& Font) {
    if (Font.TrueType) {
        for (const char* Size : TrueTypeSizes)
            addItem(QString::fromLatin1(Size));
        return false;
    }
    // Halves go to the even neighbour under the default rounding mode.
    const int Size = static_cast<int>(std::nearbyint((Font.Height - Font.InternalLeading) * 72.0 / FPixelsPerInch));
    // Keeps the list ascending and free of duplicates: into 8, 10, 14 a 12 goes before the 14, and
    // a second 10 is dropped.
    for (int i = 0; i < count(); ++i) {
        const int Item = itemText(i).toInt();
        if (Item == Size)
            return true;
        if (Item > Size) {
            insertItem(i, QString::number(Size));
            return true;
        }
    }
    addItem(QString::number(Size));
    return true;
}

void TMorvaSpTBXFontSizeComboBox::FillFontSizes() {
    const QString Current = currentText();
    {
        // The block ends before OnClick is called, so listeners see the finished list, not the
        // steps in between.
        const QSignalBlocker Quiet(this);
        clear();
        // Without a font name the list stays empty and OnClick is not run.
        if (FFontName.isEmpty())
            return;
        // Both FamilyFonts and EnumFontSizeProc calculate with this value, so it is set before the
        // loop.
        FPixelsPerInch = ScreenPixelsPerInch();
        for (const TFontSizeRecord& Font : FamilyFonts(FFontName))
            if (!EnumFontSizeProc(Font))
                break;
        setCurrentIndex(findText(Current, Qt::MatchExactly));
        // Selecting index -1 for a size the new list lacks clears the edit, so the text is put
        // back afterwards.
        setEditText(Current);
    }
    if (OnClick)
        OnClick(this);
}

namespace {

// The list opens under the box, as a drop-down list does, and never over the box's text with the
// chosen item laid on it, as some styles place a combo box's list; otherwise the application's style
// under every theme.
class TDropBelowStyle : public TThemeStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        return Hint == SH_ComboBox_Popup ? 0 : TThemeStyle::styleHint(Hint, Option, Widget, Return);
    }
};

} // namespace

TMorvaSpTBXComboComboBox::TMorvaSpTBXComboComboBox(QWidget* Parent) : TMorvaSPTBXComboBox(Parent) {
    auto* Style = new TDropBelowStyle;
    // setStyle does not take ownership; as a child the style is deleted with the box.
    Style->setParent(this);
    setStyle(Style);
    SetItemHeight(15);
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(1);
    connect(this, &QComboBox::activated, this, [this](int Index) {
        if (OnChoose)
            OnChoose(Index);
    });
}

void TMorvaSpTBXComboComboBox::FitDropDownWidth() {
    const int ParentWidth = parentWidget() ? parentWidget()->width() : 0;
    view()->setMinimumWidth(std::max(LongestItemDropWidth(), ParentWidth + 2));
}

int TMorvaSpTBXComboComboBox::DropDownWidth() const { return view()->minimumWidth(); }

bool TMorvaSpTBXComboComboBox::DroppedDown() const { return view()->isVisible(); }

void TMorvaSpTBXComboComboBox::showPopup() {
    // Noted before the popup opens, because the release belonging to this press may reach the
    // popup.
    FOpenedByPress = QGuiApplication::mouseButtons() != Qt::NoButton;
    TMorvaSPTBXComboBox::showPopup();
    if (QWidget* Popup = view()->window(); Popup != window())
        Popup->installEventFilter(this);
}

bool TMorvaSpTBXComboComboBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == view()->window() && FOpenedByPress &&
        (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonRelease)) {
        // Only the first press or release after opening matters. A release outside the list is
        // taken as the end of the opening click and swallowed before it can act on the list; one
        // inside is passed on, so that dragging to an item can choose it.
        FOpenedByPress = false;
        const QPoint At = static_cast<QMouseEvent*>(Event)->position().toPoint();
        if (Event->type() == QEvent::MouseButtonRelease && !view()->window()->rect().contains(At))
            return true;
    }
    return TMorvaSPTBXComboBox::eventFilter(Watched, Event);
}

void TMorvaSpTBXComboComboBox::hidePopup() {
    TMorvaSPTBXComboBox::hidePopup();
    if (OnCloseUp)
        OnCloseUp(this);
}

void TMorvaSpTBXComboComboBox::resizeEvent(QResizeEvent* Event) {
    TMorvaSPTBXComboBox::resizeEvent(Event);
    // Undoes a width given from outside. The inner resize arrives here with width 1 and goes no
    // further, which ends the recursion.
    if (width() != 1)
        resize(1, height());
}

TMorvaTntComboBox::TMorvaTntComboBox(QWidget* Parent) : QComboBox(Parent) {}

void TMorvaTntComboBox::showPopup() {
    // Measured in the box's own font, since this class keeps the toolkit's drawing.
    view()->setMinimumWidth(DropDownWidthFor(fontMetrics(), LongestAnsiItem(*this)));
    QComboBox::showPopup();
}

int TMorvaTntComboBox::DropDownWidth() const { return view()->minimumWidth(); }
