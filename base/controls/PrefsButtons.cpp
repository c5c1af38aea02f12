/*
 * Paints and measures the check boxes and radio buttons of the button templates through one code
 * path, with the Radio flag choosing the style elements. PaintPrefsButtonFrame draws everything
 * but the caption, then leaves font and pen set on the painter and returns the rectangle in which
 * the caller draws the text. The size hint measures the same decoded text with the same format and
 * indent, so the reserved width matches what is painted.
 */
#include "base/controls/PrefsButtons.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

struct TButtonElements {
    QStyle::PrimitiveElement Indicator;
    QStyle::SubElement IndicatorRect, ContentsRect;
    QStyle::ContentsType Contents;
};
constexpr TButtonElements CheckBoxElements{QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator,
                                           QStyle::SE_CheckBoxContents, QStyle::CT_CheckBox};
constexpr TButtonElements RadioElements{QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
                                        QStyle::SE_RadioButtonContents, QStyle::CT_RadioButton};

QStyleOptionButton ThemedOption(const QAbstractButton& Button) {
    QStyleOptionButton Option;
    Option.initFrom(&Button);
    Option.palette = CurrentTheme().Palette(Option.palette);
    // initFrom knows nothing of checked or pressed, so both flags are added by hand.
    Option.state |= Button.isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (Button.isDown())
        Option.state |= QStyle::State_Sunken;
    return Option;
}

} // namespace

QRect PaintPrefsButtonFrame(QAbstractButton& Button, QPainter& Canvas, const QColor& Color, bool Radio, int Indent) {
    const TButtonElements& E = Radio ? RadioElements : CheckBoxElements;
    if (!UsingVisualStyles() && Color.isValid())
        Canvas.fillRect(Button.rect(), Color);
    QStyleOptionButton Option = ThemedOption(Button);
    QStyle* Style = Button.style();
    Option.rect = Style->subElementRect(E.IndicatorRect, &Option, &Button);
    Style->drawPrimitive(E.Indicator, &Option, &Canvas, &Button);
    // The contents rectangle is derived from Option.rect, so the full button area has to be
    // restored after the indicator narrowed it.
    Option.rect = Button.rect();
    QRect Caption = Style->subElementRect(E.ContentsRect, &Option, &Button);
    Caption.setLeft(Caption.left() + Indent);
    if (Button.hasFocus()) {
        QStyleOptionFocusRect Focus;
        Focus.initFrom(&Button);
        // The focus frame hugs the vertically centred text with one pixel to spare on each side: a
        // caption area 20 high and text 14 high give an offset of 3 - 1 = 2 and a frame 16 high.
        const QRect Needed = MeasureText(Button.font(), DecodeUtf8Caption(Button.text()), Caption, PrefsCaptionFormat);
        Focus.rect = QRect(Caption.left() - 1, Caption.top() + (Caption.height() - Needed.height()) / 2 - 1,
                           Needed.width() + 2, Needed.height() + 2);
        Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, &Canvas, &Button);
    }
    Canvas.setFont(Button.font());
    Canvas.setPen(ThemeItemTextColor(Button.isEnabled()));
    return Caption;
}

QSize PrefsButtonSizeHint(const QAbstractButton& Button, bool Radio, int Indent) {
    QStyleOptionButton Option = ThemedOption(Button);
    const QRect Needed = MeasureText(Button.font(), DecodeUtf8Caption(Button.text()), QRect(), PrefsCaptionFormat);
    // The indent counts as text width because painting moves the caption's left edge by it.
    const QSize Contents(Needed.width() + Indent, Needed.height());
    return Button.style()->sizeFromContents(Radio ? RadioElements.Contents : CheckBoxElements.Contents, &Option,
                                            Contents, &Button);
}

void DrawThemedPrefsCaption(QPainter& Canvas, const QRect& Rect, const QString& Text, unsigned Format) {
    TTBXItemInfo Item;
    Item.Enabled = true;
    CurrentTheme().PaintCaption(Canvas, Rect, Item, Text, Format);
}
