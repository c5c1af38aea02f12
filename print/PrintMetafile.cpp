/*
 * Records a page as a flat list of operations and replays it later. The drawing calls append to
 * the list, each text run keeping the pen colour and the index of the font current at that moment,
 * so later changes of either leave it alone. Play and ForEachText walk the list in order and do
 * not alter it.
 */
#include "print/PrintMetafile.h"

#include <QPainter>

void TMetafile::SetFont(const QFont& Font) {
    if (FFont >= 0 && FFonts[static_cast<std::size_t>(FFont)] == Font)
        return;
    // A font seen before gets its old index back: setting A, B, A leaves two entries and ends on
    // index 0.
    for (std::size_t i = 0; i < FFonts.size(); ++i)
        if (FFonts[i] == Font) {
            FFont = static_cast<int>(i);
            return;
        }
    FFonts.push_back(Font);
    FFont = static_cast<int>(FFonts.size()) - 1;
}

void TMetafile::FillRect(const QRectF& Rect, const QColor& Colour) { FOps.push_back({TOpKind::Fill, 0, 0, Rect, Colour, {}}); }

void TMetafile::DrawText(const QPointF& Baseline, const QString& Text) {
    FOps.push_back({TOpKind::Text, 0, FFont, QRectF(Baseline, QSizeF()), FPen, Text});
}

void TMetafile::DrawText(const QRectF& Rect, int Flags, const QString& Text) {
    FOps.push_back({TOpKind::TextInRect, Flags, FFont, Rect, FPen, Text});
}

void TMetafile::SetClipRect(const QRectF& Rect) { FOps.push_back({TOpKind::Clip, 0, 0, Rect, {}, {}}); }

void TMetafile::ClearClip() { FOps.push_back({TOpKind::NoClip, 0, 0, {}, {}, {}}); }

void TMetafile::Play(QPainter& Painter) const {
    // WritePdfPages plays its pages on one painter; without save and restore a clip left set here
    // would still cut the next page.
    Painter.save();
    int font = -1;
    for (const TOp& op : FOps) {
        // Text recorded before the first SetFont has index -1 and is drawn in the font the painter
        // came with.
        if ((op.Kind == TOpKind::Text || op.Kind == TOpKind::TextInRect) && op.Font != font && op.Font >= 0) {
            font = op.Font;
            Painter.setFont(FFonts[static_cast<std::size_t>(font)]);
        }
        switch (op.Kind) {
        case TOpKind::Fill:
            Painter.fillRect(op.Rect, op.Colour);
            break;
        case TOpKind::Text:
            Painter.setPen(op.Colour);
            Painter.drawText(op.Rect.topLeft(), op.Text);
            break;
        case TOpKind::TextInRect:
            Painter.setPen(op.Colour);
            Painter.drawText(op.Rect, op.Flags, op.Text);
            break;
        case TOpKind::Clip:
            Painter.setClipRect(op.Rect);
            break;
        case TOpKind::NoClip:
            Painter.setClipping(false);
            break;
        }
    }
    Painter.restore();
}

void TMetafile::ForEachText(const std::function<void(const QFont&, const QString&)>& Visit) const {
    for (const TOp& op : FOps)
        if ((op.Kind == TOpKind::Text || op.Kind == TOpKind::TextInRect) && op.Font >= 0)
            Visit(FFonts[static_cast<std::size_t>(op.Font)], op.Text);
}
