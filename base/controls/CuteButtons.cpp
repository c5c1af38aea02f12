/*
 * Draws and drives a panel button whose edge follows the mouse, the focus and the keyboard, with
 * an optional menu. Mouse, Space and Enter input lowers FBevelOuter and leads to Click() or
 * DropDown(); FMouseHeld and FSpacePressed record the press under way, and FTimer is set just
 * while a delayed menu is pending. Releasing over the button before the delay ends deletes the
 * timer and counts as a click, whereas an opened menu has cleared the press flags, so no click
 * follows. The themed class keeps this input handling and replaces the hover and painting parts.
 */
#include "base/controls/CuteButtons.h"

#include "base/controls/ControlBasics.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcutEvent>

TCuteButtonTimer::TCuteButtonTimer(TCuteButton* Button) : QTimer(Button), FCuteButton(Button) {}

TCuteButton::TCuteButton(QWidget* Parent)
    : QWidget(Parent), FColor(clBtnFace()), FBevelHighlightColor(clBtnHighlight()), FBevelShadowColor(clBtnShadow()) {
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

TCuteButton::~TCuteButton() { FreeTimer(); }

void TCuteButton::SetCaption(const QString& Value) {
    if (FCaption == Value)
        return;
    FCaption = Value;
    UpdateAccelerator();
    update();
}

void TCuteButton::SetColor(const QColor& Value) {
    if (FColor != Value) {
        FColor = Value;
        update();
    }
}

void TCuteButton::SetBevelHighlightColor(const QColor& Value) {
    if (FBevelHighlightColor != Value) {
        FBevelHighlightColor = Value;
        update();
    }
}

void TCuteButton::SetBevelShadowColor(const QColor& Value) {
    if (FBevelShadowColor != Value) {
        FBevelShadowColor = Value;
        update();
    }
}

void TCuteButton::SetDisabledColor(const QColor& Value) {
    if (FDisabledColor == Value)
        return;
    FDisabledColor = Value;
    // FillColor() uses this colour only while the button is disabled, so an enabled button needs
    // no repaint.
    if (!isEnabled())
        update();
}

void TCuteButton::SetUseDisabledColor(bool Value) {
    if (FUseDisabledColor == Value)
        return;
    FUseDisabledColor = Value;
    if (!isEnabled())
        update();
}

void TCuteButton::SetFlat(bool Value) {
    if (FFlat == Value)
        return;
    FFlat = Value;
    // A flat button has no permanent inner bevel, so FBevelOuter is its only edge and
    // BevelTextRect() insets the text by one bevel width instead of two.
    FBevelInner = Value ? bvNone : bvRaised;
    update();
}

void TCuteButton::SetAlignment(Qt::Alignment Value) {
    if (FAlignment != Value) {
        FAlignment = Value;
        update();
    }
}

void TCuteButton::SetLayout(TTextLayout Value) {
    if (FLayout != Value) {
        FLayout = Value;
        update();
    }
}

void TCuteButton::SetMarginX(int Value) {
    // -1 stands for no margin, so lower values are raised to it.
    Value = std::max(Value, -1);
    if (FMarginX != Value) {
        FMarginX = Value;
        update();
    }
}

void TCuteButton::SetMarginY(int Value) {
    Value = std::max(Value, -1);
    if (FMarginY != Value) {
        FMarginY = Value;
        update();
    }
}

void TCuteButton::SetShowFocusRect(bool Value) {
    if (FShowFocusRect != Value) {
        FShowFocusRect = Value;
        update();
    }
}

void TCuteButton::SetBevelOuter(TBevelCut Value) {
    if (FBevelOuter != Value) {
        FBevelOuter = Value;
        update();
    }
}

// Registers the Alt key marked by the ampersand in the caption: where Qt supports mnemonics,
// "&Open" answers to Alt+O. The old shortcut is released first, or the previous letter would go on
// triggering the button; an id of 0 means none is held.
void TCuteButton::UpdateAccelerator() {
    if (FShortcutId)
        releaseShortcut(FShortcutId);
    FShortcutId = 0;
    if (const QKeySequence Key = QKeySequence::mnemonic(FCaption); !Key.isEmpty())
        FShortcutId = grabShortcut(Key);
}

void TCuteButton::FreeTimer() {
    delete FTimer;
    FTimer = nullptr;
}

void TCuteButton::StartDropDown() {
    if (DropDownDelay <= 0) {
        DropDown();
        return;
    }
    // A further press while the delay runs must not start a second timer, because FTimer can hold
    // only one.
    if (FTimer)
        return;
    FTimer = new TCuteButtonTimer(this);
    FTimer->setInterval(DropDownDelay);
    connect(FTimer, &QTimer::timeout, this, [this] { DropDownTimer(); });
    FTimer->start();
}

void TCuteButton::DropDownTimer() {
    FTimer->stop();
    // This runs inside the timer's own timeout signal, so the timer may only be deleted later.
    // FTimer is cleared before the menu opens, which keeps FreeTimer() in DropDown() from deleting
    // the timer while its signal is still being delivered.
    FTimer->deleteLater();
    FTimer = nullptr;
    if (FOpenedByKeyboard) {
        DropDown();
    } else if (FMouseHeld) {
        // DropDown() returns without touching this flag when the menu has gone, and the release
        // would then count as a click.
        FMouseHeld = false;
        DropDown();
    }
}

// The menu takes the mouse and the keyboard while it is open; the press that opened it never sees a
// release, so the bevel and the timer are put back here directly.
void TCuteButton::DropDown() {
    if (!FDropDownMenu)
        return;
    // While this is set Click() swallows one click and resets the flag; the reset at the end of
    // this method keeps an unused flag from eating a genuine click later on.
    FSuppressNextClick = true;
    QCoreApplication::processEvents();
    // Places the menu's top left corner at the button's bottom left one and returns only after the
    // menu has closed, so the state below is reset with no menu on screen.
    FDropDownMenu->exec(mapToGlobal(QPoint(0, height())));
    FMouseHeld = false;
    FSpacePressed = false;
    FreeTimer();
    RestoreBevel();
    FSuppressNextClick = false;
}

void TCuteButton::Click() {
    if (FSuppressNextClick) {
        FSuppressNextClick = false;
        return;
    }
    if (!EgnoreContClick) {
        if (OnClick)
            OnClick(this);
        return;
    }
    // Clicks that queue up while the handler runs find no handler and are dropped.
    TNotifyEvent Handler = std::move(OnClick);
    // A moved-from std::function may still hold something, so it is emptied explicitly; the queued
    // clicks and the test below depend on that.
    OnClick = nullptr;
    if (Handler)
        Handler(this);
    // Has to run while OnClick is still empty: putting the handler back first would let the queued
    // clicks through.
    QCoreApplication::processEvents();
    // A handler that assigned a new OnClick keeps it; otherwise the original returns.
    if (!OnClick)
        OnClick = std::move(Handler);
}

// The resting look: with TabFocusUp a focused button stays raised, and in other cases the outer
// bevel disappears.
void TCuteButton::RestoreBevel() {
    SetBevelOuter(TabFocusUp && hasFocus() ? bvRaised : bvNone);
}

void TCuteButton::mousePressEvent(QMouseEvent* Event) {
    setFocus(Qt::MouseFocusReason);
    if (Event->button() == Qt::LeftButton) {
        SetBevelOuter(bvLowered);
        FMouseHeld = true;
    }
    // Without a delay the whole menu runs inside StartDropDown(), and DropDown() resets the bevel
    // and FMouseHeld on its way out, so both have to be set before this point.
    if (FDropDownMenu && Event->button() == Qt::LeftButton) {
        FOpenedByKeyboard = false;
        StartDropDown();
    }
}

void TCuteButton::mouseReleaseEvent(QMouseEvent* Event) {
    const bool Inside = rect().contains(Event->position().toPoint());
    if (Event->button() == Qt::LeftButton) {
        // focusWidget() also names the button while its window is inactive, where hasFocus() would
        // be false.
        const bool FormActive = window()->focusWidget() == this;
        SetBevelOuter(Inside || (TabFocusUp && FormActive) ? bvRaised : bvNone);
    }
    FreeTimer();
    // The flag is copied and cleared before Click(), whose handler may process further events. A
    // press that started here but ends outside the button is cancelled without a click.
    const bool WasHeld = FMouseHeld;
    FMouseHeld = false;
    if (Event->button() == Qt::LeftButton && WasHeld && Inside)
        Click();
}

void TCuteButton::EnterKey() {
    SetBevelOuter(bvLowered);
    // Enter and the caption's Alt key open the menu only when DropDownDelay is exactly 0; with a
    // delay of 500, say, they act as a plain click and the menu is left to a held press.
    if (!FDropDownMenu || DropDownDelay != 0)
        Click();
    else
        DropDown();
    RestoreBevel();
}

void TCuteButton::keyPressEvent(QKeyEvent* Event) {
    if (!isEnabled())
        return;
    const int Key = Event->key();
    if (Key == Qt::Key_Space) {
        // A held Space key repeats its press; ignoring the repeats keeps one press to one release.
        if (Event->isAutoRepeat())
            return;
        FSpacePressed = true;
        SetBevelOuter(bvLowered);
        if (FDropDownMenu) {
            FOpenedByKeyboard = true;
            StartDropDown();
        }
    } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        EnterKey();
    } else if (FSpacePressed) {
        // A key other than Enter pressed while Space is down cancels the pending click and is
        // itself used up, not passed to QWidget.
        FSpacePressed = false;
        RestoreBevel();
    } else {
        QWidget::keyPressEvent(Event);
    }
}

void TCuteButton::keyReleaseEvent(QKeyEvent* Event) {
    if (Event->isAutoRepeat())
        return;
    // Letting go before the delay has passed gives up the menu, and for Space makes the press a
    // click. Once the menu has been open, FSpacePressed is already false and no click follows.
    FreeTimer();
    if (Event->key() == Qt::Key_Space && FSpacePressed) {
        FSpacePressed = false;
        Click();
        RestoreBevel();
    }
}

bool TCuteButton::event(QEvent* Event) {
    if (Event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(Event)->shortcutId() == FShortcutId) {
        // The shortcut counts as handled even when the button is disabled or its parent is hidden;
        // it then has no effect.
        if (isEnabled() && parentWidget() && parentWidget()->isVisible())
            EnterKey();
        return true;
    }
    return QWidget::event(Event);
}

void TCuteButton::focusInEvent(QFocusEvent* Event) {
    if (TabFocusUp)
        SetBevelOuter(bvRaised);
    QWidget::focusInEvent(Event);
}

void TCuteButton::focusOutEvent(QFocusEvent* Event) {
    SetBevelOuter(bvNone);
    QWidget::focusOutEvent(Event);
}

// Another widget of the same window holding the mouse grab is taken as a drag, which keeps the
// button from lighting up when the pointer crosses it.
bool TCuteButton::ActiveControlDragging() const {
    const QWidget* Grabber = QWidget::mouseGrabber();
    return Grabber && Grabber != this && Grabber->window() == window();
}

void TCuteButton::FireMouseHook(const TMouseMoveEvent& Hook) {
    if (!Hook)
        return;
    // The position is read from the desktop because a leave event carries none; on leaving it can
    // lie outside the button, for example at a negative x.
    const QPoint Cursor = mapFromGlobal(QCursor::pos());
    Hook(this, GetKeyShiftState(), Cursor.x(), Cursor.y());
}

void TCuteButton::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    if (ActiveControlDragging())
        return;
    SetBevelOuter(GetKeyShiftState() & ssLeft ? bvLowered : bvRaised);
    FireMouseHook(OnMouseEnter);
}

void TCuteButton::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (!(hasFocus() && TabFocusUp))
        SetBevelOuter(bvNone);
    FireMouseHook(OnMouseLeave);
}

void TCuteButton::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(Event);
}

QColor TCuteButton::FillColor() const { return FUseDisabledColor && !isEnabled() ? FDisabledColor : FColor; }

QRect TCuteButton::BevelTextRect() const {
    // Room for the outer bevel is kept even when none is drawn, so the caption does not jump as
    // the edge comes and goes. With a bevel width of 1, a 75 by 25 button leaves 71 by 21, or 73
    // by 23 when flat.
    const int Inset = FFlat ? FBevelWidth : 2 * FBevelWidth;
    return rect().adjusted(Inset, Inset, -Inset, -Inset);
}

void TCuteButton::PaintBevels(QPainter& Canvas) {
    QRect R = rect();
    for (const TBevelCut Bevel : {FBevelOuter, FBevelInner}) {
        if (Bevel == bvRaised)
            Frame3D(Canvas, R, FBevelHighlightColor, FBevelShadowColor, FBevelWidth);
        else if (Bevel == bvLowered)
            Frame3D(Canvas, R, FBevelShadowColor, FBevelHighlightColor, FBevelWidth);
    }
}

void TCuteButton::PaintCaption(QPainter& Canvas, QRect TextRect) {
    // A margin applies only at the edge the caption is aligned to; a centred caption ignores it.
    if (FMarginX != -1) {
        if (FAlignment & Qt::AlignLeft)
            TextRect.setLeft(TextRect.left() + FMarginX);
        else if (FAlignment & Qt::AlignRight)
            TextRect.setRight(TextRect.right() - FMarginX);
    }
    if (FMarginY != -1) {
        if (FLayout == tlTop)
            TextRect.setTop(TextRect.top() + FMarginY);
        else if (FLayout == tlBottom)
            TextRect.setBottom(TextRect.bottom() - FMarginY);
    }
    // Only the left and top edges move, so left-aligned text shifts by 2 pixels, centred text by 1
    // and right-aligned text not at all.
    if (FBevelOuter == bvLowered)
        TextRect.adjust(2, 2, 0, 0);
    unsigned Format = DT_SINGLELINE;
    Format |= FAlignment & Qt::AlignLeft ? DT_LEFT : FAlignment & Qt::AlignRight ? DT_RIGHT : DT_CENTER;
    Format |= FLayout == tlTop ? 0u : FLayout == tlBottom ? DT_BOTTOM : DT_VCENTER;
    Canvas.setFont(font());
    if (!isEnabled()) {
        // A disabled caption looks engraved: a highlight-coloured copy one pixel down and right,
        // then the shadow-coloured text over it, so the copy must be drawn first.
        QRect Shadow = TextRect.translated(1, 1);
        Canvas.setPen(clBtnHighlight());
        SystemDrawText(Canvas, FCaption, Shadow, Format);
        Canvas.setPen(clBtnShadow());
    } else {
        Canvas.setPen(palette().color(QPalette::ButtonText));
    }
    SystemDrawText(Canvas, FCaption, TextRect, Format);
    if (FShowFocusRect && hasFocus())
        DrawFocusRect(Canvas, TextRect.adjusted(2, 2, -2, -2));
}

void TCuteButton::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    Canvas.fillRect(rect(), FillColor());
    PaintBevels(Canvas);
    PaintCaption(Canvas, BevelTextRect());
}

TTBXCuteButton::TTBXCuteButton(QWidget* Parent) : TCuteButton(Parent) {
    AddThemeNotification(this, [this](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            update();
    });
}

void TTBXCuteButton::enterEvent(QEnterEvent* Event) {
    // The base class's handler is bypassed, so entering leaves the bevel as it is; the hot face
    // marks the pointer instead.
    QWidget::enterEvent(Event);
    if (ActiveControlDragging() || FHot)
        return;
    FHot = true;
    update();
}

void TTBXCuteButton::leaveEvent(QEvent* Event) {
    TCuteButton::leaveEvent(Event);
    FHot = false;
    update();
}

void TTBXCuteButton::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    QRect Fill = rect();
    const bool ShowHot = FHot && isEnabled();
    if (ShowHot) {
        CurrentTheme().PaintButton(Canvas, rect(), HotItemInfo(VT_TOOLBAR, true, true));
        // The fill stays 3 pixels inside so that the edge of the theme's hot face remains visible
        // around it; the bevels would cover that edge and are left out while hot.
        Fill = rect().adjusted(3, 3, -3, -3);
    }
    Canvas.fillRect(Fill, FillColor());
    if (!ShowHot)
        PaintBevels(Canvas);
    PaintCaption(Canvas, ShowHot ? rect() : BevelTextRect());
}
