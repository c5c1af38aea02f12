/*
 * Draws text, 3D edges, frames and focus rectangles through a QPainter, steered by DT_* and BF_*
 * flags. Measuring and drawing text both go through TextFormatToQt, so line breaks, tabs and "&"
 * marks follow the same rules in either. DrawEdge takes its light and dark colours from the
 * palette functions at the end, while Frame3D gets them from its caller. Calls that change the
 * painter's clip, pen or brush save and restore its state.
 */
#include "base/controls/SystemPaint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

// The earlier test wins where flags clash: DT_CENTER over DT_RIGHT, DT_VCENTER over DT_BOTTOM,
// DT_SINGLELINE over DT_WORDBREAK. For example 0x25 (centre, vertical centre, single line) gives
// AlignHCenter, AlignVCenter, TextSingleLine and, as DT_NOPREFIX is absent, TextShowMnemonic.
int TextFormatToQt(unsigned Format) {
    int Flags = 0;
    if (Format & DT_CENTER)
        Flags |= Qt::AlignHCenter;
    else if (Format & DT_RIGHT)
        Flags |= Qt::AlignRight;
    else
        Flags |= Qt::AlignLeft;
    if ((Format & DT_SINGLELINE) && (Format & DT_VCENTER))
        Flags |= Qt::AlignVCenter;
    else if ((Format & DT_SINGLELINE) && (Format & DT_BOTTOM))
        Flags |= Qt::AlignBottom;
    else
        Flags |= Qt::AlignTop;
    if (Format & DT_SINGLELINE)
        Flags |= Qt::TextSingleLine;
    else if (Format & DT_WORDBREAK)
        Flags |= Qt::TextWordWrap;
    if (Format & DT_EXPANDTABS)
        Flags |= Qt::TextExpandTabs;
    if (!(Format & DT_NOPREFIX))
        Flags |= Qt::TextShowMnemonic;
    return Flags;
}

namespace {

// The rectangle the text needs when laid out from Rect's top-left corner, as DT_CALCRECT gives it.
QRect CalcRect(const QFontMetrics& Metrics, const QString& Text, const QRect& Rect, unsigned Format) {
    const int Flags = TextFormatToQt(Format) & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    // Only text that may wrap is held to Rect's width; otherwise the limit is so large that lines
    // break at line feeds alone.
    const int Limit = (Format & DT_WORDBREAK) && !(Format & DT_SINGLELINE) ? Rect.width() : 0x7FFFFF;
    // An empty text is measured as one space, so that the result has the height of a line but
    // width 0.
    const QRect Needed = Metrics.boundingRect(QRect(0, 0, Limit, 0x7FFFFF), Flags | Qt::AlignLeft | Qt::AlignTop,
                                              Text.isEmpty() ? QStringLiteral(" ") : Text);
    return QRect(Rect.left(), Rect.top(), Text.isEmpty() ? 0 : Needed.width(), Needed.height());
}

} // namespace

QRect MeasureText(const QFont& Font, const QString& Text, const QRect& Rect, unsigned Format) {
    return CalcRect(QFontMetrics(Font), Text, Rect, Format);
}

int SystemDrawText(QPainter& Canvas, const QString& Text, QRect& Rect, unsigned Format) {
    if (Format & DT_CALCRECT) {
        Rect = CalcRect(Canvas.fontMetrics(), Text, Rect, Format);
        return Rect.height();
    }
    QRect Used;
    Canvas.save();
    // Intersecting keeps a clip the caller has set; replacing it would let text paint outside that
    // area.
    Canvas.setClipRect(Rect, Qt::IntersectClip);
    Canvas.drawText(Rect, TextFormatToQt(Format), Text, &Used);
    Canvas.restore();
    // An empty text returns 0 here, while the DT_CALCRECT branch returns the height of a line for
    // it.
    return Text.isEmpty() ? 0 : Used.height();
}

void Frame3D(QPainter& Canvas, QRect& Rect, const QColor& TopLeft, const QColor& BottomRight, int Width) {
    // Each round draws a one-pixel ring and moves Rect inside it, so a 10 by 10 Rect with Width 2
    // ends as 6 by 6. The loop stops early once nothing is left inside.
    for (int i = 0; i < Width && Rect.width() > 0 && Rect.height() > 0; ++i) {
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), Rect.width(), 1), TopLeft);
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), 1, Rect.height()), TopLeft);
        Canvas.fillRect(QRect(Rect.left(), Rect.bottom(), Rect.width(), 1), BottomRight);
        Canvas.fillRect(QRect(Rect.right(), Rect.top(), 1, Rect.height()), BottomRight);
        Rect.adjust(1, 1, -1, -1);
    }
}

namespace {

// One line of an edge on the chosen sides of Rect, TopLeft on the top and left sides.
void EdgeLines(QPainter& Canvas, const QRect& Rect, unsigned Sides, const QColor& TopLeft, const QColor& BottomRight) {
    // Bottom and right are drawn last, so a corner shared with the top or left side takes
    // BottomRight.
    if (Sides & BF_TOP)
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), Rect.width(), 1), TopLeft);
    if (Sides & BF_LEFT)
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), 1, Rect.height()), TopLeft);
    if (Sides & BF_BOTTOM)
        Canvas.fillRect(QRect(Rect.left(), Rect.bottom(), Rect.width(), 1), BottomRight);
    if (Sides & BF_RIGHT)
        Canvas.fillRect(QRect(Rect.right(), Rect.top(), 1, Rect.height()), BottomRight);
}

} // namespace

void DrawEdge(QPainter& Canvas, const QRect& Rect, TEdgeKind Kind, unsigned Sides) {
    switch (Kind) {
    case TEdgeKind::RaisedInner:
        EdgeLines(Canvas, Rect, Sides, clBtnHighlight(), clBtnShadow());
        break;
    case TEdgeKind::Etched: // a sunken line with a raised one inside it
        EdgeLines(Canvas, Rect, Sides, clBtnShadow(), clBtnHighlight());
        // The inner rectangle shrinks on all four sides whatever Sides holds: with BF_TOP alone
        // the second line is a pixel shorter at either end.
        EdgeLines(Canvas, Rect.adjusted(1, 1, -1, -1), Sides, clBtnHighlight(), clBtnShadow());
        break;
    }
}

void DrawFocusRect(QPainter& Canvas, const QRect& Rect) {
    if (Rect.isEmpty())
        return;
    Canvas.save();
    QPen Dots(Qt::black, 1, Qt::DotLine);
    Canvas.setPen(Dots);
    // Opaque mode fills the gaps between the black dots with white, so the outline shows on dark
    // and light faces.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setBackground(Qt::white);
    Canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen outlines one pixel beyond the rectangle's width and height, hence the -1.
    Canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
    Canvas.restore();
}

// These colours are read from the palette at each call, so a palette set later shows at the next
// paint.
QColor clBtnFace() { return QApplication::palette().color(QPalette::Button); }
QColor clBtnShadow() { return QApplication::palette().color(QPalette::Dark); }
QColor clBtnHighlight() { return QApplication::palette().color(QPalette::Light); }
QColor clCaptionText() { return QApplication::palette().color(QPalette::HighlightedText); }
QColor clHighlight() { return QApplication::palette().color(QPalette::Highlight); }
