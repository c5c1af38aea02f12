#pragma once
// One printed page recorded in printer pixels: the fills, clips and text runs drawn on it, kept in
// drawing order and played back onto the printer or the preview. (A QPicture serves the preview but
// loses its text when played onto the PDF writer, so pages keep their own recording.)
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

class TMetafile {
public:
    // The font and the text colour of the text drawn next.
    void SetFont(const QFont& Font);
    void SetPen(const QColor& Colour) { FPen = Colour; }
    void FillRect(const QRectF& Rect, const QColor& Colour);
    // Text on a baseline, or one line aligned (Qt::Alignment flags) in a rectangle.
    void DrawText(const QPointF& Baseline, const QString& Text);
    void DrawText(const QRectF& Rect, int Flags, const QString& Text);
    // Later drawing is clipped to Rect, until ClearClip.
    void SetClipRect(const QRectF& Rect);
    void ClearClip();

    // Draws the page with the painter's coordinates as the recording's pixels.
    void Play(QPainter& Painter) const;
    // Visits every text run with its font, in drawing order.
    void ForEachText(const std::function<void(const QFont&, const QString&)>& Visit) const;

private:
    enum class TOpKind : unsigned char { Fill, Text, TextInRect, Clip, NoClip };
    struct TOp {
        TOpKind Kind;
        int Flags = 0;
        int Font = 0;
        QRectF Rect;
        QColor Colour;
        QString Text;
    };
    std::vector<TOp> FOps;
    std::vector<QFont> FFonts; // the fonts used, each once
    int FFont = -1;
    QColor FPen = QColor(0, 0, 0);
};

// The pages of one rendering, in rendering order.
using TMetaFileList = std::vector<std::unique_ptr<TMetafile>>;
