/*
 * Measures and paints the centred text cells of a status bar. The size comes from SizingText,
 * which a subclass can fix to a sample, while painting uses the text actually shown; both use the
 * same format flags.
 */
#include "base/controls/StatusPanels.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"

#include <QPainter>

#include <utility>

namespace {

constexpr int ExtraWidth = 8;
constexpr unsigned CellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

} // namespace

TSpTBXMorvaStatusLabel::TSpTBXMorvaStatusLabel(QWidget* Parent) : QLabel(Parent) {
    setAlignment(Qt::AlignCenter);
    RepaintOnThemeChange(this);
}

void TSpTBXMorvaStatusLabel::SetShowRightLine(bool Value) {
    FShowRightLine = Value;
    update();
}

QSize TSpTBXMorvaStatusLabel::sizeHint() const {
    QString Text = DecodeUtf8Caption(SizingText());
    // Measures again only if the text or the font differs from the cached one.
    if (!FMeasured || Text != FMeasuredText || font() != FMeasuredFont) {
        FMeasured = MeasureText(font(), Text, QRect(), CellFormat).size();
        FMeasuredText = std::move(Text);
        FMeasuredFont = font();
    }
    const QMargins M = contentsMargins();
    // Only the width gets the extra: without margins, a text 40 by 12 gives 48 by 12.
    return QSize(FMeasured->width() + M.left() + M.right() + 2 * margin() + ExtraWidth,
                 FMeasured->height() + M.top() + M.bottom() + 2 * margin());
}

void TSpTBXMorvaStatusLabel::paintEvent(QPaintEvent*) {
    // Set at each paint, so a new theme or enabled state needs no more than a repaint.
    if (!KeepFontColor)
        SetFontColor(*this, ThemeItemTextColor(isEnabled()));
    QPainter Canvas(this);
    Canvas.setFont(font());
    Canvas.setPen(palette().color(QPalette::WindowText));
    DrawWideText(Canvas, text(), contentsRect().adjusted(margin(), margin(), -margin(), -margin()), CellFormat);
    if (!FShowRightLine)
        return;
    TTBXItemInfo Item;
    Item.ViewType = VT_SECTION;
    Item.Enabled = true;
    const QRect Client = rect();
    // A strip two pixels wide: in a cell 60 wide it covers x 58 and 59.
    CurrentTheme().PaintSeparator(Canvas, QRect(QPoint(Client.right() - 1, Client.top()), Client.bottomRight()), Item,
                                  false, false);
}

TSpTBXMorvaStatusMacroLabel::TSpTBXMorvaStatusMacroLabel(QWidget* Parent) : TSpTBXMorvaStatusConstLabel(Parent) {
    // Without this the first paint would replace the green with the theme's colour.
    KeepFontColor = true;
    SetFontColor(*this, clGreen());
}

QString TSpTBXMorvaStatusMacroLabel::GetSizingText() const { return QStringLiteral("○"); }

TSpTBXMorvaStatusSelectionLabel::TSpTBXMorvaStatusSelectionLabel(QWidget* Parent)
    : TSpTBXMorvaStatusConstLabel(Parent) {
    KeepFontColor = true;
    SetFontColor(*this, clBlue());
}

QString TSpTBXMorvaStatusSelectionLabel::GetSizingText() const { return QStringLiteral("□"); }
