/*
 * Gives single-line edits and memos a 2-pixel themed ring painted over their normal face. Pointer
 * and focus events change the hot flag or just request a repaint, and the paint step then combines
 * that flag with the current focus to choose the lit or the plain ring. A theme change also ends
 * in a repaint, so no colours are kept here.
 */
#include "base/controls/ThemedEdits.h"

#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QPainter>

namespace {
// Redraws on the theme's change to its new colours.
void FollowThemeChange(QWidget* Control) {
    AddThemeNotification(Control, [Control](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            Control->update();
    });
}
} // namespace

void PaintThemedEditRing(QWidget& Control, bool Lit) {
    QPainter Canvas(&Control);
    const QRect R = Control.rect();
    // Only the ring may be painted, since the control has already drawn its text: a 100 x 20 edit
    // keeps its inner 96 x 16 untouched.
    Canvas.setClipRegion(QRegion(R).subtracted(QRegion(R.adjusted(2, 2, -2, -2))));
    Canvas.fillRect(R, Control.parentWidget() ? Control.parentWidget()->palette().color(QPalette::Window)
                                              : Control.palette().color(QPalette::Window));
    if (Control.isEnabled() && Lit)
        DrawThemeEditFrame(Canvas, R, true, true, false);
    else
        DrawThemeComboFrame(Canvas, R, Control.isEnabled(), false, false, 0);
}

QString StripAcceleratorSuffix(const QString& Text) {
    // Stopping one short of the end keeps i + 1 in range, and an empty text skips the loop.
    // "File(&F)..." gives "File": whatever follows the suffix goes too.
    for (qsizetype i = 0; i + 1 < Text.size(); ++i)
        if (Text[i] == u'(' && Text[i + 1] == u'&')
            return Text.left(i);
    return Text;
}

TTBXMorvaEdit::TTBXMorvaEdit(QWidget* Parent) : QLineEdit(Parent) {
    setFrame(false);
    // Keeps the text clear of the 2-pixel ring.
    setTextMargins(3, 2, 3, 2);
    FollowThemeChange(this);
}

void TTBXMorvaEdit::SetHot(bool Value) {
    FHot = Value && isEnabled();
    update();
}

void TTBXMorvaEdit::paintEvent(QPaintEvent* Event) {
    QLineEdit::paintEvent(Event);
    PaintThemedEditRing(*this, FHot || hasFocus());
}

void TTBXMorvaEdit::enterEvent(QEnterEvent* Event) {
    QLineEdit::enterEvent(Event);
    if (isEnabled() && !FHot)
        SetHot(true);
}

void TTBXMorvaEdit::leaveEvent(QEvent* Event) {
    QLineEdit::leaveEvent(Event);
    // While the edit holds the mouse, as when a selection is dragged outside it, it stays lit.
    if (QWidget::mouseGrabber() != this)
        SetHot(false);
}

void TTBXMorvaEdit::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
    if (isEnabled() && !FHot)
        SetHot(true);
}

void TTBXMorvaEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    SetHot(false);
}

TTBXMorvaMemo::TTBXMorvaMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    setFrameStyle(QFrame::NoFrame);
    setViewportMargins(2, 2, 2, 2);
    FollowThemeChange(this);
}

// The scroll area paints its own face outside the viewport; the ring goes over it.
bool TTBXMorvaMemo::event(QEvent* Event) {
    // The base class paints first, otherwise its frame would cover the ring.
    const bool Result = QPlainTextEdit::event(Event);
    if (Event->type() == QEvent::Paint)
        PaintThemedEditRing(*this, FHot || hasFocus());
    return Result;
}

void TTBXMorvaMemo::enterEvent(QEnterEvent* Event) {
    QPlainTextEdit::enterEvent(Event);
    if (!FHot) {
        FHot = true;
        update();
    }
}

void TTBXMorvaMemo::leaveEvent(QEvent* Event) {
    QPlainTextEdit::leaveEvent(Event);
    if (FHot) {
        FHot = false;
        update();
    }
}

void TTBXMorvaMemo::focusInEvent(QFocusEvent* Event) {
    QPlainTextEdit::focusInEvent(Event);
    update();
}

void TTBXMorvaMemo::focusOutEvent(QFocusEvent* Event) {
    QPlainTextEdit::focusOutEvent(Event);
    update();
}
