// What the TMorvaEditors2 layer draws over the base: the wrap-column line, the caret-row underline
// cut at the wrap column, an etched frame and the background of even rows; and its row-mark clearing.
#include "engine/EditorBars.h"
#include "editor/MorvaEditors2.h"

#include <QPainter>
#include <qdrawutil.h>

void TMorvaEditors2::DrawWrapLine(QPainter& Painter) {
    if (!WordWrap() || !WrapMode)
        return;
    const int x = ColumnX(WrapOption()->WrapByte());
    Painter.fillRect(QRect(x, GetTopMargin(), 1, viewport()->height() - GetTopMargin()), WrapColor);
}

void TMorvaEditors2::paintEvent(QPaintEvent* Event) {
    TMorvaEditorBase::paintEvent(Event);
    QPainter painter(viewport());
    DrawWrapLine(painter);
    if (FrameView)
        qDrawShadeRect(&painter, viewport()->rect(), palette(), true, 1, 0);
}

void TMorvaEditors2::DoDrawLine(const std::string& LineStr, int X, int Y, int Index, QRect& ARect, bool Selected) {
    TMorvaEditorBase::DoDrawLine(LineStr, X, Y, Index, ARect, Selected);
    if (QPainter* painter = Canvas().Painter)
        DrawWrapLine(*painter);
}

void TMorvaEditors2::DrawUnderline(int Row) {
    if (!WordWrap()) {
        TMorvaEditorBase::DrawUnderline(Row);
        return;
    }
    const int left = GetLeftMargin(), right = ColumnX(WrapOption()->WrapByte());
    const int y = UnderlinePos(Row);
    if (right < left || y == -1 || !isVisible())
        return;
    const QRect line(left, y, right - left, 1);
    if (QPainter* painter = Canvas().Painter)
        painter->fillRect(line, Marks()->Underline()->Color());
    else
        viewport()->repaint(line);
}

QColor TMorvaEditors2::RowBkColor(int Row) {
    const TEditorMark* even = ExMarks()->EvenLine();
    if (!even->Visible())
        return Color();
    const int number = RowToLine(Row) + (Leftbar()->ZeroBase() ? 0 : 1);
    return number % 2 == 0 ? even->Color() : Color();
}

void TMorvaEditors2::ClearNumberedMarks(TEditor& Editor) {
    // The bookmark commands place all ten, 0 to 9; clearing fewer left bookmarks 0 and 9 behind.
    constexpr TRowMarks numbered = 0x3FF;
    for (int row = 0; row < Editor.GetRowCount(); ++row)
        if (const TRowMarks marks = Editor.GetRowMarks(row); marks & numbered)
            Editor.SetRowMarks(row, static_cast<TRowMarks>(marks & ~numbered));
}

void TMorvaEditors2::ApplyImeMode(QWidget&, int) {}

void TMorvaEditors2::ClearAllRowMarks() {
    for (int row = 0; row < GetRowCount(); ++row)
        RemoveRowMark(row, kErrorLineMark);
}
