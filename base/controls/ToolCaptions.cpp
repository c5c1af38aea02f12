/*
 * Paints caption strips in layers: status-bar background, caption, a second status-bar pass and a
 * bottom edge. Subclasses replace only the caption step or the text format, while paintEvent keeps
 * the order of the layers. The format flags set during construction serve both the size hint and
 * the drawing.
 */
#include "base/controls/ToolCaptions.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"

#include <QPainter>

#include <algorithm>

TTBXMorvaToolCaption::TTBXMorvaToolCaption(QWidget* Parent) : QWidget(Parent) {
    RepaintOnThemeChange(this);
    // A virtual call in a constructor does not reach a subclass, so a subclass with its own format
    // has to call its version again from its own constructor.
    TTBXMorvaToolCaption::InitTextFormat();
}

void TTBXMorvaToolCaption::InitTextFormat() { FTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE; }

void TTBXMorvaToolCaption::SetCaption(const QString& Value) {
    FCaption = Value;
    update();
}

QSize TTBXMorvaToolCaption::sizeHint() const {
    const QRect Needed = MeasureText(font(), FCaption, QRect(), FTextFormat);
    // Leaves 8 pixels across and 2 down around the text: a caption of 50 x 13 asks for 58 x 15.
    return QSize(Needed.width() + 8, Needed.height() + 2);
}

void TTBXMorvaToolCaption::PrepareCaptionFont(QPainter& Canvas) const {
    Canvas.setFont(font());
    Canvas.setPen(ThemeItemTextColor(isEnabled()));
}

void TTBXMorvaToolCaption::DrawCaption(QPainter& Canvas) {
    PrepareCaptionFont(Canvas);
    TTBXItemInfo Item;
    Item.Enabled = isEnabled();
    CurrentTheme().PaintCaption(Canvas, rect(), Item, FCaption, FTextFormat);
}

void TTBXMorvaToolCaption::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const TTBXTheme& Theme = CurrentTheme();
    // Has to come before the caption, which it would otherwise paint over.
    Theme.PaintStatusBar(Canvas, rect(), SBP_BODY); // the strip's own background
    DrawCaption(Canvas);
    Theme.PaintStatusBar(Canvas, rect(), SBP_LASTPANE);
    DrawEdge(Canvas, rect(), TEdgeKind::RaisedInner, BF_BOTTOM);
}

void TSpTBXMorvaToolCaption::DrawCaption(QPainter& Canvas) {
    PrepareCaptionFont(Canvas);
    DrawWideText(Canvas, Caption(), rect(), FTextFormat);
}

TSpTBXMorvaToolLeftCaption::TSpTBXMorvaToolLeftCaption(QWidget* Parent) : TSpTBXMorvaToolCaption(Parent) {
    TSpTBXMorvaToolLeftCaption::InitTextFormat();
}

void TSpTBXMorvaToolLeftCaption::InitTextFormat() {
    // Without DT_CENTER the text starts at the left, as DT_LEFT is 0 and needs no flag.
    FTextFormat = DT_VCENTER | DT_SINGLELINE;
    QFont Bold = font();
    Bold.setBold(true);
    setFont(Bold);
}

TSpTBXMorvaToolCaptionOnPanel::TSpTBXMorvaToolCaptionOnPanel(QWidget* Parent) : TSpTBXMorvaToolCaption(Parent) {}

// 14 pixels, or more for a font whose line (with a pixel above and below) needs it, so that no glyph
// runs into the bottom edge.
int TSpTBXMorvaToolCaptionOnPanel::StripHeight() const { return std::max(14, fontMetrics().height() + 2); }
