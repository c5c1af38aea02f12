/*
 * Draws the editor's two cursors in code and installs them in the application's cursor table.
 * InstallEngineCursors finds the lowest free slot for each, draws the picture for its resource
 * name and sets it with its hot spot; the stream names are registered after that. The two globals
 * hold the slot numbers and stay crDefault until then.
 */
#include "engine/EngineCursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <cstring>

TCursor crRightArrow = crDefault;
TCursor crDragSelCopy = crDefault;

namespace {

constexpr int kCursorSize = 32;

// The classic arrow outline, tip at (0, 0), pointing up and to the left.
QPolygon ArrowOutline() {
    return QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 19), QPoint(9, 18), QPoint(6, 11),
                     QPoint(11, 11)});
}

QImage BlankCursorImage() {
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void DrawArrow(QPainter& painter) {
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    painter.drawPolygon(ArrowOutline());
}

QImage RightArrowImage() {
    QImage image = BlankCursorImage();
    QPainter painter(&image);
    // Mirrored, so the tip points up and to the right, towards the text.
    painter.translate(kCursorSize / 2 - 1, 0);
    // Points are scaled first and then shifted, so x becomes 15 - x: the tip at (0, 0) lands on
    // (15, 0), which must stay equal to the hot spot given in InstallEngineCursors.
    painter.scale(-1, 1);
    DrawArrow(painter);
    return image;
}

QImage DragSelCopyImage() {
    QImage image = BlankCursorImage();
    QPainter painter(&image);
    DrawArrow(painter);
    // A small box with a plus sign below the arrow: a copy.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(10, 20, 10, 10);
    // The box spans 10 to 20 across and 20 to 30 down, so both strokes cross at its centre, (15,
    // 25).
    painter.drawLine(13, 25, 17, 25);
    painter.drawLine(15, 23, 15, 27);
    return image;
}

TCursor InstallCursor(const char* resourceName, QPoint hotSpot) {
    const TCursor slot = FindFreeCursorIndex();
    if (slot > 0)
        ScreenCursors::Set(slot, QCursor(QPixmap::fromImage(CursorImage(resourceName)), hotSpot.x(), hotSpot.y()));
    return slot;
}

} // namespace

TCursor FindFreeCursorIndex() {
    for (TCursor slot = 1; slot <= 32767; ++slot)
        if (ScreenCursors::IsDefault(slot))
            return slot;
    return -1;
}

QImage CursorImage(const char* resourceName) {
    if (std::strcmp(resourceName, "RightArrow") == 0)
        return RightArrowImage();
    if (std::strcmp(resourceName, "DragSelCopy") == 0)
        return DragSelCopyImage();
    // An unknown name, or one in different case, gives a null image.
    return QImage();
}

void InstallEngineCursors() {
    crRightArrow = InstallCursor("RightArrow", QPoint(kCursorSize / 2 - 1, 0));
    // The first cursor must already sit in its slot here, or the search would find the same slot
    // again.
    crDragSelCopy = InstallCursor("DragSelCopy", QPoint(0, 0));
    ScreenCursors::RegisterCursorName(crRightArrow, QStringLiteral("crRightArrow"));
    ScreenCursors::RegisterCursorName(crDragSelCopy, QStringLiteral("crDragSelCopy"));
}
