// The small painters of the document editor's marks: frames and boxes for blanks, the tab arrow,
// characters in the colour of their class, the bracket pair and the bar over zero. Each draws on
// the canvas of the paint in progress and nothing outside one.
#include "encoding/FileHelpers.h"
#include "editor/MorvaEditorBase.h"

#include <QPainter>
#include <algorithm>

namespace {
// Stands in for a colour that was left unset, which Qt reports as invalid.
QColor OrDefault(const QColor& Colour, const QColor& Default) {
    return Colour.isValid() ? Colour : Default;
}
} // namespace

// The common end of the character painters below. It sets colours, brush and style anew, so
// nothing left on the canvas by an earlier painter shows through. They stay set afterwards, so the
// next painter has to choose its own.
void TMorvaEditorBase::DrawCharCell(int X, int Y, const QRect& Rect, std::string_view Text, const QColor& Colour,
                                    const QColor& Background, TFountainColor::TFontStyles Style) {
    if (!isVisible() || !Canvas().Painter || Rect.isEmpty())
        return;
    TEditorCanvas& canvas = Canvas();
    canvas.FontColor = OrDefault(Colour, FontColor());
    canvas.BrushColor = Background;
    canvas.BrushClear = false;
    canvas.Style = Style;
    DrawTextRun(Rect, X, kEtoClipped | kEtoOpaque, Text, Y);
}

void TMorvaEditorBase::DrawDBSpaceMark(int X, int Y, bool Whole) {
    QPainter* painter = Canvas().Painter;
    if (!isVisible() || !painter)
        return;
    const QColor colour = FExMarks->DBSpaceMark()->Color();
    // The blank is two cells wide. With X 100 and a character width of 8 the whole frame spans 100
    // to 115; otherwise only the second cell is framed, from 108, and its left side stays open.
    const int left = Whole ? X : X + CharWidth(), right = X + 2 * CharWidth() - 1;
    const int top = Y + 1, bottom = Y + FontHeight() - 2;
    painter->fillRect(QRect(QPoint(left, top), QPoint(right, top)), colour);
    painter->fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), colour);
    painter->fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), colour);
    if (Whole)
        painter->fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), colour);
}

// The line takes the lowest pixel row of the text: Y 40 with a font height of 16 puts it at 55. An
// empty or reversed span draws nothing.
void TMorvaEditorBase::DrawHitUnderline(int X1, int X2, int Y) {
    if (isVisible() && Canvas().Painter && X2 > X1)
        Canvas().Painter->fillRect(QRect(X1, Y + FontHeight() - 1, X2 - X1, 1), FExMarks->FindMark()->Color());
}

// Text colour and style come from the Hit mark, the background from HitBackground(), which
// DrawBracket uses too, so a bracket inside a hit does not stand out as a gap.
void TMorvaEditorBase::DrawHitText(const QRect& Rect, int X, std::string_view Text) {
    const TFountainColor& hit = *FExMarks->Hit();
    DrawCharCell(X, Rect.top(), Rect, Text, hit.Color(), HitBackground(), hit.Style());
}

void TMorvaEditorBase::DrawHighlightText(const QRect& Rect, int X, std::string_view Text) {
    TFountainColor& word = *FExMarks->SyntaxWordMark();
    // word is a reference to the mark itself, so the colours read below are already the reset
    // ones.
    if (!word.Color().isValid() || !word.BkColor().isValid())
        FExMarks->ResetSyntaxWordMark();
    DrawCharCell(X, Rect.top(), Rect, Text, word.Color(), word.BkColor(), word.Style());
}

// The selection changes only the background; the character keeps the colour of its class.
void TMorvaEditorBase::DrawColoredChar(int X, int Y, const QColor& Colour, bool Selected, const QRect& Rect,
                                       std::string_view Text) {
    DrawCharCell(X, Y, Rect, Text, Colour, Selected ? SelectionBackground(Color()) : SeigyoBackColor, {});
}

void TMorvaEditorBase::DrawDoubleByteChar(int X, int Y, bool Selected, const QRect& Rect, std::string_view Text) {
    DrawColoredChar(X, Y, FExMarks->DoubleByte()->Color(), Selected, Rect, Text);
}

void TMorvaEditorBase::DrawPlatformDependentChar(const QRect& Rect, int X, std::string_view Text) {
    DrawCharCell(X, Rect.top(), Rect, Text, FExMarks->PlatformDependent()->Color(), SeigyoBackColor, {});
}

void TMorvaEditorBase::DrawControlMark(int X, int Y, const QRect& Rect, char Code) {
    // The view points at the parameter Code and is valid only until this call returns.
    DrawCharCell(X, Y, Rect, std::string_view(&Code, 1), FExMarks->SeigyoCode()->Color(), SeigyoBackColor, {});
}

// The first state that fits gives the background: selection, caret row, find hit, highlight, then
// the row's own colour. A bracket in a find hit on the caret row therefore takes the caret row's
// colour, if that mark is visible and preview is off.
void TMorvaEditorBase::DrawBracket(int Row, int X, int Index, bool Selected, std::string_view Text, int Y) {
    QColor background;
    if (Selected)
        background = SelectionBackground(Color());
    else if (Row == this->Row() && FExMarks->CurrentLine()->Visible() && !FUsePreview)
        background = FExMarks->CurrentLine()->Color();
    else if (DrawHitColor && IsInFindHit(Row, Index))
        background = HitBackground();
    else if (IsInHighlightHit(Row, Index))
        background = FExMarks->SyntaxWordMark()->BkColor();
    else
        background = RowBkColor(Row);
    TFountainColor::TFontStyles style;
    style.setFlag(TFountainColor::fsBold, KakkoBold);
    // The width counts bytes, not characters: a two-byte bracket at a character width of 8 gets 16
    // pixels.
    const QRect cell(X, Y, static_cast<int>(Text.size()) * CharWidth(), FontHeight());
    DrawCharCell(X, Y, cell, Text, FExMarks->ParenMark()->Color(), background, style);
}

void TMorvaEditorBase::DrawSpaceMark(int X, int Y, int, bool) {
    QPainter* painter = Canvas().Painter;
    if (!isVisible() || !painter)
        return;
    // Drawn as a tray open at the top, in the lower half of the cell. With a font height of 20 and
    // a width of 8 it runs from 10 to 16 down and from 1 to 6 across.
    const int top = Y + FontHeight() / 2, bottom = Y + FontHeight() * 4 / 5;
    const int left = X + 1, right = X + CharWidth() - 2;
    painter->setPen(QPen(FExMarks->SpaceMark()->Color(), MarkPenWidth(CharWidth()), Qt::SolidLine, Qt::SquareCap));
    const QPoint box[] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    painter->drawPolyline(box, 4);
}

void TMorvaEditorBase::DrawTabMark(int X, int Y, const QRect& Rect) {
    QPainter* painter = Canvas().Painter;
    if (!isVisible() || !painter)
        return;
    const int middle = Y + FontHeight() / 2, tip = X + CharWidth() - 1;
    // The arrow head grows with the font but never drops below 3 pixels: height 16 gives 3, height
    // 40 gives 5.
    const int head = std::max(3, FontHeight() / 8);
    // Save and restore keep the clip and the pen to this mark; a clip left behind would cut off
    // what is drawn next.
    painter->save();
    painter->setClipRect(Rect);
    painter->setPen(QPen(FExMarks->TabMark()->Color(), MarkPenWidth(CharWidth()), Qt::SolidLine, Qt::SquareCap));
    painter->drawLine(X + 1, middle, tip, middle);
    painter->drawLine(tip, middle, tip - head, middle - head);
    painter->drawLine(tip, middle, tip - head, middle + head);
    painter->restore();
}

void TMorvaEditorBase::DrawZeroTopLine(int X, int Y, bool, const QRect& Rect, std::string_view) {
    QPainter* painter = Canvas().Painter;
    if (!isVisible() || !painter)
        return;
    // The spacing between characters is left out, so the bars of neighbouring zeros do not join: a
    // character width of 9 with a spacing of 1 gives 8. At least one pixel remains.
    const int width = std::max(1, CharWidth() - Margin()->Character());
    const QRect bar = QRect(X, Y, width, MarkPenWidth(CharWidth())).intersected(Rect);
    // The canvas still holds the font colour set last, so the bar follows that colour and uses the
    // editor's only when it is invalid.
    painter->fillRect(bar, OrDefault(Canvas().FontColor, FontColor()));
}
