/*
 * Steps a bounded position with two stacked arrow buttons and writes it into an associated line
 * edit. A left press calls the button's OnPress, which the control ties to StepUp or StepDown;
 * both go through SetPosition, which checks the range, writes the text and updates which buttons
 * are enabled. While the button is held, a timer made at the press calls OnPress again, and
 * releasing the button or finding the pointer outside it at a tick ends the repeat.
 */
#include "base/controls/UpDown.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemedEdits.h"

#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
// The arrow the glyph letter stands for: "5" up, "6" down.
void DrawArrowGlyph(QPainter& Canvas, const QRect& Rect, bool Up, const QColor& Color) {
    // A 16 by 16 button has its centre at (7, 7) and a Half of 4, so the up arrow has its base
    // from (3, 9) to (11, 9) and its tip at (7, 4). The lower bound of 2 keeps an arrow visible on
    // tiny buttons.
    const QPoint C = Rect.center();
    const int Half = std::max(2, std::min(Rect.width(), Rect.height()) / 4);
    QPolygon Arrow;
    if (Up)
        Arrow << QPoint(C.x() - Half, C.y() + Half / 2) << QPoint(C.x() + Half, C.y() + Half / 2)
              << QPoint(C.x(), C.y() - Half / 2 - 1);
    else
        Arrow << QPoint(C.x() - Half, C.y() - Half / 2) << QPoint(C.x() + Half, C.y() - Half / 2)
              << QPoint(C.x(), C.y() + Half / 2 + 1);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Color);
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.drawPolygon(Arrow);
}
} // namespace

TTBXMorvaUpDownButton::TTBXMorvaUpDownButton(QWidget* Parent) : TTBXMorvaToolCaption(Parent) {
    resize(16, 16);
    // Inside the up-down control this caption does not last: SetButtonGlyphs replaces it with a
    // glyph letter.
    if (Parent)
        SetCaption(Parent->objectName());
}

void TTBXMorvaUpDownButton::SetHot(bool Value) {
    if (FHot != Value) {
        FHot = Value;
        update();
    }
}

void TTBXMorvaUpDownButton::enterEvent(QEnterEvent* Event) {
    TTBXMorvaToolCaption::enterEvent(Event);
    SetHot(true);
    if (OnMouseEnter) {
        // The event's own position is not used; the hook gets the cursor's present place in button
        // coordinates, and 0 for Shift.
        const QPoint At = mapFromGlobal(QCursor::pos());
        OnMouseEnter(this, 0, At.x(), At.y());
    }
}

void TTBXMorvaUpDownButton::leaveEvent(QEvent* Event) {
    TTBXMorvaToolCaption::leaveEvent(Event);
    SetHot(false);
    if (OnMouseLeave) {
        const QPoint At = mapFromGlobal(QCursor::pos());
        OnMouseLeave(this, 0, At.x(), At.y());
    }
}

// Disabling a button under the pointer drops its highlight and stops a running repeat. This
// happens during a held press too, when a step reaches the end of the range and
// UpdateButtonsEnabled turns the button off.
void TTBXMorvaUpDownButton::changeEvent(QEvent* Event) {
    TTBXMorvaToolCaption::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange && !isEnabled()) {
        SetHot(false);
        StopRepeat();
    }
}

void TTBXMorvaUpDownButton::FillItemInfo(TTBXItemInfo& Item) const { Item = HotItemInfo(0, isEnabled()); }

// The glyph letter stands for its arrow.
void TTBXMorvaUpDownButton::DrawCaption(QPainter& Canvas) {
    // A caption other than "5" gives the down arrow.
    DrawArrowGlyph(Canvas, rect(), Caption() == "5", ThemeItemTextColor(isEnabled()));
}

void TTBXMorvaUpDownButton::paintEvent(QPaintEvent* Event) {
    if (!FHot) {
        TTBXMorvaToolCaption::paintEvent(Event);
        return;
    }
    QPainter Canvas(this);
    const TTBXTheme& Theme = CurrentTheme();
    // The hot face does not go through the base class, so it lays its own ground first, then the
    // button, then the arrow in the hot text colour.
    Theme.PaintStatusBar(Canvas, rect(), SBP_BODY);
    TTBXItemInfo Item;
    FillItemInfo(Item);
    Theme.PaintButton(Canvas, rect(), Item);
    DrawArrowGlyph(Canvas, rect(), Caption() == "5", ThemeItemTextColor(isEnabled(), true));
}

void TTBXMorvaUpDownButton::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The first step comes at the press itself, before any timer runs; with RepeatSwitch off it is
    // the only one.
    if (OnPress)
        OnPress();
    if (!RepeatSwitch)
        return;
    if (!FRepeatTimer) {
        FRepeatTimer = new QTimer(this);
        connect(FRepeatTimer, &QTimer::timeout, this, [this] { RepeatTick(); });
    }
    FRepeatTimer->start(InitialDelay);
}

void TTBXMorvaUpDownButton::mouseReleaseEvent(QMouseEvent*) { StopRepeat(); }

bool TTBXMorvaUpDownButton::PointerInside() const { return rect().contains(mapFromGlobal(QCursor::pos())); }

void TTBXMorvaUpDownButton::RepeatTick() {
    if (!FRepeatTimer)
        return;
    // The first tick comes after InitialDelay, and from here on the shorter interval holds. A
    // button held for 650 ms thus steps at 0, 400, 500 and 600 ms.
    FRepeatTimer->setInterval(RepeatInterval);
    if (!PointerInside()) {
        StopRepeat();
        return;
    }
    if (OnPress)
        OnPress();
}

void TTBXMorvaUpDownButton::StopRepeat() {
    // The timer is deleted rather than just stopped because Repeating() tells a repeat by the
    // pointer alone.
    delete FRepeatTimer;
    FRepeatTimer = nullptr;
}

TTBXMorvaCustomUpDown::TTBXMorvaCustomUpDown(QWidget* Parent)
    : QWidget(Parent), FDownButton(new TTBXMorvaUpDownButton(this)), FUpButton(new TTBXMorvaUpDownButton(this)) {
    FDownButton->OnPress = [this] { StepDown(); };
    FUpButton->OnPress = [this] { StepUp(); };
    for (TTBXMorvaUpDownButton* Button : {FDownButton, FUpButton}) {
        Button->OnMouseEnter = [this](QObject*, unsigned, int, int) { SetAssociateHot(true); };
        Button->OnMouseLeave = [this](QObject*, unsigned, int, int) { SetAssociateHot(false); };
    }
    // These virtual calls run this class's versions even for a derived object, since its own part
    // is not built yet; a derived class has to call its overrides itself.
    SetButtonGlyphs();
    PositionButtons();
    AlignButtons();
    UpdateButtonsEnabled();
    RepaintOnThemeChange(this);
}

void TTBXMorvaCustomUpDown::SetDefaultSize() { resize(16, 32); }

void TTBXMorvaCustomUpDown::PositionButtons() {
    FUpButton->move(0, 0);
    FDownButton->move(0, FUpButton->height());
}

void TTBXMorvaCustomUpDown::AlignButtons() {
    const int Half = height() / 2;
    FUpButton->setGeometry(0, 0, width(), Half);
    // The lower button takes the odd pixel: a height of 33 gives 16 and 17.
    FDownButton->setGeometry(0, Half, width(), height() - Half);
}

void TTBXMorvaCustomUpDown::SetButtonGlyphs() {
    FDownButton->SetCaption("6");
    FUpButton->SetCaption("5");
}

// A button is on only while its direction has room left, so at Min the down button is off. This
// runs from SetPosition and on enabled changes, so the limits belong before the position.
void TTBXMorvaCustomUpDown::UpdateButtonsEnabled() {
    FDownButton->setEnabled(isEnabled() && FMin < FPosition);
    FUpButton->setEnabled(isEnabled() && FPosition < FMax);
}

void TTBXMorvaCustomUpDown::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    AlignButtons();
}

void TTBXMorvaCustomUpDown::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::LayoutDirectionChange) {
        for (QWidget* Button : {static_cast<QWidget*>(FDownButton), static_cast<QWidget*>(FUpButton)})
            Button->setLayoutDirection(layoutDirection());
        UpdateButtonsEnabled();
    }
}

void TTBXMorvaCustomUpDown::WritePosition() {
    // Only a line edit gets the number; another associated widget is left alone.
    if (auto* Edit = qobject_cast<QLineEdit*>(FAssociate.data()))
        Edit->setText(QString::number(FPosition));
}

void TTBXMorvaCustomUpDown::SetPosition(int Value) {
    // A value outside the range is dropped, not clipped, and the edit keeps its text. The check
    // also makes the cast lossless, as both limits are 16-bit themselves.
    if (Value >= FMin && Value <= FMax) {
        FPosition = static_cast<std::int16_t>(Value);
        WritePosition();
    }
    UpdateButtonsEnabled();
}

void TTBXMorvaCustomUpDown::SetAssociate(QWidget* Value) {
    FAssociate = Value;
    WritePosition();
}

void TTBXMorvaCustomUpDown::SetAssociateHot(bool Hot) {
    if (auto* Edit = qobject_cast<TTBXMorvaEdit*>(FAssociate.data()))
        Edit->SetHot(Hot);
}

void TTBXMorvaCustomUpDown::StepUp() {
    const int Value = FPosition + Increment;
    // A step that would pass Max is not taken in part: at 95 with an Increment of 10 and a Max of
    // 100 the position stays 95 and no event is sent. The sum is an int, so it can exceed the
    // 16-bit range before this check.
    if (Value > FMax)
        return;
    SetPosition(Value);
    // The handler runs after the position and the edit have changed. Setting the position directly
    // does not call it.
    if (OnUpDownClick)
        OnUpDownClick(this, btNext);
}

void TTBXMorvaCustomUpDown::StepDown() {
    const int Value = FPosition - Increment;
    if (Value < FMin)
        return;
    SetPosition(Value);
    if (OnUpDownClick)
        OnUpDownClick(this, btPrev);
}
