/*
 * Shows a grid of colour cells with one foreground and one background choice, and a panel that can
 * stand in a popup window for a while. In the palette, mouse and keys end in SetSelection or
 * SetFocusIndex, which change the index fields and ask for a repaint; a changed selection is also
 * reported through OnChange. TPopupPanel moves itself into a frameless window and watches that
 * window's events; once it hides or loses activation, ClosePopup brings the panel home and calls
 * OnExit.
 */
#include "base/dialogs/ColorPalette.h"

#include "base/controls/SystemPaint.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A sunken outer edge, one pixel wide, around the rectangle.
void DrawSunkenOuter(QPainter& Canvas, QRect Rect) { Frame3D(Canvas, Rect, clBtnShadow(), clBtnHighlight(), 1); }
} // namespace

TMorvaColorPalette::TMorvaColorPalette(QWidget* Parent) : QWidget(Parent) {
    // Qt does not clear the background with this set, so paintEvent has to cover the whole widget
    // itself, including the strip that the cells leave free.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(288, 192);
    QFont Small = font();
    Small.setPointSize(8);
    setFont(Small);
    setFocusPolicy(Qt::StrongFocus);
}

QColor TMorvaColorPalette::ColorAt(int Index) {
    if (Index < 0 || Index >= ColorCount)
        return QColor();
    // The index is read as three base-6 digits, red changing fastest and blue slowest, each digit
    // worth 51. Index 44 has the digits 2, 1 and 1 and gives (102, 51, 51).
    return QColor((Index % 6) * 51, ((Index / 6) % 6) * 51, (Index / 36) * 51);
}

// The strip right of the last full column and below the last full row belongs to the last column
// and row, so a press near the edge never lands on the next row.
int TMorvaColorPalette::IndexAt(int X, int Y) const {
    // The lower bound of 1 prevents a division by zero when the widget has fewer pixels than
    // columns or rows.
    const int CellWidth = std::max(width() / Columns, 1);
    const int CellHeight = std::max(height() / Rows, 1);
    const int Col = std::min(std::clamp(X, 0, std::max(width() - 1, 0)) / CellWidth, Columns - 1);
    const int Row = std::min(std::clamp(Y, 0, std::max(height() - 1, 0)) / CellHeight, Rows - 1);
    return Row * Columns + Col;
}

void TMorvaColorPalette::Changed() {
    update();
    if (OnChange)
        OnChange(this);
}

// Field is the foreground or background member itself. A valid choice takes the focus cell along;
// an index outside the grid clears the choice to NoneIndex and leaves the focus where it is.
void TMorvaColorPalette::SetSelection(int& Field, int Value) {
    if (Value == Field)
        return;
    if (Value < 0 || Value >= ColorCount) {
        Field = NoneIndex;
    } else {
        Field = Value;
        FFocusIndex = Value;
    }
    Changed();
}

void TMorvaColorPalette::SetForegroundIndex(int Value) { SetSelection(FForegroundIndex, Value); }

void TMorvaColorPalette::SetBackgroundIndex(int Value) { SetSelection(FBackgroundIndex, Value); }

void TMorvaColorPalette::SetForegroundEnabled(bool Value) {
    if (FForegroundEnabled != Value) {
        FForegroundEnabled = Value;
        update();
    }
}

void TMorvaColorPalette::SetBackgroundEnabled(bool Value) {
    if (FBackgroundEnabled != Value) {
        FBackgroundEnabled = Value;
        update();
    }
}

void TMorvaColorPalette::SetFocusIndex(int Index) {
    if (Index != FFocusIndex && Index >= 0 && Index < ColorCount) {
        FFocusIndex = Index;
        update();
    }
}

void TMorvaColorPalette::SetForegroundColor(const QColor& Colour) {
    if (Colour == ColorAt(FForegroundIndex))
        return;
    // The match must be exact, so a colour that no cell has changes nothing. The loop includes
    // NoneIndex, so that an invalid Colour can match it and clear the selection.
    for (int i = 0; i <= NoneIndex; ++i)
        if (ColorAt(i) == Colour)
            SetForegroundIndex(i);
}

QRect TMorvaColorPalette::CellRect(int Index) const {
    const int CellWidth = width() / Columns, CellHeight = height() / Rows;
    return {(Index % Columns) * CellWidth, (Index / Columns) * CellHeight, CellWidth, CellHeight};
}

void TMorvaColorPalette::PaintCell(QPainter& Canvas, int Index, bool WithFocus) {
    const QRect Cell = CellRect(Index);
    const QColor Colour = ColorAt(Index);
    Canvas.fillRect(Cell, Colour);
    // The rectangle is passed by value, so Cell keeps its full size for the steps below.
    DrawSunkenOuter(Canvas, Cell);
    if (Index == FForegroundIndex && FForegroundEnabled) {
        const QString Mark = QStringLiteral("FG");
        const QFontMetrics Metrics(font());
        const QPoint At(Cell.left() + (Cell.width() - Metrics.horizontalAdvance(Mark)) / 2 + 1,
                        Cell.top() + (Cell.height() - Metrics.height()) / 2 + 1);
        Canvas.save();
        Canvas.setClipRect(Cell);
        Canvas.setFont(font());
        // The mark gets the inverted cell colour: (51, 0, 51) is marked in (204, 255, 204). As
        // channels are multiples of 51, each differs from its inverse by at least 51, so the mark
        // stays readable.
        Canvas.setPen(QColor::fromRgb(Colour.rgb() ^ 0xFFFFFF));
        Canvas.drawText(QRect(At, QSize(Metrics.horizontalAdvance(Mark), Metrics.height())), Qt::AlignLeft, Mark);
        Canvas.restore();
        // The mark may have run over the edge in a small cell, so the edge is drawn again.
        DrawSunkenOuter(Canvas, Cell);
    }
    if (WithFocus && hasFocus()) {
        // Two frames, black and then white one pixel up and to the left, keep the focus visible on
        // dark and light cells alike.
        Canvas.setBrush(Qt::NoBrush);
        Canvas.setPen(Qt::black);
        Canvas.drawRect(QRect(Cell.left() + 2, Cell.top() + 2, Cell.width() - 4, Cell.height() - 4));
        Canvas.setPen(Qt::white);
        Canvas.drawRect(QRect(Cell.left() + 1, Cell.top() + 1, Cell.width() - 4, Cell.height() - 4));
    }
}

void TMorvaColorPalette::PaintCells(QPainter& Canvas) {
    for (int i = 0; i < ColorCount; ++i)
        PaintCell(Canvas, i, false);
}

void TMorvaColorPalette::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    Canvas.fillRect(rect(), palette().color(QPalette::Window));
    PaintCells(Canvas);
    // The first pass draws no focus frame; the focus cell is painted once more on top with it.
    PaintCell(Canvas, FFocusIndex, true);
}

void TMorvaColorPalette::keyPressEvent(QKeyEvent* Event) {
    int Focus = FFocusIndex;
    switch (Event->key()) {
    case Qt::Key_Left: Focus = Focus == 0 ? ColorCount - 1 : Focus - 1; break;
    case Qt::Key_Right: Focus = Focus == ColorCount - 1 ? 0 : Focus + 1; break;
    // Left and Right wrap through the whole grid by index. Up and Down wrap by adding or taking
    // off 198, so one undoes the other.
    case Qt::Key_Up: Focus = Focus - Columns < 0 ? Focus + 198 : Focus - Columns; break;
    case Qt::Key_Down: Focus = Focus + Columns > ColorCount - 1 ? Focus - 198 : Focus + Columns; break;
    case Qt::Key_B:
        if (FBackgroundEnabled) {
            // B and F choose the focus cell. OnClick follows even if that cell was chosen already,
            // while OnChange needs an actual change.
            SetBackgroundIndex(FFocusIndex);
            if (OnClick)
                OnClick(this);
        }
        break;
    case Qt::Key_F:
        if (FForegroundEnabled) {
            SetForegroundIndex(FFocusIndex);
            if (OnClick)
                OnClick(this);
        }
        break;
    default:
        // Unused keys go to the base class, which leaves them for the parent widget.
        QWidget::keyPressEvent(Event);
        return;
    }
    SetFocusIndex(Focus);
}

void TMorvaColorPalette::mousePressEvent(QMouseEvent* Event) {
    QWidget::mousePressEvent(Event);
    if (Event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        const QPoint At = Event->position().toPoint();
        // SetForegroundIndex also moves the focus cell here. A press on the cell already chosen as
        // foreground returns early and reports no change.
        SetForegroundIndex(IndexAt(At.x(), At.y()));
    }
}

void TMorvaColorPalette::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    // The focus frame depends on hasFocus, so both gaining and losing the focus need a repaint.
    update();
}

void TMorvaColorPalette::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    update();
}

TPopupPanel::TPopupPanel(QWidget* Parent) : QWidget(Parent) { hide(); }

TPopupPanel::~TPopupPanel() {
    if (FForm) {
        FForm->removeEventFilter(this);
        delete FForm;
    }
}

void TPopupPanel::Popup(int X, int Y) {
    if (!FForm) {
        FForm = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        FForm->setAttribute(Qt::WA_DeleteOnClose, false);
        QPalette Palette = FForm->palette();
        // The panel fills its face with the Window colour it inherits from this form, unless it
        // has one of its own.
        Palette.setColor(QPalette::Window, Palette.color(QPalette::Base));
        FForm->setPalette(Palette);
        FForm->setAutoFillBackground(true);
        FForm->setFont(font());
        FForm->installEventFilter(this);
    }
    FForm->resize(size());
    FForm->move(X, Y);
    // On a second Popup without a close the parent is already the popup window; taking that as
    // home would lose the real owner.
    if (parentWidget() != FForm)
        FHome = parentWidget();
    setParent(FForm);
    move(0, 0);
    // A change of parent hides a widget, so the panel has to be shown again.
    show();
    FPoppedUp = true;
    FForm->show();
}

// The panel goes back, hidden, to the owner it came from rather than being left without one.
void TPopupPanel::ClosePopup() {
    if (!FForm)
        return;
    QWidget* Form = FForm;
    // The field is cleared and the filter removed before anything is hidden, so a nested call
    // returns at once and OnExit runs once per popup.
    FForm = nullptr;
    Form->removeEventFilter(this);
    FPoppedUp = false;
    hide();
    // The panel must leave the window before that is deleted, or it would be destroyed as its
    // child.
    setParent(FHome);
    // Deletion is put off because this can run inside the window's own hide or deactivate event;
    // OnExit still gets a live window.
    Form->deleteLater();
    if (OnExit)
        OnExit(Form);
}

bool TPopupPanel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FForm && (Event->type() == QEvent::Hide || Event->type() == QEvent::WindowDeactivate))
        ClosePopup();
    return QWidget::eventFilter(Watched, Event);
}

void TPopupPanel::resizeEvent(QResizeEvent* Event) {
    // While popped up, the window follows the panel's size, so the panel keeps filling it.
    if (FForm)
        FForm->resize(size());
    QWidget::resizeEvent(Event);
    if (OnResize)
        OnResize(this);
}

// A raised bevel one pixel wide around the panel's face.
void TPopupPanel::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    QRect Face = rect();
    Canvas.fillRect(Face, palette().color(QPalette::Window));
    Frame3D(Canvas, Face, clBtnHighlight(), clBtnShadow(), 1);
}
