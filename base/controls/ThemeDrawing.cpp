/*
 * Turns a request for a cell, frame or caption into calls on the current theme's painters. A cell
 * function lays down the background first, then its text goes through CellText to
 * DrawThemeCellText or DrawThemeCellTextW, which choose the alignment, and on to the caption
 * functions, which set the pen and draw. The 8-bit route ends in the theme's PaintCaption, the
 * wide route in DrawWideText after a change of face. The theme is asked anew on each call, so a
 * repaint is enough to follow a theme change.
 */
#include "base/controls/ThemeDrawing.h"

#include "base/system/StringHelpers.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeFonts.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <charconv>

namespace {

// Themes whose highlighted texts use desktop colours. SelectedCell and SetCaptionTextColor both
// test this list, which keeps the highlight and the text on it a matching pair.
constexpr const char* ClassicThemes[] = {"Default", "Stripes", "Roma", "Zezio"};

} // namespace

QColor GetThemeToolbarColor() { return CurrentTheme().GetViewColor(VT_SECTION); }

void FillThemeItemInfo(bool Enabled, bool Pushed, bool Hot, TTBXItemInfo& Info, bool Selected) {
    Info = TTBXItemInfo{};
    Info.ViewType = VT_TOOLBAR | VT_TRANSPARENT;
    Info.ItemOptions = IO_DEFAULT;
    Info.Enabled = Enabled;
    // PaintButton tests Pushed before anything else, so a press with the mouse moved off the item
    // must not reach it as pushed.
    Info.Pushed = Pushed && Hot;
    Info.HoverKind = Hot ? HK_MOUSEHOVER : HK_NONE;
    Info.Selected = Selected;
}

TTBXItemInfo HotItemInfo(int ViewType, bool Enabled, bool Selected) {
    TTBXItemInfo Item;
    Item.ViewType = ViewType;
    Item.ItemOptions = IO_DEFAULT;
    Item.Enabled = Enabled;
    Item.HoverKind = HK_MOUSEHOVER;
    Item.Selected = Selected;
    return Item;
}

void DrawThemeEditFrame(QPainter& Canvas, QRect Rect, bool Enabled, bool Hot, bool ExcludeInterior) {
    Canvas.save(); // the clip region comes back whatever the painter does
    if (ExcludeInterior) {
        const int Inset = Hot ? 1 : 2;
        const QRegion Outside = QRegion(Rect).subtracted(QRegion(Rect.adjusted(Inset, Inset, -Inset, -Inset)));
        Canvas.setClipRegion(Outside, Canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    TTBXItemInfo Item;
    FillThemeItemInfo(Enabled, false, Hot, Item, false);
    CurrentTheme().PaintEditFrame(Canvas, Rect, Item, TTBXEditInfo{});
    Canvas.restore();
}

void DrawThemeComboFrame(QPainter& Canvas, QRect Rect, bool Enabled, bool Hot, bool Pushed, int ButtonWidth) {
    const TTBXTheme& Theme = CurrentTheme();
    TTBXItemInfo Item;
    FillThemeItemInfo(Enabled, Pushed, Hot, Item, false);
    Item.ViewType = 0;
    TTBXEditInfo Edit;
    if (ButtonWidth > 0) {
        Edit.RightBtnWidth = ButtonWidth;
        Edit.RightBtnInfo.ButtonType = EBT_DROPDOWN;
        // One state is chosen, disabled before pressed before hot. Unlike Item.Pushed, the pressed
        // state does not need Hot, so a box with its list open shows a pressed button after the
        // mouse has left.
        Edit.RightBtnInfo.ButtonState = !Enabled ? EBDS_DISABLED : Pushed ? EBDS_PRESSED : Hot ? EBDS_HOT : EBDS_NORMAL;
    }
    // The interior is filled before the frame is drawn, because the frame's button lies partly
    // over it and would be covered by a later fill.
    const QRect Inner = Rect.adjusted(2, 2, -2, -2);
    if (Theme.GetBooleanMetrics(TMB_EDITINTERIORFROMBACKGROUND))
        Theme.PaintBackgnd(Canvas, Inner, Inner, Inner, Theme.GetViewColor(VT_TOOLBAR), false, VT_TOOLBAR);
    else
        Theme.PaintDock(Canvas, Inner, Inner, 1);
    Theme.PaintEditFrame(Canvas, Rect, Item, Edit);
}

void FillThemeFixedCellBackground(QPainter& Canvas, QRect Rect) {
    const QColor Color = GetThemeToolbarColor();
    Canvas.fillRect(Rect, Color);
    // The colour is passed explicitly: for VT_TOOLBAR the painter would otherwise fall back on the
    // dock colour instead of the section colour.
    CurrentTheme().PaintBackgnd(Canvas, Rect, Rect, Rect, Color, false, VT_TOOLBAR);
}

bool IsCellNumber(std::string_view Text) {
    const auto Blank = [](char C) { return C == ' ' || C == '\t'; };
    while (!Text.empty() && Blank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && Blank(Text.back()))
        Text.remove_suffix(1);
    // One sign is dropped here because from_chars accepts no leading plus. The outer blanks are
    // gone by now, so " +1.5 " is read as "1.5", while "+ 1" fails on the blank after the sign.
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-'))
        Text.remove_prefix(1);
    // Only digits or the separator may start the number: no "inf" or "nan", no second sign.
    if (Text.empty() || !((Text.front() >= '0' && Text.front() <= '9') || Text.front() == '.'))
        return false;
    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    // The whole text must be consumed: "1,000" stops at the comma and is no number. A value too
    // large for a double, such as "1e999", still reads as one.
    return (Error == std::errc() || Error == std::errc::result_out_of_range) && End == Text.data() + Text.size();
}

namespace {

// Numbers sit right-aligned 2 pixels from the right edge; other texts 2 pixels from the left.
void CellTextLayout(QRect& Rect, unsigned& Format, bool Number, bool NoRightAlign, int Top) {
    if (Number && !NoRightAlign) {
        Rect.adjust(2, Top, -2, 0);
        Format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    } else {
        Rect.adjust(2, Top, 0, 0);
        Format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    }
}

// This overload pair lets the templates below serve both text types: the type of Text selects the
// 8-bit or the wide drawing.
void CellText(QPainter& Canvas, QRect Rect, std::string_view Text, bool Highlighted, bool NoRightAlign) {
    DrawThemeCellText(Canvas, Rect, Text, Highlighted, NoRightAlign);
}
void CellText(QPainter& Canvas, QRect Rect, const QString& Text, bool Highlighted, bool NoRightAlign) {
    DrawThemeCellTextW(Canvas, Rect, Text, Highlighted, NoRightAlign);
}

template <class T> void SelectedCell(QPainter& Canvas, QRect Rect, const T& Text, bool NoRightAlign) {
    if (IsTextInArray2(CurrentTheme().Name(), ClassicThemes)) {
        // The classic themes write a selection in the desktop's highlighted-text colour: on the
        // desktop's highlight, never on their own pale hot face.
        Canvas.fillRect(Rect, clHighlight());
    } else {
        TTBXItemInfo Item;
        // PaintMenuItem draws nothing for an item that is neither hot nor selected, so the record
        // must say hot.
        FillThemeItemInfo(true, false, true, Item, false);
        CurrentTheme().PaintMenuItem(Canvas, Rect, Item);
    }
    CellText(Canvas, Rect, Text, true, NoRightAlign);
}

template <class T> void FixedCell(QPainter& Canvas, QRect Rect, const T& Text, int Indent) {
    FillThemeFixedCellBackground(Canvas, Rect);
    // Indent moves only the left edge. With Indent 4 a left-aligned text starts 6 pixels in, while
    // a number still ends 2 pixels from the right edge.
    CellText(Canvas, QRect(QPoint(Rect.left() + Indent, Rect.top()), Rect.bottomRight()), Text, false, false);
}

// The caption text colour, set as the painter's pen; returns the format with prefixes off.
unsigned SetCaptionTextColor(QPainter& Canvas, unsigned Format, bool Highlighted) {
    const TTBXTheme& Theme = CurrentTheme();
    if (Highlighted && IsTextInArray2(Theme.Name(), ClassicThemes)) {
        Canvas.setPen(clCaptionText());
    } else {
        TTBXItemInfo Item;
        // A zeroed record counts as disabled and would give the disabled text colour.
        Item.Enabled = true;
        Item.HoverKind = Highlighted ? HK_MOUSEHOVER : HK_NONE;
        Canvas.setPen(Theme.GetItemTextColor(Item));
    }
    return Format | DT_NOPREFIX;
}

} // namespace

void DrawThemeSelectedCell(QPainter& Canvas, QRect Rect, std::string_view Text, bool NoRightAlign) {
    SelectedCell(Canvas, Rect, Text, NoRightAlign);
}
void DrawThemeSelectedCellW(QPainter& Canvas, QRect Rect, const QString& Text, bool NoRightAlign) {
    SelectedCell(Canvas, Rect, Text, NoRightAlign);
}
void DrawThemeFixedCell(QPainter& Canvas, QRect Rect, std::string_view Text, int Indent) {
    FixedCell(Canvas, Rect, Text, Indent);
}
void DrawThemeFixedCellW(QPainter& Canvas, QRect Rect, const QString& Text, int Indent) {
    FixedCell(Canvas, Rect, Text, Indent);
}

void DrawThemeCellText(QPainter& Canvas, QRect Rect, std::string_view Text, bool Highlighted, bool NoRightAlign) {
    unsigned Format = 0;
    CellTextLayout(Rect, Format, IsCellNumber(Text), NoRightAlign, 2);
    DrawThemeCaptionText(Canvas, Rect, Text, Format, Highlighted);
}

void DrawThemeCellTextW(QPainter& Canvas, QRect Rect, const QString& Text, bool Highlighted, bool NoRightAlign) {
    unsigned Format = 0;
    CellTextLayout(Rect, Format, IsCellNumber(WideToLocaleSJIS(Text)), NoRightAlign, 0);
    DrawThemeCaptionTextW(Canvas, Rect, Text, Format, Highlighted);
}

void DrawThemeCaptionText(QPainter& Canvas, QRect Rect, std::string_view Text, unsigned Format, bool Highlighted) {
    // Must come before PaintCaption, which ignores the item record and writes with the painter's
    // pen.
    Format = SetCaptionTextColor(Canvas, Format, Highlighted);
    TTBXItemInfo Item;
    Item.ViewType = VT_MENUBAR;
    Item.ItemOptions = IO_DEFAULT;
    Item.Enabled = true;
    Item.Selected = Highlighted;
    CurrentTheme().PaintCaption(Canvas, Rect, Item, LocaleSJISToWide(Text), Format);
}

void DrawThemeCaptionTextW(QPainter& Canvas, QRect Rect, const QString& Text, unsigned Format, bool Highlighted) {
    Format = SetCaptionTextColor(Canvas, Format, Highlighted);
    SetTahomaFont(Canvas);
    DrawWideText(Canvas, Text, Rect, Format);
}

QString DecodeUtf8Caption(const QString& Text) {
    if (!Text.startsWith(QLatin1String("utf8=")))
        return Text;
    const std::string Bytes = WideToLocaleSJIS(Text.mid(5));
    return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

int DrawWideText(QPainter& Canvas, const QString& Text, QRect Rect, unsigned Format) {
    // Background mode and brush are put back by hand at the end; pen and font are used as the
    // caller set them.
    const Qt::BGMode Mode = Canvas.backgroundMode();
    const QBrush Brush = Canvas.brush();
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.setBrush(Qt::NoBrush);
    const int Height = SystemDrawText(Canvas, DecodeUtf8Caption(Text), Rect, Format);
    Canvas.setBackgroundMode(Mode);
    Canvas.setBrush(Brush);
    return Height;
}

QColor ThemeItemTextColor(bool Enabled, bool Hot) {
    TTBXItemInfo Item;
    Item.Enabled = Enabled;
    Item.HoverKind = Hot ? HK_MOUSEHOVER : HK_NONE;
    return CurrentTheme().GetItemTextColor(Item);
}

void SetFontColor(QWidget& Widget, const QColor& Color) {
    // Setting a palette makes Qt send a change event and repaint, which an unchanged colour should
    // not cost.
    if (Widget.palette().color(QPalette::WindowText) == Color)
        return;
    QPalette Palette = Widget.palette();
    Palette.setColor(QPalette::WindowText, Color);
    Widget.setPalette(Palette);
}
