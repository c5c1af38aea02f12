/*
 * Works out dialog positions from frame rectangles and moves the dialogs there.
 * PlaceDialogOverForm feeds the area from WorkAreaOf into PlaceWithinArea, which centres and then
 * clamps; PlaceOverOwnerForm and CenterOnForm centre without clamping.
 */
#include "base/windows/DialogPlacement.h"

#include "base/windows/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint PlaceWithinArea(const QSize& Size, const QRect& Over, const QRect& Area) {
    QPoint Corner = Over.topLeft() + QPoint((Over.width() - Size.width()) / 2, (Over.height() - Size.height()) / 2);
    // WorkAreaOf returns an invalid area when there is no screen; the centred corner then stands
    // as it is.
    if (!Area.isValid())
        return Corner;
    // Right and bottom edges first, then left and top, so that an oversized dialog keeps its corner.
    Corner.setX(std::max(std::min(Corner.x(), Area.right() + 1 - Size.width()), Area.left()));
    // QRect::bottom() is top + height - 1, hence the + 1: in an area from 0 with height 1000, a
    // dialog 300 high at 900 moves up to 700.
    Corner.setY(std::max(std::min(Corner.y(), Area.bottom() + 1 - Size.height()), Area.top()));
    return Corner;
}

QRect WorkAreaOf(const QRect& Over) {
    QScreen* Screen = QGuiApplication::screenAt(Over.center());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->availableGeometry() : QRect();
}

void PlaceDialogOverForm(QWidget& Dialog, const QWidget* Form) {
    if (!Form)
        return;
    const QRect Over = Form->window()->frameGeometry();
    Dialog.move(PlaceWithinArea(Dialog.frameGeometry().size(), Over, WorkAreaOf(Over)));
}

namespace {

void CenterIn(QWidget* Dialog, const QRect& Area) {
    const QSize Size = Dialog->frameGeometry().size();
    Dialog->move(Area.x() + (Area.width() - Size.width()) / 2, Area.y() + (Area.height() - Size.height()) / 2);
}

} // namespace

void PlaceOverOwnerForm(QWidget* Dialog, QWidget* Owner) {
    if (!Dialog)
        return;
    if (Owner) {
        // The dialog's present position is read as an offset from the owner. If neither its
        // top-left nor its top-right corner would land on a monitor there, the primary monitor is
        // used.
        const int X = Owner->x() + Dialog->x();
        const int Y = Owner->y() + Dialog->y();
        if (IsPointOnAnyMonitor(X, Y) || IsPointOnAnyMonitor(X + Dialog->width(), Y)) {
            CenterIn(Dialog, Owner->frameGeometry());
            return;
        }
    }
    CenterIn(Dialog, GetPrimaryMonitor().Bounds);
}

void CenterOnForm(QWidget* Dialog, QWidget* Form) {
    if (!Dialog || !Form)
        return;
    const QRect Outer = Form->frameGeometry();
    const QSize Size = Dialog->frameGeometry().size();
    // Each half is rounded by itself, unlike in CenterIn: widths 100 and 51 give 50 - 25 = 25,
    // where CenterIn gives 49 / 2 = 24.
    Dialog->move(Outer.x() + Outer.width() / 2 - Size.width() / 2, Outer.y() + Outer.height() / 2 - Size.height() / 2);
}
