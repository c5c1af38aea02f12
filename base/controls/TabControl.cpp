/*
 * Runs a tab bar whose tabs can be reordered by dragging, in two layers. The inner toolbar
 * receives the mouse events, keeps the drag state, paints the tabs and passes events on through
 * its callbacks; the outer control hooks these and raises its own events with a tab index added. A
 * drag starts either in the toolbar, once the pressed mouse has moved far enough, or from the
 * control's timer after a held press. Both ways go through BeginTabDrag and end in DropTab when
 * the left button is released. Marked tabs are stored by index, so the set has to be adjusted when
 * tabs are inserted or removed.
 */
#include "base/controls/TabControl.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemeFonts.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// A caption as the tab shows it: "&&" is one "&", a single "&" marks the access key and is not shown.
QString ShownTabCaption(const QString& Text) {
    // An "&" is skipped and the character after it taken as it is, so "R&&D &File" becomes "R&D
    // File". An "&" at the very end has nothing to mark and is shown.
    QString Shown;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text.at(i) == u'&' && i + 1 < Text.size())
            ++i;
        Shown += Text.at(i);
    }
    return Shown;
}

} // namespace

TSpTBXTabToolbar::TSpTBXTabToolbar(QWidget* Parent) : QTabBar(Parent) {
    // paintEvent draws its own line along the bottom, so the base line of QTabBar is turned off.
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    setMouseTracking(true);
    RepaintOnThemeChange(this);
}

void TSpTBXTabToolbar::BeginTabDrag(const QPoint& Point) {
    // Off the tabs tabAt gives -1, which leaves Dragging() false. The drop point starts at Point
    // so that the drop bar has a place before the first move.
    FDragTab = tabAt(Point);
    FDropPoint = Point;
    if (FDragTab >= 0)
        setCursor(Qt::DragMoveCursor);
    update();
}

int TSpTBXTabToolbar::DropIndex(int From, const QPoint& Point) const {
    // Gap is the first tab whose centre lies right of the point, or count() when there is none.
    // Taking the dragged tab out moves later gaps down by one: with four tabs, From 1 and a point
    // between the centres of tabs 2 and 3, Gap is 3 and the result 2.
    int Gap = count();
    for (int i = 0; i < count(); ++i)
        if (Point.x() < tabRect(i).center().x()) {
            Gap = i;
            break;
        }
    const int Dest = Gap > From ? Gap - 1 : Gap;
    return std::clamp(Dest, 0, std::max(count() - 1, 0));
}

void TSpTBXTabToolbar::DropTab(const QPoint& Point) {
    // The drag state is cleared before anything else, so Dragging() is already false when the move
    // is reported and on the early returns. From is checked against count() because tabs may have
    // gone during the drag.
    const int From = FDragTab;
    FDragTab = -1;
    unsetCursor();
    update();
    if (From < 0 || From >= count())
        return;
    const int Dest = DropIndex(From, Point);
    if (Dest == From)
        return;
    const bool WasMarked = TabMarked(From);
    moveTab(From, Dest);
    SetTabMarked(Dest, WasMarked);
    setCurrentIndex(Dest);
    if (OnTabMoved)
        OnTabMoved(Dest, From);
}

void TSpTBXTabToolbar::mousePressEvent(QMouseEvent* Event) {
    const QPoint Point = Event->position().toPoint();
    // The press only arms a drag; mouseMoveEvent starts it, so a plain click does not move a tab.
    FPressArmed = Event->button() == Qt::LeftButton && TabDragSort && tabAt(Point) >= 0;
    FPressPoint = Point;
    // The callback runs before QTabBar handles the press, so a handler still finds the previously
    // current tab active.
    if (OnMouseDown)
        OnMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(Event->modifiers(), Event->buttons()), Point.x(),
                    Point.y());
    // Other buttons do not reach QTabBar, so a right or middle click neither changes the current
    // tab nor emits tabBarClicked.
    if (Event->button() == Qt::LeftButton)
        QTabBar::mousePressEvent(Event);
}

// Qt delivers the second press of a double click here instead of to mousePressEvent. It goes on as
// a press with ssDouble added and does not arm a drag.
void TSpTBXTabToolbar::mouseDoubleClickEvent(QMouseEvent* Event) {
    const QPoint Point = Event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(MouseButtonOf(Event->button()), ShiftStateOf(Event->modifiers(), Event->buttons()) | ssDouble,
                    Point.x(), Point.y());
}

void TSpTBXTabToolbar::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint Point = Event->position().toPoint();
    // The distance is the sum of both axes: with a start distance of 10, moving 6 across and 4
    // down is enough. The drag begins from the press point, since the mouse may have left the
    // pressed tab by now.
    if (FPressArmed && (Event->buttons() & Qt::LeftButton) &&
        (Point - FPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        FPressArmed = false;
        BeginTabDrag(FPressPoint);
    }
    if (Dragging()) {
        FDropPoint = Point;
        update();
        return;
    }
    QTabBar::mouseMoveEvent(Event);
}

void TSpTBXTabToolbar::mouseReleaseEvent(QMouseEvent* Event) {
    const QPoint Point = Event->position().toPoint();
    FPressArmed = false;
    if (Dragging() && Event->button() == Qt::LeftButton)
        DropTab(Point);
    else
        QTabBar::mouseReleaseEvent(Event);
    // The release is reported after the drop, so a handler that looks up the tab under the mouse
    // sees the new order.
    if (OnMouseUp)
        OnMouseUp(MouseButtonOf(Event->button()), ShiftStateOf(Event->modifiers(), Event->buttons()), Point.x(),
                  Point.y());
}

void TSpTBXTabToolbar::leaveEvent(QEvent* Event) {
    QTabBar::leaveEvent(Event);
    if (OnMouseLeave)
        OnMouseLeave();
}

void TSpTBXTabToolbar::SetTabCaption(int Index, const QString& Caption) {
    // An unchanged caption raises no OnCaptionChange.
    if (tabText(Index) == Caption)
        return;
    setTabText(Index, Caption);
    if (OnCaptionChange)
        OnCaptionChange();
}

void TSpTBXTabToolbar::SetTabMarked(int Index, bool Marked) {
    if (Marked)
        FMarked.insert(Index);
    else
        FMarked.erase(Index);
    update();
}

void TSpTBXTabToolbar::SetMarkedTabFontColor(const QColor& Color) {
    FMarkedColor = Color;
    update();
}

void TSpTBXTabToolbar::ShiftMarks(int From, int Delta) {
    // The keys of a std::set cannot be changed in place, so a new set is built. On an insertion
    // From is the new tab's index: a tab put in at 2 turns the marks {1, 3} into {1, 4}.
    std::set<int> Moved;
    for (int Index : FMarked)
        if (Index < From)
            Moved.insert(Index);
        else if (Index + Delta >= From)
            Moved.insert(Index + Delta);
    FMarked = std::move(Moved);
}

void TSpTBXTabToolbar::tabInserted(int Index) {
    ShiftMarks(Index, 1);
    QTabBar::tabInserted(Index);
}

void TSpTBXTabToolbar::tabRemoved(int Index) {
    FMarked.erase(Index);
    ShiftMarks(Index + 1, -1);
    QTabBar::tabRemoved(Index);
}

// Tabs in the toolbar colours: the active one in the window colour, joined to the edge below; the
// tab under the mouse in the theme's hot face. While dragging, a bar marks where the tab would land.
QSize TSpTBXTabToolbar::tabSizeHint(int Index) const {
    QSize Size = QTabBar::tabSizeHint(Index);
    // Measured in bold for each tab, current or not, so tabs keep their width when the current one
    // changes.
    QFont Bold = font();
    Bold.setFamily(TahomaFaceName());
    Bold.setBold(true);
    // The 14 covers the 6 pixel insets paintEvent leaves on either side and 2 spare. A 50 pixel
    // caption with a 16 pixel icon needs 50 + 14 + 16 + 4 = 84.
    const int Needed = QFontMetrics(Bold).horizontalAdvance(ShownTabCaption(tabText(Index))) + 14 +
                       (tabIcon(Index).isNull() ? 0 : iconSize().width() + 4);
    Size.setWidth(std::max(Size.width(), Needed));
    return Size;
}

void TSpTBXTabToolbar::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const TTBXTheme& Theme = CurrentTheme();
    const TThemeColors& Colors = Theme.Colors();
    Canvas.fillRect(rect(), QColor::fromRgb(Colors.Dock));
    const QColor Line = QColor::fromRgb(Colors.EditFrame);
    Canvas.fillRect(QRect(0, height() - 1, width(), 1), Line);
    // A paint event carries no mouse position, so the hot tab is found from the cursor itself.
    const QPoint Mouse = mapFromGlobal(QCursor::pos());
    QFont Font = font();
    Font.setFamily(TahomaFaceName());
    for (int i = 0; i < count(); ++i) {
        QRect Tab = tabRect(i);
        if (!Tab.intersects(rect()))
            continue;
        const bool Active = i == currentIndex();
        const bool Hot = !Active && underMouse() && Tab.contains(Mouse);
        // Inactive tabs start two pixels lower and stop above the bottom line, which makes the
        // active one stand out.
        if (!Active)
            Tab.adjust(0, 2, 0, -1);
        const QColor Face = QColor::fromRgb(Active ? Colors.Window : Hot ? Colors.HotFace : Colors.Toolbar);
        Canvas.fillRect(Tab.adjusted(1, 1, -1, 0), Face);
        Canvas.setPen(Line);
        Canvas.drawLine(Tab.topLeft() + QPoint(1, 0), Tab.topRight() - QPoint(1, 0));
        Canvas.drawLine(Tab.topLeft() + QPoint(0, 1), Tab.bottomLeft());
        Canvas.drawLine(Tab.topRight() + QPoint(0, 1), Tab.bottomRight());
        // Covers the bottom line under the active tab, which opens it to the area below.
        if (Active)
            Canvas.fillRect(QRect(Tab.left() + 1, height() - 1, Tab.width() - 2, 1), Face);
        Font.setBold(Active);
        Canvas.setFont(Font);
        // The marked colour comes first, then a colour set on the tab itself; if that is invalid,
        // the theme decides.
        QColor Text = TabMarked(i) ? FMarkedColor : tabTextColor(i);
        if (!Text.isValid())
            Text = ThemeItemTextColor(isTabEnabled(i), Hot);
        Canvas.setPen(Text);
        QRect TextRect = Tab.adjusted(6, 0, -6, 0);
        if (const QIcon Icon = tabIcon(i); !Icon.isNull()) {
            const QSize Size = iconSize();
            Icon.paint(&Canvas, QRect(QPoint(TextRect.left(), Tab.center().y() - Size.height() / 2), Size));
            TextRect.setLeft(TextRect.left() + Size.width() + 4);
        }
        // The "&" marks are resolved before eliding, and DT_NOPREFIX keeps the "&" of a caption
        // such as "R&D" from being read as a mark again.
        const QString Caption =
            Canvas.fontMetrics().elidedText(ShownTabCaption(tabText(i)), Qt::ElideRight, TextRect.width());
        DrawWideText(Canvas, Caption, TextRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (Dragging()) {
        // Uses the same DropIndex as DropTab, so the bar shows the real landing place: at the
        // target's right edge when moving right, otherwise at its left.
        const int Dest = DropIndex(FDragTab, FDropPoint);
        const QRect Target = tabRect(Dest);
        const int X = Dest > FDragTab ? Target.right() - 1 : Target.left();
        Canvas.fillRect(QRect(X, 1, 3, height() - 2), QColor::fromRgb(Colors.HotFrame));
    }
}

TTBXMorvaTabControl::TTBXMorvaTabControl(QWidget* Parent)
    : QWidget(Parent), FToolbar(new TSpTBXTabToolbar(this)), FDragSortTimer(new QTimer(this)) {
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(FToolbar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FDragSortTimer->setInterval(DragSortDelay);
    FDragSortTimer->setSingleShot(true);
    connect(FDragSortTimer, &QTimer::timeout, this, [this] { DragSortTimerExpired(); });
    connect(FToolbar, &QTabBar::tabBarClicked, this, [this](int) {
        if (OnTabItemClick)
            OnTabItemClick(this);
    });
    ResetDragSortTimer();
    HookToolbar();
}

TTBXMorvaTabControl::~TTBXMorvaTabControl() {
    // The toolbar is a child widget, destroyed only after this class's members. Its callbacks
    // capture this, so they are cleared here; a late notification would otherwise run on a
    // half-destroyed control.
    FDragSortTimer->stop();
    FToolbar->OnMouseDown = nullptr;
    FToolbar->OnMouseUp = nullptr;
    FToolbar->OnMouseLeave = nullptr;
    FToolbar->OnTabMoved = nullptr;
    FToolbar->OnCaptionChange = nullptr;
}

void TTBXMorvaTabControl::SetTabDragSort(bool Value) {
    FTabDragSort = Value;
    if (FToolbar)
        FToolbar->TabDragSort = Value;
}

void TTBXMorvaTabControl::SetTabTimerDragSort(bool Value) {
    FTabTimerDragSort = Value;
    if (FToolbar)
        FToolbar->TabTimerDragSort = Value;
}

// Runs in the constructor and again from Loaded. Each callback is assigned, not added, so a second
// call does not report events twice, but it replaces a callback set on the toolbar directly.
void TTBXMorvaTabControl::HookToolbar() {
    if (!FToolbar)
        return;
    FToolbar->OnMouseDown = [this](TMouseButton B, TShiftState S, int X, int Y) { ToolbarMouseDown(B, S, X, Y); };
    FToolbar->OnMouseUp = [this](TMouseButton B, TShiftState S, int X, int Y) { ToolbarMouseUp(B, S, X, Y); };
    FToolbar->OnMouseLeave = [this] { ResetDragSortTimer(); };
    // The order of the indexes is turned round here: a tab moved from 1 to 3 arrives as (3, 1) and
    // is reported as (1, 3).
    FToolbar->OnTabMoved = [this](int NewIndex, int PrevIndex) {
        if (OnTabItemMoved)
            OnTabItemMoved(this, PrevIndex, NewIndex);
    };
    FToolbar->OnCaptionChange = [this] {
        if (OnTabCaptionChange)
            OnTabCaptionChange(this);
    };
    FToolbar->TabDragSort = FTabDragSort;
    FToolbar->TabTimerDragSort = FTabTimerDragSort;
    FHooked = true;
}

int TTBXMorvaTabControl::GetTabItemAtScreenPos(const QPoint& ScreenPoint) const {
    return GetTabItemAt(mapFromGlobal(ScreenPoint));
}

int TTBXMorvaTabControl::GetTabItemAt(const QPoint& ClientPoint) const {
    return FToolbar->TabAt(FToolbar->mapFrom(this, ClientPoint));
}

int TTBXMorvaTabControl::GetTabsRight() const {
    int Right = 0;
    // A QRect's right edge is its last pixel, so 1 is added: tabs covering 0 to 79 and 80 to 149
    // give 150.
    for (int i = 0; i < FToolbar->count(); ++i)
        if (FToolbar->isTabVisible(i))
            Right = std::max(Right, FToolbar->mapTo(this, FToolbar->tabRect(i).topRight()).x() + 1);
    return Right;
}

void TTBXMorvaTabControl::SetMarkedTabFontColor(const QColor& Color) {
    if (FToolbar)
        FToolbar->SetMarkedTabFontColor(Color);
}

int TTBXMorvaTabControl::ActiveTabIndex() const { return FLoading ? FPendingIndex : FToolbar->currentIndex(); }

void TTBXMorvaTabControl::SetActiveTabIndex(int Index) {
    if (FLoading) {
        FPendingIndex = Index;
        return;
    }
    if (Index >= 0 && Index < FToolbar->count())
        FToolbar->setCurrentIndex(Index);
}

void TTBXMorvaTabControl::Loaded() {
    // Must be cleared first, or SetActiveTabIndex would only store the index again. A pending -1
    // leaves the current tab as it is.
    FLoading = false;
    HookToolbar();
    SetActiveTabIndex(FPendingIndex);
}

void TTBXMorvaTabControl::ResetDragSortTimer() {
    FDragSortTimer->stop();
    FCancelled = true;
    FPressRect = QRect();
}

bool TTBXMorvaTabControl::DragSortArmed() const { return FDragSortTimer->isActive(); }

void TTBXMorvaTabControl::ToolbarMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const QPoint Point(X, Y);
    // A left double click raises only OnTabDblClick, with index -1 and false off the tabs, and
    // does not start the timer.
    if (Button == mbLeft && (Shift & ssDouble)) {
        if (OnTabDblClick)
            OnTabDblClick(this, FToolbar->TabAt(Point), FToolbar->TabAt(Point) >= 0);
        return;
    }
    const int Tab = FToolbar->TabAt(Point);
    if (Tab >= 0 && OnTabMouseDown)
        OnTabMouseDown(this, Button, Shift, X, Y, Tab);
    // The state must be the left button alone; a held Ctrl or Shift prevents the timed drag.
    if (FTabTimerDragSort && Shift == ssLeft) {
        const QSize Slack = DoubleClickSize();
        const QPoint Cursor = FToolbar->mapToGlobal(Point);
        // Kept in screen coordinates to compare with the cursor at expiry. A slack of 4 by 4
        // around (100, 50) accepts x from 96 to 104 and y from 46 to 54.
        FPressRect = QRect(Cursor, Cursor).adjusted(-Slack.width(), -Slack.height(), Slack.width(), Slack.height());
        FCancelled = false;
        FDragSortTimer->start();
    }
}

void TTBXMorvaTabControl::ToolbarMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Releasing whichever button cancels a waiting drag.
    ResetDragSortTimer();
    const int Tab = FToolbar->TabAt(QPoint(X, Y));
    if (Tab >= 0 && OnTabMouseUp)
        OnTabMouseUp(this, Button, Shift, X, Y, Tab);
}

TShiftState TTBXMorvaTabControl::CurrentShiftState() const { return GetKeyShiftState(); }

QPoint TTBXMorvaTabControl::CurrentCursorPos() const { return QCursor::pos(); }

void TTBXMorvaTabControl::DragSortTimerExpired() {
    FDragSortTimer->stop();
    const QPoint Cursor = CurrentCursorPos();
    // Only the state at expiry counts: a mouse that strayed and came back inside the rectangle
    // still starts the drag. From then on the toolbar's move and release handlers carry it.
    if (FToolbar && FTabTimerDragSort && !FCancelled && CurrentShiftState() == ssLeft && FPressRect.contains(Cursor))
        FToolbar->BeginTabDrag(FToolbar->mapFromGlobal(Cursor));
    ResetDragSortTimer();
}
