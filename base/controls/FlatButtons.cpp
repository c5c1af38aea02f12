/*
 * Paints a push button whose face depends on one flag, FHot: the mouse entering sets it, leaving
 * resets it to KeepHot, and both ask for a repaint. A repaint runs PaintStage, DrawGlyphAndCaption
 * and PaintStage again, so the second pass lies over the glyph and caption. PaintStage therefore
 * draws caption and icon itself where it covers the area: while hot, and on the flat fill used
 * without visual styles.
 */
#include "base/controls/FlatButtons.h"

#include "base/system/SystemLocale.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemeFonts.h"

#include <QMenu>
#include <QPainter>

namespace {

constexpr unsigned CaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

} // namespace

TSpTBXMorvaButton::TSpTBXMorvaButton(QWidget* Parent) : QPushButton(Parent) {
    setAttribute(Qt::WA_Hover);
    RepaintOnThemeChange(this);
    TSpTBXMorvaButton::InitImeMode();
}

void TSpTBXMorvaButton::InitImeMode() {
    if (IsFarEastLocale())
        setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TSpTBXMorvaButton::SetDefaultButton(bool Value) {
    // Kept beside QPushButton's own default state, so a direct setDefault() call would leave
    // DefaultButton() out of step.
    FDefaultButton = Value;
    setDefault(Value);
}

void TSpTBXMorvaButton::enterEvent(QEnterEvent* Event) {
    QPushButton::enterEvent(Event);
    FHot = true;
    update();
}

void TSpTBXMorvaButton::leaveEvent(QEvent* Event) {
    QPushButton::leaveEvent(Event);
    // KeepHot holds the button hot only after the mouse has entered once, and switching it off
    // takes effect at the next leave.
    FHot = KeepHot;
    update();
}

void TSpTBXMorvaButton::PaintStage(QPainter& Canvas, const QRect& Rect) {
    const TTBXTheme& Theme = CurrentTheme();
    SetFontColor(*this, ThemeItemTextColor(isEnabled(), FHot));
    QFont Font = font();
    Font.setPointSize(SystemMenuFontSize());
    Canvas.setFont(Font);
    Canvas.setPen(palette().color(QPalette::WindowText));
    if (!UsingVisualStyles() && !OnThreeD) {
        Canvas.fillRect(Rect, GetThemeToolbarColor());
        Canvas.setPen(ThemeItemTextColor(isEnabled()));
        DrawWideText(Canvas, text(), Rect, CaptionFormat);
        // Put back for the hot caption below, which would otherwise get the flat caption's pen.
        Canvas.setPen(palette().color(QPalette::WindowText));
    }
    if (FHot) {
        TTBXItemInfo Item;
        FillThemeItemInfo(isEnabled(), isDown(), true, Item, false);
        Theme.PaintButton(Canvas, Rect, Item);
    } else if (OnThreeD) {
        // At rest a raised button keeps a frame, so that it reads as a button and not as a label.
        const QColor Frame = QColor::fromRgb(isEnabled() ? Theme.Colors().EditFrame : Theme.Colors().DisabledText);
        QRect Edge = Rect;
        Frame3D(Canvas, Edge, Frame, Frame, 1);
    }
    if (isChecked())
        DrawFocusRect(Canvas, Rect.adjusted(3, 3, -3, -3));
    const bool HasImage = !icon().isNull();
    if (FHot) {
        QRect CaptionRect = Rect;
        // The caption is centred in what the icon leaves; with a menu and no icon it gives up the
        // arrow's width at the right instead.
        if (HasImage)
            CaptionRect.setLeft(CaptionRect.left() + iconSize().width());
        else if (menu())
            CaptionRect.setRight(CaptionRect.right() - (Theme.GetIntegerMetrics(TMI_DROPDOWN_ARROWWIDTH) + 1));
        DrawWideText(Canvas, text(), CaptionRect, CaptionFormat);
    }
    if (HasImage && (FHot || (!UsingVisualStyles() && !OnThreeD))) {
        TTBXItemInfo Item;
        FillThemeItemInfo(isEnabled(), false, FHot, Item, true);
        const QSize Size = iconSize();
        const QRect Client = rect();
        // QRect::bottom() is top + height - 1, hence the + 1: a height of 25 and a 16 pixel icon
        // give a top of (0 + 24 + 1 - 16) / 2 = 4.
        const QRect ImageRect(QPoint(Client.left(), (Client.top() + Client.bottom() + 1 - Size.height()) / 2), Size);
        Theme.PaintImage(Canvas, ImageRect, Item, icon().pixmap(Size, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    }
}

void TSpTBXMorvaButton::DrawGlyphAndCaption(QPainter& Canvas) {
    QRect CaptionRect = rect();
    if (!icon().isNull()) {
        const QSize Size = iconSize();
        Canvas.drawPixmap(QPoint(2, (height() - Size.height()) / 2),
                          icon().pixmap(Size, isEnabled() ? QIcon::Normal : QIcon::Disabled));
        CaptionRect.setLeft(Size.width() + 2);
    }
    DrawWideText(Canvas, text(), CaptionRect, CaptionFormat);
}

void TSpTBXMorvaButton::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    PaintStage(Canvas, rect());
    DrawGlyphAndCaption(Canvas);
    PaintStage(Canvas, rect());
}
