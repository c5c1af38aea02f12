// Whole-row painters of the document editor: a row on a background of its own (the caret row, and
// the rows the later layers colour), a row in the selection's colours, and the one-pixel gap left
// for the caret row's underline.
#include "engine/EditorFountain.h"
#include "engine/Fountain.h"
#include "engine/FountainParser.h"
#include "editor/MorvaEditorBase.h"

#include <QPainter>
#include <algorithm>

void TMorvaEditorBase::DrawRowTokensOver(const QRect& Rect, int X, int Row, const std::string& Text, int Y,
                                         const QColor* Forced) {
    TEditorCanvas& canvas = Canvas();
    canvas.BrushClear = true;
    const auto draw = [&](int Start, int Length, const TFountainColor* Colour) {
        const QColor colour = Colour && Colour->Color().isValid() ? Colour->Color() : FontColor();
        canvas.FontColor = Forced ? *Forced : colour;
        canvas.Style = Colour ? Colour->Style() : FontStyles();
        DrawTextRun(Rect, X + Start * CharWidth(), kEtoClipped,
                    std::string_view(Text).substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length)), Y);
    };
    TFountain* fountain = GetFountain();
    const std::unique_ptr<TFountainParser> parser = fountain ? fountain->CreateParser() : nullptr;
    const int length = static_cast<int>(Text.size());
    if (!parser) {
        draw(0, length, nullptr);
    } else {
        // A row that wraps on is scanned with the rows the scheme reads ahead, as the plain painter does,
        // so that a token running over keeps its colour.
        std::string scanned = Text;
        for (int k = 1, ahead = WordWrap() ? parser->RowsReadAhead(ScreenStrings(), Row) : 0; k <= ahead; ++k)
            scanned += GetExpandedRowString(Row + k);
        parser->NewData(scanned.c_str(), ScreenStrings().PaintState(Row));
        while (parser->NextToken() != 0 && parser->SourcePos() < length) {
            const int start = parser->SourcePos();
            if (X + start * CharWidth() > Rect.right())
                break;
            const int count = std::min(parser->TokenLength(), length - start);
            if (X + (start + count) * CharWidth() > Rect.left())
                draw(start, count, parser->TokenToFountainColor());
        }
    }
    canvas.BrushClear = false;
}

void TMorvaEditorBase::PaintRowBackground(const QRect& Rect, int X, const QColor& Colour, int Row,
                                          const std::string& Text, int Y) {
    if (!isVisible() || !Canvas().Painter)
        return;
    Canvas().Painter->fillRect(Rect, Colour);
    DrawRowTokensOver(Rect, X, Row, Text, Y, nullptr);
}

void TMorvaEditorBase::PaintSelectedRow(const QRect& Rect, int X, const QColor& Colour, int Row,
                                        const std::string& Text, int Y) {
    QPainter* painter = Canvas().Painter;
    if (!isVisible() || !painter)
        return;
    const TEditorColor* colours = GetHitSelected() ? View()->Colors()->Hit() : View()->Colors()->Select();
    const QColor background = SelectionBackground(Colour);
    const QColor foreground = colours->Color().isValid() ? colours->Color() : Color();
    painter->fillRect(Rect, background);
    const int textEnd = X + (static_cast<int>(Text.size()) + 1) * CharWidth();
    if (textEnd <= Rect.right())
        painter->fillRect(QRect(QPoint(std::max(textEnd, Rect.left()), Rect.top()), Rect.bottomRight()), Colour);
    DrawRowTokensOver(Rect, X, Row, Text, Y, &foreground);
}

// Erases a stale underline below a row, keeping the selection's colour where the row is selected.
void TMorvaEditorBase::PaintUnderlineGap(const QRect& Rect, int X, int Row, const std::string& Text) {
    QPainter* painter = Canvas().Painter;
    const int y = UnderlinePos(Row);
    if (!painter || y == -1)
        return;
    const auto line = [&](int From, int To, const QColor& Colour) {
        const int from = std::max(From, Rect.left()), to = std::min(To, Rect.right() + 1);
        if (to > from)
            painter->fillRect(QRect(from, y, to - from, 1), Colour);
    };
    line(Rect.left(), Rect.right() + 1, RowBkColor(Row));
    if (!GetSelected() || Row < SelStartRow() || Row > SelEndRow())
        return;
    const int textEnd = X + static_cast<int>(Text.size()) * CharWidth();
    const QColor selection = SelectionBackground(Color());
    if (SelectionMode() == 1) {
        line(ColumnX(SelStartCol()), std::min(ColumnX(SelEndCol()), textEnd), selection);
        return;
    }
    const int from = Row == SelStartRow() ? ColumnX(SelStartCol()) : GetLeftMargin();
    const int to = Row == SelEndRow() ? ColumnX(SelEndCol()) : textEnd;
    line(from, to, selection);
}
