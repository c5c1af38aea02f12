/*
 * Draws labels in theme colours, measuring and placing the text itself instead of leaving that to
 * QLabel. Caption, word-wrap and font changes reach a TextChanged hook, which the self-sizing
 * label uses to refit its bounds through sizeHint. Measuring and drawing share the flags from
 * TextFormat, so the size asked for matches what is painted. The indicator label is simpler: it
 * fills itself with one of two colours and lets QLabel paint on top.
 */
#include "base/controls/ThemedLabels.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemeFonts.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

TTIndicatorLabel::TTIndicatorLabel(QWidget* Parent)
    : QLabel(Parent), FOnColor(clGreen()), FOffColor(clBtnFace()) {
    setAutoFillBackground(false); // paintEvent fills the whole label itself
}

void TTIndicatorLabel::SetOn(bool Value) {
    if (FOn == Value)
        return;
    FOn = Value;
    update();
}

void TTIndicatorLabel::SetOnColor(const QColor& Value) {
    FOnColor = Value;
    if (FOn)
        update();
}

void TTIndicatorLabel::SetOffColor(const QColor& Value) {
    FOffColor = Value;
    if (!FOn)
        update();
}

void TTIndicatorLabel::paintEvent(QPaintEvent* Event) {
    {
        // The inner block ends this painter before QLabel opens its own on the same widget; two
        // active painters on one widget are not allowed.
        QPainter Canvas(this);
        Canvas.fillRect(rect(), FOn ? FOnColor : FOffColor);
    }
    QLabel::paintEvent(Event);
}

TSpTBXMorvaLabel::TSpTBXMorvaLabel(QWidget* Parent) : QLabel(Parent) {
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AddThemeNotification(this, [this](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            FollowTheme();
    });
    SetFontColor(*this, ThemeItemTextColor(true));
}

// The notification's callback holds this label's pointer, so it is withdrawn before the label
// goes.
TSpTBXMorvaLabel::~TSpTBXMorvaLabel() { RemoveThemeNotification(this); }

void TSpTBXMorvaLabel::FollowTheme() {
    SetFontColor(*this, ThemeItemTextColor(true));
    update();
}

void TSpTBXMorvaLabel::SetCaption(const QString& Value) {
    setText(Value);
    TextChanged();
    update();
}

void TSpTBXMorvaLabel::SetShowAccelChar(bool Value) {
    FShowAccelChar = Value;
    update();
}

void TSpTBXMorvaLabel::SetWordWrap(bool Value) {
    setWordWrap(Value);
    TextChanged();
    update();
}

unsigned TSpTBXMorvaLabel::TextFormat() const {
    // In a right-to-left layout left and right change places here, so the DT_* flags describe the
    // side really seen.
    const Qt::Alignment Horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    unsigned Format = DT_EXPANDTABS | (wordWrap() ? DT_WORDBREAK : 0u);
    if (Horizontal & Qt::AlignRight)
        Format |= DT_RIGHT;
    else if (Horizontal & Qt::AlignHCenter)
        Format |= DT_CENTER;
    if (!FShowAccelChar)
        Format |= DT_NOPREFIX;
    return Format;
}

QSize TSpTBXMorvaLabel::sizeHint() const {
    // Before the label has a width, a wrapping caption is measured as one line.
    const int Width = contentsRect().width();
    // Wrapping to a width of 0 would break the caption at every chance and give a far too tall
    // hint.
    const unsigned Format = Width > 0 ? TextFormat() : TextFormat() & ~DT_WORDBREAK;
    const QRect Needed = MeasureText(font(), DecodeUtf8Caption(text()), QRect(0, 0, Width, 0), Format);
    const QMargins M = contentsMargins();
    return QSize(Needed.width() + M.left() + M.right(), Needed.height() + M.top() + M.bottom());
}

void TSpTBXMorvaLabel::paintEvent(QPaintEvent*) {
    PrepareFont();
    SetFontColor(*this, ThemeItemTextColor(true));
    QPainter Canvas(this);
    Canvas.setFont(font());
    Canvas.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ThemeItemTextColor(false));
    // Measure, then place the text block vertically as the alignment says.
    const QRect Client = contentsRect();
    const QString Caption = DecodeUtf8Caption(text());
    const QRect Needed = MeasureText(font(), Caption, Client, TextFormat());
    QRect TextRect = Client;
    if (alignment() & Qt::AlignVCenter)
        TextRect.setTop(Client.top() + (Client.height() - Needed.height()) / 2);
    else if (alignment() & Qt::AlignBottom)
        TextRect.setTop(Client.bottom() + 1 - Needed.height());
    // setTop moves only the top edge and so changes the height; the height is therefore set last.
    TextRect.setHeight(Needed.height());
    DrawWideText(Canvas, text(), TextRect, TextFormat());
}

void TSpTBXMorvaLabel::changeEvent(QEvent* Event) {
    QLabel::changeEvent(Event);
    if (Event->type() == QEvent::ThemeChange)
        FollowTheme();
    else if (Event->type() == QEvent::FontChange)
        TextChanged();
}

TSpTBXMorvaFixSizeLabel::TSpTBXMorvaFixSizeLabel(QWidget* Parent) : TSpTBXMorvaLabel(Parent) { PrepareFont(); }

void TSpTBXMorvaFixSizeLabel::PrepareFont() {
    // This test also ends a loop: setFont raises a font change, which comes back here through
    // changeEvent, TextChanged and AdjustBounds.
    if (font().pointSize() == SystemMenuFontSize())
        return;
    QFont Font = font();
    Font.setPointSize(SystemMenuFontSize());
    setFont(Font);
}

void TSpTBXMorvaFixSizeLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    AdjustBounds();
}

void TSpTBXMorvaFixSizeLabel::AdjustBounds() {
    if (!FAutoSize)
        return;
    PrepareFont();
    const QSize Needed = sizeHint();
    int Left = x();
    // Holds the right edge still: at x 100, a width of 80 shrinking to 60 moves the left edge to
    // 120, and the right edge stays at 180.
    if (TextFormat() & DT_RIGHT)
        Left += width() - Needed.width();
    setGeometry(Left, y(), Needed.width(), Needed.height());
}
