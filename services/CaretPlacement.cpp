/*
 * Works out where a form goes beside the caret in screen coordinates, first vertically, then
 * pushed back from the far edges of the caret's monitor.
 */
#include "services/CaretPlacement.h"

#include "base/windows/DialogPlacement.h"
#include "engine/Editor.h"

#include <algorithm>

// The work area's far edges, not its size: on a monitor that does not start at the origin the two differ.
void FitIntoWorkArea(int& Left, int& Top, const QRect& WorkArea, int Width, int Height) {
    const int Bottom = WorkArea.y() + WorkArea.height();
    const int Right = WorkArea.x() + WorkArea.width();
    // With the bottom at 1080, a form 300 high at 900 would end at 1200 and moves to 776.
    if (Top + Height > Bottom)
        Top = Bottom - Height - 4;
    if (Left + Width > Right)
        Left = Right - Width - 4;
}

QPoint PositionNearCaret(QPoint Caret, int RowHeight, QSize Size, const QRect& WorkArea, bool Below) {
    int Top = Below ? Caret.y() : Caret.y() - Size.height() - RowHeight;
    // No room above: the form goes one row height under the caret point instead.
    if (Top < WorkArea.top())
        Top = std::max(Caret.y() + RowHeight, WorkArea.top());
    int Left = Caret.x() + 2;
    // A form without a size has nothing to fit.
    if (Size.height() > 0 || Size.width() > 0)
        FitIntoWorkArea(Left, Top, WorkArea, Size.width(), Size.height());
    return {Left, Top};
}

void PlaceFormAtCaret(QWidget* Form, TEditor* Editor, bool Below) {
    if (!Form || !Editor)
        return;
    try {
        const QPoint Caret = Editor->mapToGlobal(Editor->CaretPos());
        const QRect WorkArea = WorkAreaOf(QRect(Caret, QSize(1, 1)));
        // If anything here throws, the form simply stays where it was.
        Form->move(PositionNearCaret(Caret, Editor->RowHeight(), Form->size(), WorkArea, Below));
    } catch (...) {
    }
}
