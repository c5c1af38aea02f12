// Painting of the text area: the paint of a clip rectangle, the painters of one row (plain, normal,
// selected), the split of a row by the selection, the repaint of a changing selection and the
// caret-row underline. Rows are painted straight onto the control, token by token over one opaque
// pass of the whole row, every character on the column grid.
#include "engine/DbcsStrings.h"
#include "engine/DotLine.h"
#include "engine/Editor.h"
#include "engine/EditorFountain.h"
#include "engine/Fountain.h"
#include "engine/FountainParser.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
using TFontStyles = TFountainColor::TFontStyles;

QColor OrDefault(const QColor& Colour, const QColor& Default) {
    return Colour.isValid() ? Colour : Default;
}
} // namespace

TFontStyles TEditor::FontStyles() const {
    const QFont& face = font();
    TFontStyles style;
    style.setFlag(TFountainColor::fsBold, face.bold());
    style.setFlag(TFountainColor::fsItalic, face.italic());
    style.setFlag(TFountainColor::fsUnderline, face.underline());
    style.setFlag(TFountainColor::fsStrikeOut, face.strikeOut());
    return style;
}

void TEditor::paintEvent(QPaintEvent* Event) {
    QPainter painter(viewport());
    // What the bars and rows do not cover keeps the background colour; the rows' own gaps are filled
    // by PaintRect.
    const int top = GetTopMargin(), left = GetLeftMargin();
    const QRegion uncovered = Event->region() - QRect(left, top, viewport()->width() - left, viewport()->height() - top);
    for (const QRect& part : uncovered)
        painter.fillRect(part, FColor);
    FCanvas.Painter = &painter;
    try {
        PaintRect(Event->rect());
    } catch (...) {
        // Nothing may leave a paint: what was drawn stays, the next paint tries again.
    }
    FCanvas.Painter = nullptr;
    FCanvas.ClearUnder = QColor();
    DrawCaret(painter);
}

int TEditor::PaintedRowHeight() const {
    int height = FFontHeight;
    if (HasSelection() || FCleaningSelection)
        height += RowGap();
    if (FFillLineGap)
        height = FFontHeight + RowGap() + FMargin->Line();
    return height;
}

// The caret is drawn over the finished picture by the paint event, so a paint needs no caret hide.
void TEditor::PaintRect(const QRect& Clip) {
    if (!isVisible() || !FCanvas.Painter || FRowHeight <= 0 || FCharWidth <= 0)
        return;
    const int top = GetTopMargin(), left = GetLeftMargin();
    const int width = viewport()->width(), height = viewport()->height();
    const bool underline = FMarks->Underline()->Visible() && FUnderlineHideCount == 0 && UnderlinePos(FRow) != -1;

    QRect area = Clip;
    area.setLeft(std::max(left, left + FCharWidth * ((area.left() - left) / FCharWidth)));
    int y1 = std::max(top, area.top());
    y1 = top + (y1 - top) / FRowHeight * FRowHeight;
    int y2 = area.bottom() + 1;
    if (const int into = (y2 - top) % FRowHeight; y2 > top && into != 0)
        y2 += FRowHeight - into;
    const int firstRow = (y1 - top) / FRowHeight + FTopRow;
    const int lastRow = firstRow + std::max(0, y2 - y1) / FRowHeight - 1;

    QPainter& canvas = *FCanvas.Painter;
    if (Clip.intersects(QRect(0, 0, left, top)) && !FBarBitmaps.Corner.isNull())
        canvas.drawImage(0, 0, FBarBitmaps.Corner);
    if (FRuler->Visible() && Clip.intersects(QRect(left, 0, width - left, FRulerHeight)))
        DrawRuler();
    if (FLeftbar->Visible() && Clip.intersects(QRect(FImagebarWidth, top, FLeftbarWidth, height - top)))
        DrawLeftbar(firstRow, lastRow);
    if (FImagebar->Visible() && Clip.intersects(QRect(0, top, FImagebarWidth, height - top)))
        DrawImagebar(firstRow, lastRow);

    if (Clip.intersects(QRect(left, top, width - left, height - top))) {
        TFountain* fountain = GetFountain();
        const std::unique_ptr<TFountainParser> parser = fountain ? fountain->CreateParser() : nullptr;
        const int count = GetRowCount();
        const int origin = left - FHScrollPixels;
        const bool selection = GetSelectedDraw();
        QRect rect(area.left(), y1, std::max(0, Clip.right() + 1 - area.left()), PaintedRowHeight());
        for (int row = firstRow; row <= lastRow; ++row, rect.translate(0, FRowHeight)) {
            if (rect.height() < FRowHeight)
                canvas.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width(), FRowHeight - rect.height()), FColor);
            if (row < count) {
                const std::string text = GetExpandedRowString(row);
                if (selection)
                    DrawRowWithSelection(rect, origin, parser.get(), row, text, rect.top());
                else
                    DrawRow(rect, origin, parser.get(), row, text, rect.top());
            } else {
                canvas.fillRect(rect, FColor);
                if (FMarks->EofMark()->Visible() && row == count && (row == 0 || GetRowAttribute(row - 1) != 2))
                    DrawEofMark(origin, rect.top());
            }
        }
    }
    if (underline)
        DrawUnderline(FRow);
}

// ---- A row split by the selection

void TEditor::DrawRowWithSelection(const QRect& Rect, int X, TFountainParser* Parser, int Row,
                                   const std::string& Text, int Y) {
    const TSelectionRange& s = FSel;
    if (Row < s.StartRow || Row > s.EndRow) {
        DrawRow(Rect, X, Parser, Row, Text, Y);
        return;
    }
    const int left = GetLeftMargin(), width = viewport()->width();
    const auto x = [&](int Col) { return std::max(left, left + (Col - FTopCol) * FCharWidth); };
    const auto span = [&](int From, int To) { return QRect(QPoint(From, Rect.top()), QPoint(To - 1, Rect.bottom())); };
    struct TPart {
        QRect Area;
        bool Selected;
    };
    std::array<TPart, 3> parts{};
    if (FSelectionMode == 1) {
        QRect after = RangeRect(Text, Row, s.EndCol + FVisibleColCount, s.EndCol);
        after.setRight(width - 1);
        parts = {TPart{RangeRect(Text, Row, s.StartCol, 0), false}, TPart{RangeRect(Text, Row, s.EndCol, s.StartCol), true},
                 TPart{after, false}};
    } else if (s.StartRow == s.EndRow) {
        parts = {TPart{span(left, x(s.StartCol)), false}, TPart{span(x(s.StartCol), x(s.EndCol)), true},
                 TPart{span(x(s.EndCol), width), false}};
    } else if (Row == s.StartRow) {
        parts = {TPart{span(left, x(s.StartCol)), false}, TPart{span(x(s.StartCol), width), true}, TPart{}};
    } else if (Row == s.EndRow) {
        parts = {TPart{span(left, x(s.EndCol)), true}, TPart{span(x(s.EndCol), width), false}, TPart{}};
    } else {
        parts = {TPart{Rect, true}, TPart{}, TPart{}};
    }
    for (const TPart& part : parts) {
        const QRect area = part.Area.intersected(Rect);
        if (area.isEmpty())
            continue;
        if (part.Selected)
            DrawSelectedRow(area, X, Parser, Row, Text, Y);
        else
            DrawRow(area, X, Parser, Row, Text, Y);
    }
}

QRect TEditor::RangeRect(const std::string& Text, int Row, int EndCol, int StartCol) {
    const int length = static_cast<int>(Text.size());
    EndCol = std::clamp(EndCol, 0, length);
    StartCol = std::clamp(StartCol, 0, length);
    const int left = GetLeftMargin();
    const int top = GetTopMargin() + (Row - FTopRow) * FRowHeight;
    const int bottom = top + FFontHeight + RowGap() + (FFillLineGap ? FMargin->Line() : 0);
    // A double-byte character cut by a column belongs to the columns before the cut.
    const auto edge = [&](int Col) {
        const int x = left + Col * FCharWidth - FHScrollPixels + (IsTrailByteAt(Text, Col + 1) ? FCharWidth : 0);
        return std::max(left, x);
    };
    return QRect(QPoint(edge(StartCol), top), QPoint(edge(EndCol) - 1, bottom - 1));
}

// ---- Row painters

void TEditor::DrawRowPlain(const QRect& Rect, int X, int Row, const std::string& Text, int Y) {
    QPainter* canvas = FCanvas.Painter;
    if (!canvas)
        return;
    FCanvas.BrushColor = RowBkColor(Row);
    FCanvas.BrushClear = false;
    canvas->fillRect(Rect, FCanvas.BrushColor);
    if (FPerTokenDrawing || FPlainPassFillOnly)
        return;
    FCanvas.FontColor = FontColor();
    FCanvas.Style = FontStyles();
    DrawTextRun(Rect, X, kEtoClipped | kEtoOpaque, Text, Y);
}

void TEditor::DrawRow(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text, int Y) {
    PaintRowPart(Rect, X, Parser, Row, Text, Y, false);
}

void TEditor::DrawSelectedRow(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text,
                              int Y) {
    PaintRowPart(Rect, X, Parser, Row, Text, Y, true);
}

void TEditor::PaintRowPart(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text, int Y,
                           bool Selected) {
    if (!isVisible() || !FCanvas.Painter)
        return;
    // Colours rest on a computed state, or on a guessed one until the row is painted again in its own.
    const TRowAttributeData state = FScreenStrings->PaintState(Row);
    if (Selected) {
        const TEditorColor* colours = FSelectionState == 3 ? View()->Colors()->Hit() : View()->Colors()->Select();
        FCanvas.BrushColor = OrDefault(colours->BkColor(), FontColor());
        FCanvas.BrushClear = false;
        FCanvas.FontColor = OrDefault(colours->Color(), FColor);
        FCanvas.Painter->fillRect(Rect, FCanvas.BrushColor);
        if (!FPerTokenDrawing) {
            FCanvas.Style = FontStyles();
            QRect textArea = Rect;
            textArea.setRight(std::min(Rect.right(), RangeRect(Text, Row, static_cast<int>(Text.size()), 0).right()));
            if (!textArea.isEmpty())
                DrawTextRun(textArea, X, kEtoClipped | kEtoOpaque, Text, Y);
        }
    } else {
        // With a parser the token pass draws every character once, the default-coloured ones included,
        // instead of over a plain pass of the whole row: the same picture at half the glyph output.
        FPlainPassFillOnly = Parser && !FPerTokenDrawing;
        DrawRowPlain(Rect, X, Row, Text, Y);
        FPlainPassFillOnly = false;
    }
    std::string parsed;
    DrawTokens(Rect, X, Parser, Row, state, Text, Selected, parsed);
    QRect area = Rect;
    DoDrawLine(parsed, X, Y, Row, area, Selected);
    DrawEndOfRowMark(Rect, X, Row, Text, Selected);
}

// Tokens of a row in their colours (or, selected, in the selection's colours where their style
// differs). A row that wraps on is parsed with the rows its scan reads ahead appended, so that a token
// running over the row end keeps its colour; only this row's part of it is drawn.
void TEditor::DrawTokens(const QRect& Rect, int X, TFountainParser* Parser, int Row, const TRowAttributeData& State,
                         const std::string& Text, bool Selected, std::string& ParsedText) {
    ParsedText = Text;
    if (Text.empty() || !Parser)
        return;
    const QColor background = FColor, foreground = FontColor();
    const TFontStyles style = FontStyles();
    const QColor selectionBk = FCanvas.BrushColor, selectionFg = FCanvas.FontColor;
    const QColor rowBackground = RowBkColor(Row);
    const int left = GetLeftMargin();
    const int length = static_cast<int>(Text.size());
    int right = std::min(Rect.right() + 1, left + MaxLineColumns * FCharWidth - FHScrollPixels);
    if (const int ahead = WordWrap() ? Parser->RowsReadAhead(*FScreenStrings, Row) : 0; ahead > 0) {
        for (int k = 1; k <= ahead; ++k)
            ParsedText += GetExpandedRowString(Row + k);
        right = std::min(right, X + length * FCharWidth);
    }
    QRect limit = Rect;
    limit.setRight(right - 1);
    // Without a plain pass under them, the default-coloured stretches between coloured tokens are
    // drawn here, each as one run.
    const bool drawDefaults = !Selected && !FPerTokenDrawing;
    int pending = 0;
    const auto flushDefaults = [&](int End) {
        if (drawDefaults && End > pending) {
            FCanvas.BrushClear = true;
            FCanvas.FontColor = foreground;
            FCanvas.Style = style;
            DrawTextRun(limit, X + pending * FCharWidth, kEtoClipped,
                        std::string_view(ParsedText.data() + pending, static_cast<std::size_t>(End - pending)),
                        Rect.top());
        }
        pending = std::max(pending, End);
    };
    // Only the row's background lies under the default-coloured stretches, until some glyph spills.
    FCanvas.ClearUnder = drawDefaults ? rowBackground : QColor();
    FCanvas.InkInCells = true;
    Parser->NewData(ParsedText.c_str(), State);
    while (Parser->NextToken() != 0) {
        const int start = Parser->SourcePos();
        if (start >= length)
            break;
        const int tokenLength = std::min(Parser->TokenLength(), length - start);
        const int x = X + start * FCharWidth;
        if (x > right)
            break;
        QColor bk = background, fg = foreground;
        TFontStyles tokenStyle = style;
        if (const TFountainColor* colour = Parser->TokenToFountainColor()) {
            bk = OrDefault(colour->BkColor(), background);
            fg = OrDefault(colour->Color(), foreground);
            tokenStyle = colour->Style();
        }
        const bool plain = bk == background && fg == foreground && tokenStyle == style;
        if (x + tokenLength * FCharWidth < left || (!FPerTokenDrawing && (Selected ? tokenStyle == style : plain)))
            continue;
        flushDefaults(start);
        pending = start + tokenLength;
        const std::string_view token(ParsedText.data() + start, static_cast<std::size_t>(tokenLength));
        if (Selected) {
            FCanvas.BrushClear = FPerTokenDrawing;
            FCanvas.BrushColor = selectionBk;
            FCanvas.FontColor = selectionFg;
        } else {
            // Nothing lies under a token but its row's background: filling that again is no change.
            FCanvas.BrushClear = bk == rowBackground || (FPerTokenDrawing && bk == background);
            FCanvas.BrushColor = bk;
            FCanvas.FontColor = fg;
        }
        FCanvas.Style = tokenStyle;
        DrawTextRun(limit, x, kEtoClipped, token, Rect.top());
    }
    flushDefaults(length);
    FCanvas.BrushClear = false;
    FCanvas.ClearUnder = QColor();
}

void TEditor::DrawEndOfRowMark(const QRect& Rect, int X, int Row, const std::string& Text, bool Selected) {
    const int length = static_cast<int>(Text.size());
    const int edge = GetLeftMargin() + MaxLineColumns * FCharWidth - FHScrollPixels;
    const int y = GetTopMargin() + (Row - FTopRow) * FRowHeight;
    const bool cutCharacter = length > MaxLineColumns && IsLeadByteAt(Text, MaxLineColumns);
    const int x = cutCharacter ? edge + FCharWidth : std::min(X + length * FCharWidth, edge);
    if (x > Rect.right())
        return;
    const int attribute = GetRowAttribute(Row);
    if (length >= MaxLineColumns + 1 && x < X + length * FCharWidth) {
        if (FMarks->HideMark()->Visible())
            Selected ? DrawSelectedHideMark(x, y) : DrawHideMark(x, y);
    } else if (FMarks->EofMark()->Visible() && Row == GetRowCount() - 1 && attribute == 2) {
        DrawEofMark(x, y);
    } else if (FMarks->RetMark()->Visible() && attribute == 0) {
        Selected ? DrawSelectedRetMark(x, y) : DrawRetMark(x, y);
    } else if (FMarks->WrapMark()->Visible() && attribute == 1) {
        Selected ? DrawSelectedWrapMark(x, y) : DrawWrapMark(x, y);
    }
}

void TEditor::DrawTextRun(const QRect& Rect, int X, int Options, std::string_view Text, int Y) {
    if (!isVisible() || !FCanvas.Painter)
        return;
    const bool underline = FCanvas.Style.testFlag(TFountainColor::fsUnderline);
    FCanvas.Style.setFlag(TFountainColor::fsUnderline, false);
    if (static_cast<int>(Text.size()) > MaxLineColumns)
        Text = Text.substr(0, IsLeadByteAt(Text, MaxLineColumns) ? MaxLineColumns + 1 : MaxLineColumns);
    TextOutClipped(X, Y, static_cast<int>(Text.size()), Text, Rect, Options);
    if (!underline)
        return;
    FCanvas.Style.setFlag(TFountainColor::fsUnderline, true);
    const int end = X + static_cast<int>(Text.size()) * FCharWidth;
    if (end <= Rect.left() || X > Rect.right())
        return;
    const int from = std::max(X, Rect.left()), to = std::min(end, Rect.right() + 1) - 1;
    const int y = Y + FFontHeight - 1;
    if (FCanvas.BrushClear) {
        // Only the dots: what lies between them stays.
        FCanvas.Painter->setPen(FCanvas.FontColor);
        for (int x = from; x <= to; x += 2)
            FCanvas.Painter->drawPoint(x, y);
    } else if (DotLineCache) {
        DrawDotLineCached(*FCanvas.Painter, from, y, FCanvas.BrushColor, FCanvas.FontColor, to);
    } else {
        DrawDotLine(*FCanvas.Painter, from, y, FCanvas.BrushColor, FCanvas.FontColor, to - from + 1);
    }
}

QColor TEditor::RowBkColor(int) {
    return FColor;
}

// ---- The selection as it changes

namespace {
// Pixel spans [From, To) of one row.
struct TSpan {
    int From = 0, To = 0;
    bool Empty() const { return To <= From; }
};
} // namespace

// Each visible row's selected span before and after; the parts where they differ are painted now.
void TEditor::RepaintSelection() {
    if (!isVisible() || GetRowCount() == 0 || FRowHeight <= 0) {
        FDrawnSel = FSel;
        return;
    }
    const int left = GetLeftMargin(), width = viewport()->width(), top = GetTopMargin();
    const auto x = [&](int Col) { return std::max(left, left + (Col - FTopCol) * FCharWidth); };
    const auto spanOf = [&](const TSelectionRange& S, int Row) -> TSpan {
        if (Row < S.StartRow || Row > S.EndRow)
            return {};
        if (FSelectionMode == 1) {
            const QRect r = RangeRect(GetExpandedRowString(Row), Row, S.EndCol, S.StartCol);
            return {r.left(), r.right() + 1};
        }
        const int from = Row == S.StartRow ? x(S.StartCol) : left;
        const int to = Row == S.EndRow ? x(S.EndCol) : width;
        return {from, to};
    };
    const int first = std::max(FTopRow, std::min(FDrawnSel.StartRow, FSel.StartRow));
    const int last = std::min({FTopRow + FVisibleRowCount, GetRowCount() - 1, std::max(FDrawnSel.EndRow, FSel.EndRow)});
    const int height = FFontHeight + RowGap() + (FFillLineGap ? FMargin->Line() : 0);
    for (int row = first; row <= last; ++row) {
        const TSpan before = spanOf(FDrawnSel, row), after = spanOf(FSel, row);
        if (before.From == after.From && before.To == after.To)
            continue;
        const int y = top + (row - FTopRow) * FRowHeight;
        const auto repaint = [&](int From, int To) {
            if (To > From)
                viewport()->repaint(From, y, To - From, height);
        };
        if (before.Empty() || after.Empty() || before.To <= after.From || after.To <= before.From) {
            repaint(before.From, before.To);
            repaint(after.From, after.To);
        } else {
            repaint(std::min(before.From, after.From), std::max(before.From, after.From));
            repaint(std::min(before.To, after.To), std::max(before.To, after.To));
        }
    }
    FDrawnSel = FSel;
}

// ---- Caret-row underline

int TEditor::UnderlinePos(int Row) {
    const int top = GetTopMargin();
    const int y = top + (Row - FTopRow) * FRowHeight + FFontHeight;
    return y <= top || y > viewport()->height() ? -1 : y;
}

namespace {
// The underline's line in a colour during a paint; outside one the line is painted, drawn or not as
// the underline's state then says: at once when it goes (the pixels under it may be moved next, and
// must not carry it along), in the next paint when it comes, with all else that is dirty then.
void PaintUnderlineLine(TEditor& Editor, int Row, const QColor& Colour, bool Goes) {
    const int y = Editor.UnderlinePos(Row);
    if (!Editor.isVisible() || y == -1)
        return;
    const int left = Editor.GetLeftMargin();
    const QRect line(left, y, Editor.viewport()->width() - left, 1);
    if (QPainter* canvas = Editor.Canvas().Painter)
        canvas->fillRect(line, Colour);
    else if (Goes)
        Editor.viewport()->repaint(line);
    else
        Editor.viewport()->update(line);
}
} // namespace

void TEditor::DrawUnderline(int Row) {
    PaintUnderlineLine(*this, Row, OrDefault(FMarks->Underline()->Color(), FontColor()), false);
}

void TEditor::EraseUnderline(int Row) {
    PaintUnderlineLine(*this, Row, RowBkColor(Row), true);
}

void TEditor::HideUnderline() {
    if (FUnderlineHideCount++ == 0 && FMarks->Underline()->Visible() && !HasSelection())
        EraseUnderline(FRow);
}

void TEditor::ShowUnderline() {
    if (FUnderlineHideCount == 0)
        return;
    if (--FUnderlineHideCount == 0 && FMarks->Underline()->Visible() && !HasSelection())
        DrawUnderline(FRow);
}
