/*
 * Paints two kinds of status bar in the current theme. The first wraps a toolbar and draws its
 * background from a pixmap that is rebuilt after a resize or an invalidation. The second draws
 * directly and handles the size grip: painting, cursor and mouse press all rely on the same test
 * of whether the grip is shown, so they agree on where the form can be resized.
 */
#include "base/controls/StatusToolbars.h"

#include "base/controls/ControlBasics.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeFonts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QWindow>

TSpMorvaCustomStatusToolbar::TSpMorvaCustomStatusToolbar(QWidget* Parent)
    : QWidget(Parent), FToolbar(new QToolBar(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* Dock = new QHBoxLayout(this);
    Dock->setContentsMargins(1, 1, 1, 1);
    Dock->setSpacing(0);
    FToolbar->setMovable(false);
    FToolbar->setFloatable(false);
    FToolbar->setIconSize(QSize(16, 16));
    FToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Dock->addWidget(FToolbar);
    Dock->addStretch(1);
    // The 2 makes room for the layout's one-pixel margins above and below the toolbar.
    resize(289, FToolbar->sizeHint().height() + 2);
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, clBtnFace());
    setPalette(Palette);
    RepaintOnThemeChange(this);
}

void TSpMorvaCustomStatusToolbar::InvalidateBackground(bool InvalidateChildren) {
    // A null pixmap has size 0 by 0, so the size check in paintEvent rebuilds it at the next
    // paint.
    FBackground = QPixmap();
    if (!InvalidateChildren) {
        update();
        return;
    }
    update();
    for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Child != FToolbar)
            Child->update();
}

void TSpMorvaCustomStatusToolbar::paintEvent(QPaintEvent*) {
    if (FBackground.size() != size()) {
        FBackground = QPixmap(size());
        QPainter Cache(&FBackground);
        // A new pixmap's contents are undefined, so it is filled before the theme draws on it.
        Cache.fillRect(rect(), palette().color(QPalette::Window));
        CurrentTheme().PaintStatusBar(Cache, rect(), SBP_BODY);
    }
    QPainter(this).drawPixmap(0, 0, FBackground);
}

TTBXMorvaToolStatusBar::TTBXMorvaToolStatusBar(QWidget* Parent) : QWidget(Parent), FSpacer(new QWidget(this)) {
    QFont Font = font();
    Font.setPointSize(SystemMenuFontSize());
    setFont(Font);
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FSpacer->setFixedWidth(ScrollBarWidth());
    // The spacer lies over the grip's corner; presses and moves there have to reach this bar.
    FSpacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // on hovering over the grip.
    setMouseTracking(true);
    RepaintOnThemeChange(this);
    UpdateLayout();
}

void TTBXMorvaToolStatusBar::SetSizeGrip(bool Value) {
    FSizeGrip = Value;
    UpdateLayout();
    update();
}

void TTBXMorvaToolStatusBar::UpdateLayout() {
    FSpacer->setVisible(FSizeGrip);
    FSpacer->setGeometry(width() - ScrollBarWidth() + 10, 0, ScrollBarWidth(), height());
}

void TTBXMorvaToolStatusBar::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    UpdateLayout();
}

bool TTBXMorvaToolStatusBar::IsSizeGripShown() const {
    const QWidget* Form = parentWidget() ? window() : nullptr;
    if (!FSizeGrip || !Form || Form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return false;
    const QPoint FormCorner = Form->mapToGlobal(Form->rect().bottomRight());
    // Compared in screen coordinates, since the bar may be nested in other widgets. One pixel of
    // margin below or beside it is enough to hide the grip.
    return FormCorner == mapToGlobal(rect().bottomRight());
}

QRect TTBXMorvaToolStatusBar::GetSizeGripRect() const {
    QRect Grip = rect();
    Grip.setTop(Grip.top() + 3);
    // QRect::right() is the last pixel inside, hence the + 1: for a bar 300 wide and a scroll bar
    // of 17, the grip covers x 283 to 299.
    Grip.setLeft(Grip.right() + 1 - ScrollBarWidth());
    return Grip;
}

int TTBXMorvaToolStatusBar::HitTest(const QPoint& Point) const {
    return IsSizeGripShown() && GetSizeGripRect().contains(Point) ? HTBOTTOMRIGHT : HTCLIENT;
}

void TTBXMorvaToolStatusBar::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const TTBXTheme& Theme = CurrentTheme();
    Theme.PaintStatusBar(Canvas, rect(), SBP_BODY);
    if (IsSizeGripShown())
        Theme.PaintStatusBar(Canvas, GetSizeGripRect(), SBP_GRIPPER);
    else
        Theme.PaintStatusBar(Canvas, rect(), SBP_LASTPANE);
}

void TTBXMorvaToolStatusBar::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && HitTest(Event->position().toPoint()) == HTBOTTOMRIGHT)
        if (QWindow* Handle = window()->windowHandle()) {
            // The window system carries on the resize from here, so the press is not passed to the
            // inherited handler. A window without a native handle yet takes the ordinary path
            // below.
            Handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
            return;
        }
    QWidget::mousePressEvent(Event);
}

void TTBXMorvaToolStatusBar::mouseMoveEvent(QMouseEvent* Event) {
    // Tested at each move, so the cursor also reverts once the form is maximized and the grip is
    // gone.
    if (HitTest(Event->position().toPoint()) == HTBOTTOMRIGHT)
        setCursor(Qt::SizeFDiagCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(Event);
}
