/*
 * Turns mouse drags on a bar into a new fixed width or height for one neighbouring control. A left
 * press records the pointer, the control's size and the hint setting; each move computes the size
 * afresh from those, and the release restores the hints. The themed variant adds only painting.
 */
#include "base/controls/Splitters.h"

#include "base/controls/AppHints.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Under these themes a splitter looks like a checked toolbar button.
constexpr const char* ButtonFaceThemes[] = {"Aluminum", "Default", "OfficeXP", "Relifer", "Roma",
                                            "SentimoX", "Zezio",   "Eos",      "Nexos2",  "Nexos3"};

} // namespace

TMorvaSplitter::TMorvaSplitter(QWidget* Parent) : QWidget(Parent) { SetResizeControl(nullptr, TSplitterSide::Left); }

TMorvaSplitter::~TMorvaSplitter() {
    // Destroyed in the middle of a drag: hints must not stay off for the rest of the session.
    if (FDragging)
        SetApplicationShowHint(FSavedShowHint);
}

void TMorvaSplitter::SetResizeControl(QWidget* Control, TSplitterSide Side) {
    FControl = Control;
    FSide = Side;
    setCursor(Horizontal() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TMorvaSplitter::mousePressEvent(QMouseEvent* Event) {
    QWidget::mousePressEvent(Event);
    if (Event->button() != Qt::LeftButton)
        return;
    FDragging = true;
    // Global coordinates, because the bar itself may move as the control is resized, which would
    // distort local ones.
    FDragStart = Event->globalPosition().toPoint();
    FStartSize = FControl ? (Horizontal() ? FControl->width() : FControl->height()) : 0;
    FSavedShowHint = ApplicationShowHint();
    SetApplicationShowHint(false);
}

void TMorvaSplitter::mouseMoveEvent(QMouseEvent* Event) {
    QWidget::mouseMoveEvent(Event);
    // FControl turns null by itself if the control is destroyed during the drag; further moves are
    // then ignored.
    if (!FDragging || !FControl)
        return;
    const QPoint Delta = Event->globalPosition().toPoint() - FDragStart;
    const int Moved = Horizontal() ? Delta.x() : Delta.y();
    // Moving away from the control makes it larger.
    const bool Grows = FSide == TSplitterSide::Left || FSide == TSplitterSide::Top;
    // For a control on the right that started at 200, a move of +50 gives 150, and +180 would give
    // 20, so MinSize 30 applies. Measuring from the start of the drag keeps the bar under the
    // pointer after such a stop.
    const int Size = std::max(MinSize, FStartSize + (Grows ? Moved : -Moved));
    if (Horizontal())
        FControl->setFixedWidth(Size);
    else
        FControl->setFixedHeight(Size);
    if (OnMoved)
        OnMoved();
}

void TMorvaSplitter::mouseReleaseEvent(QMouseEvent* Event) {
    QWidget::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton || !FDragging)
        return;
    FDragging = false;
    SetApplicationShowHint(FSavedShowHint);
}

void TMorvaSplitter::mouseDoubleClickEvent(QMouseEvent* Event) {
    // Qt's default handler calls mousePressEvent, so a left double click also begins a drag, and
    // OnDblClick runs before the release ends it.
    QWidget::mouseDoubleClickEvent(Event);
    if (OnDblClick)
        OnDblClick();
}

TTBXMorvaSplitter::TTBXMorvaSplitter(QWidget* Parent) : TMorvaSplitter(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the bar paints every pixel; no background erase
    RepaintOnThemeChange(this);
}

TTBXMorvaSplitter::~TTBXMorvaSplitter() { RemoveThemeNotification(this); }

void TTBXMorvaSplitter::SetEdge(bool Value) {
    FEdge = Value;
    update();
}

void TTBXMorvaSplitter::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const TTBXTheme& Theme = CurrentTheme();
    const QRect Client = rect();
    // Every pixel is painted: a plain button face draws nothing, so the background goes first.
    Theme.PaintBackgnd(Canvas, Client, Client, Client, FEffectiveColor, false, VT_TOOLBAR);
    if (IsTextInArray2(Theme.Name(), ButtonFaceThemes)) {
        TTBXItemInfo Item;
        Item.ViewType = VT_TOOLBAR;
        Item.ItemOptions = IO_DEFAULT;
        Item.Enabled = true;
        Item.Selected = true;
        Theme.PaintButton(Canvas, Client, Item);
    }
    // Drawn last, so that neither background nor button face covers it.
    if (FEdge)
        DrawEdge(Canvas, Client, TEdgeKind::Etched, BF_RECT);
}
