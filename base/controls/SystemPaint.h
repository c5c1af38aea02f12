#pragma once
// The desktop's plain drawing calls that the themed controls build on: text in a rectangle under
// DT_* format flags, 3D edges and frames, and the dotted focus rectangle.
#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

// Text format flags, with the values the stored layouts and callers use.
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// The Qt alignment and text flags of a format. Vertical centring and bottom alignment take effect
// on single lines only; without DT_NOPREFIX an "&" marks the next character as the accelerator.
int TextFormatToQt(unsigned Format);
// Draws Text into Rect in the painter's font and pen colour, clipped to Rect, and returns the height
// of the text. With DT_CALCRECT nothing is drawn: Rect's right and bottom are set to fit the text
// (its width is the wrapping limit under DT_WORDBREAK).
int SystemDrawText(QPainter& Canvas, const QString& Text, QRect& Rect, unsigned Format);
// The same measurement without a painter.
QRect MeasureText(const QFont& Font, const QString& Text, const QRect& Rect, unsigned Format);

// The cut of a panel bevel.
enum TBevelCut { bvNone, bvLowered, bvRaised };

// Edge kinds and sides of DrawEdge.
enum class TEdgeKind { RaisedInner, Etched };
enum TEdgeSide : unsigned { BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15 };
void DrawEdge(QPainter& Canvas, const QRect& Rect, TEdgeKind Kind, unsigned Sides);
// A frame Width pixels wide inside Rect: TopLeft on the top and left, BottomRight on the other sides.
// Rect shrinks by Width on each side.
void Frame3D(QPainter& Canvas, QRect& Rect, const QColor& TopLeft, const QColor& BottomRight, int Width);
// The dotted focus rectangle just inside Rect; nothing for an empty rectangle.
void DrawFocusRect(QPainter& Canvas, const QRect& Rect);

// The system colours the controls refer to, from the application's palette.
QColor clBtnFace();
QColor clBtnShadow();
QColor clBtnHighlight();
QColor clCaptionText();
QColor clHighlight();
inline QColor clGreen() { return QColor(0, 0x80, 0); }
inline QColor clBlue() { return QColor(0, 0, 0xFF); }
