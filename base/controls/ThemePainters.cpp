// The painters of a theme: flat faces and one-pixel frames in the theme's colours.
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

bool IsHot(const TTBXItemInfo& Item) { return Item.HoverKind == HK_MOUSEHOVER; }

void FrameRect(QPainter& Canvas, const QRect& Rect, const QColor& Color) {
    QRect Inner = Rect;
    Frame3D(Canvas, Inner, Color, Color, 1);
}

// A small down-pointing triangle centred in Rect.
void DrawDropDownArrow(QPainter& Canvas, const QRect& Rect, const QColor& Color) {
    const QPoint C = Rect.center();
    // For a centre at (10, 10) the corners are (7, 9), (13, 9) and (10, 12).
    const QPolygon Arrow({QPoint(C.x() - 3, C.y() - 1), QPoint(C.x() + 3, C.y() - 1), QPoint(C.x(), C.y() + 2)});
    Canvas.save();
    Canvas.setPen(Color);
    Canvas.setBrush(Color);
    Canvas.drawPolygon(Arrow);
    Canvas.restore();
}

} // namespace

QColor TTBXTheme::GetViewColor(int ViewType) const {
    // The type must be exactly VT_SECTION; with VT_TRANSPARENT added it gets the dock colour like
    // any other type.
    return QColor::fromRgb(ViewType == VT_SECTION ? F->Toolbar : F->Dock);
}

// Disabled wins over hot and selected. The pushed flag has no influence on the text colour.
QColor TTBXTheme::GetItemTextColor(const TTBXItemInfo& Item) const {
    if (!Item.Enabled)
        return QColor::fromRgb(F->DisabledText);
    return QColor::fromRgb(IsHot(Item) || Item.Selected ? F->HotText : F->Text);
}

bool TTBXTheme::GetBooleanMetrics(int Index) const {
    return Index == TMB_EDITINTERIORFROMBACKGROUND && F->EditInteriorFromBackground;
}

int TTBXTheme::GetIntegerMetrics(int Index) const { return Index == TMI_DROPDOWN_ARROWWIDTH ? 13 : 0; }

QPalette TTBXTheme::Palette(QPalette Base) const {
    const QColor Face = QColor::fromRgb(F->Toolbar), Text = QColor::fromRgb(F->Text);
    for (QPalette::ColorRole Role : {QPalette::Window, QPalette::Button})
        Base.setColor(Role, Face);
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        Base.setColor(Role, Text);
    Base.setColor(QPalette::Base, QColor::fromRgb(F->Window));
    // Setting a role without a group also sets its disabled colour, so the disabled texts must
    // come last.
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        Base.setColor(QPalette::Disabled, Role, QColor::fromRgb(F->DisabledText));
    return Base;
}

void TTBXTheme::PaintBackgnd(QPainter& Canvas, const QRect&, const QRect& PaintRect, const QRect& ClipRect,
                             const QColor& Color, bool Transparent, int ViewType) const {
    // Only the part of PaintRect inside ClipRect is filled. A flat colour needs no origin, so
    // DockRect plays no part.
    if (!Transparent)
        Canvas.fillRect(PaintRect & ClipRect, Color.isValid() ? Color : GetViewColor(ViewType));
}

void TTBXTheme::PaintButton(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item) const {
    QRgb Face;
    // The order decides when several flags are set: a checked button under the mouse shows the hot
    // face, and while pressed the pushed one. With none set, neither face nor frame is drawn.
    if (Item.Pushed)
        Face = F->PushedFace;
    else if (IsHot(Item))
        Face = F->HotFace;
    else if (Item.Selected)
        Face = F->SelectedFace;
    else
        return;
    Canvas.fillRect(Rect, QColor::fromRgb(Face));
    FrameRect(Canvas, Rect, QColor::fromRgb(Item.Enabled ? F->HotFrame : F->DisabledText));
}

void TTBXTheme::PaintCaption(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo&, const QString& Caption,
                             unsigned Format) const {
    // The item is ignored: font and text colour are the painter's, so callers set the pen first.
    QRect TextRect = Rect;
    SystemDrawText(Canvas, Caption, TextRect, Format);
}

void TTBXTheme::PaintEditFrame(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item,
                               const TTBXEditInfo& Edit) const {
    const QColor Frame = QColor::fromRgb(!Item.Enabled ? F->DisabledText : IsHot(Item) ? F->HotFrame : F->EditFrame);
    FrameRect(Canvas, Rect, Frame);
    if (Edit.RightBtnWidth <= 0)
        return;
    // QRect::right() is the last column inside, so the button stays within the frame: a 100 by 20
    // Rect at the origin and a button width of 16 give columns 83 to 98 and rows 1 to 18.
    const QRect Button(Rect.right() - Edit.RightBtnWidth, Rect.top() + 1, Edit.RightBtnWidth, Rect.height() - 2);
    TTBXItemInfo Face;
    Face.Enabled = !(Edit.RightBtnInfo.ButtonState & EBDS_DISABLED);
    Face.Pushed = (Edit.RightBtnInfo.ButtonState & EBDS_PRESSED) != 0;
    // A pressed button also counts as hot. The face does not need this, as Pushed is tested first,
    // but GetItemTextColor ignores Pushed and would give the arrow the plain text colour.
    Face.HoverKind = (Edit.RightBtnInfo.ButtonState & (EBDS_HOT | EBDS_PRESSED)) ? HK_MOUSEHOVER : HK_NONE;
    PaintButton(Canvas, Button, Face);
    if (Edit.RightBtnInfo.ButtonType == EBT_DROPDOWN)
        DrawDropDownArrow(Canvas, Button, GetItemTextColor(Face));
}

void TTBXTheme::PaintDock(QPainter& Canvas, const QRect& ClientRect, const QRect&, int) const {
    Canvas.fillRect(ClientRect, QColor::fromRgb(F->Dock));
}

void TTBXTheme::PaintMenuItem(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item) const {
    if (IsHot(Item) || Item.Selected)
        PaintButton(Canvas, Rect, Item);
}

void TTBXTheme::PaintStatusBar(QPainter& Canvas, const QRect& Rect, int Part) const {
    const QColor Line = QColor::fromRgb(F->Separator);
    switch (Part) {
    case SBP_BODY:
        Canvas.fillRect(Rect, QColor::fromRgb(F->StatusBar));
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), Rect.width(), 1), Line);
        break;
    case SBP_PANE: // panes are divided by a line at their right
        Canvas.fillRect(QRect(Rect.right(), Rect.top() + 2, 1, Rect.height() - 4), Line);
        break;
    case SBP_GRIPPER: // three rows of dots stepping down to the bottom-right corner
        for (int Row = 0; Row < 3; ++Row)
            for (int Col = 2 - Row; Col < 3; ++Col) {
                // Row 0 has one dot, row 1 two and row 2 three. With the bottom-right corner at
                // (99, 19) the last dot is at (96, 16) and the one above it at (96, 12).
                const QPoint Dot(Rect.right() - 3 - 4 * (2 - Col), Rect.bottom() - 3 - 4 * (2 - Row));
                Canvas.fillRect(QRect(Dot, QSize(2, 2)), Line);
                // The white square is drawn second, one pixel up and left, and covers the dark
                // one's top-left pixel; the three dark pixels left look like a shadow.
                Canvas.fillRect(QRect(Dot - QPoint(1, 1), QSize(2, 2)), QColor(Qt::white));
            }
        break;
    default: // the last pane ends at the bar's edge and has no divider
        break;
    }
}

void TTBXTheme::PaintSeparator(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo&, bool Horizontal,
                               bool LineSeparator) const {
    const QColor Dark = QColor::fromRgb(F->Separator), Light = QColor::fromRgb(F->Toolbar).lighter(115);
    const int Inset = LineSeparator ? 0 : 2;
    if (Horizontal) {
        // Centres the two-pixel line pair: a Rect of height 10 with top 0 puts the dark line at 4
        // and the light one at 5.
        const int Y = Rect.top() + (Rect.height() - 2) / 2;
        Canvas.fillRect(QRect(Rect.left() + Inset, Y, Rect.width() - 2 * Inset, 1), Dark);
        Canvas.fillRect(QRect(Rect.left() + Inset, Y + 1, Rect.width() - 2 * Inset, 1), Light);
    } else {
        const int X = Rect.left() + (Rect.width() - 2) / 2;
        Canvas.fillRect(QRect(X, Rect.top() + Inset, 1, Rect.height() - 2 * Inset), Dark);
        Canvas.fillRect(QRect(X + 1, Rect.top() + Inset, 1, Rect.height() - 2 * Inset), Light);
    }
}

void TTBXTheme::PaintImage(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item, const QPixmap& Image) const {
    if (Image.isNull())
        return;
    Canvas.save();
    if (!Item.Enabled)
        Canvas.setOpacity(0.4);
    // The image goes to the top-left corner at its own size; Rect neither centres nor scales it.
    Canvas.drawPixmap(Rect.topLeft(), Image);
    Canvas.restore();
}
