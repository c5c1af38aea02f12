// What the document editor paints over each row after the control drew its text: the caret row's
// background, the find and highlight hits, the marks of blanks, tabs and character classes, the
// bracket pair and own line numbers; and the caret row's repaint after each caret move.
#include "platform/Cp932.h"
#include "engine/DbcsStrings.h"
#include "editor/MorvaEditorBase.h"
#include "editor/RowMarkRules.h"

#include <QPainter>
#include <algorithm>

namespace {
// The range is half-open and shares the numbering of Hit.Start, which counts from 1 at the start
// of the whole line, not of the row. A hit with Start 3 and Length 2 covers 3 and 4 but not 5; one
// of length 0 covers nothing.
bool AnyHitCovers(const std::vector<TSearchInfo>& Hits, int At) {
    return std::any_of(Hits.begin(), Hits.end(),
                       [At](const TSearchInfo& Hit) { return At >= Hit.Start && At < Hit.Start + Hit.Length; });
}
} // namespace

QColor TMorvaEditorBase::HitBackground() const {
    const QColor colour = FExMarks->Hit()->BkColor();
    return colour.isValid() ? colour : Color();
}

// Fallback is used only when the chosen colour set has no valid background.
QColor TMorvaEditorBase::SelectionBackground(const QColor& Fallback) const {
    const TEditorColor* colours = GetHitSelected() ? View()->Colors()->Hit() : View()->Colors()->Select();
    return colours->BkColor().isValid() ? colours->BkColor() : Fallback;
}

// Sums the sizes of the wrapped rows that precede Row in its line, because hits are numbered
// through the whole line. After rows of 80 and 78 bytes the third row gets 158, so its first byte
// is position 159; the first row of a line gets 0.
int TMorvaEditorBase::RowLineOffset(int Row) const {
    int offset = 0;
    for (int row = FirstRowOfLine(Row); row < Row; ++row)
        offset += static_cast<int>(ScreenStrings().Text(row).size());
    return offset;
}

// Later steps paint over earlier ones, so the order matters: row background, find hits, highlight
// hits, then byte marks. Moving the background down would cover the marks.
void TMorvaEditorBase::PaintRowDecorations(const QRect& Rect, int X, bool Selected, int Row, const std::string& Text,
                                           int Y) {
    if (!isVisible() || !Canvas().Painter)
        return;
    const bool caretRow = Row == this->Row();
    bool underlineSteps = !FPlainRows;
    // The delete-row colour wins over the current-line colour and applies even to a selected row
    // or with FPlainRows set; the current-line colour gives way to both. Neither is painted in
    // preview.
    if (caretRow && FExMarks->DeleteRowMark()->Visible() && !FUsePreview) {
        PaintRowBackground(Rect, X, FExMarks->DeleteRowMark()->Color(), Row, Text, Y);
        underlineSteps = false;
    } else if (!FPlainRows && !Selected && caretRow && FExMarks->CurrentLine()->Visible() && !FUsePreview) {
        // Other rows already stand in their normal background.
        PaintRowBackground(Rect, X, FExMarks->CurrentLine()->Color(), Row, Text, Y);
    }
    // RepaintCaretRowAfterMove compares against this to find the row that must lose its colour, so
    // it is recorded even when no background was painted.
    if (caretRow)
        FLastCaretRow = Row;

    // On a selected row the hit text is left alone so the selection stays visible, but the
    // underline is still drawn.
    if (FExMarks->FindMark()->Visible() && (DrawHitColor || DrawHitUnderLine))
        PaintHits(PaintedFindHits(Row), Rect, X, Row, Text, DrawHitColor && !Selected, false, DrawHitUnderLine);
    if (FHighlightEnabled && !FHighlightText.empty())
        PaintHits(PaintedHighlightHits(Row), Rect, X, Row, Text, !Selected, true, false);
    PaintByteMarks(Rect, X, Selected, Row, Y);
    if (OwnLineNumbering)
        DrawLineNumber(Row, Rect, Y, X);
    if (underlineSteps && !caretRow && Marks()->Underline()->Visible())
        PaintUnderlineGap(Rect, X, Row, Text);
}

// Turns each hit from line positions into row bytes, then columns, then pixels. Text is indexed by
// column while raw is indexed by byte, so the two must not be swapped.
void TMorvaEditorBase::PaintHits(const std::vector<TSearchInfo>& Hits, const QRect& Rect, int X, int Row,
                                 const std::string& Text, bool DrawText, bool Highlight, bool Underline) {
    const std::string raw = GetRowString(Row);
    const int offset = RowLineOffset(Row), length = static_cast<int>(raw.size());
    // An exclusive edge: QRect::right() is the last pixel inside, hence the + 1.
    const int right = std::min(Rect.right() + 1, X + MaxLineColumns * CharWidth());
    const TColumnRule rule = ColumnRule();
    for (const TSearchInfo& hit : Hits) {
        // Cuts the hit to this row's share. With offset 80 and an 80-byte row, a hit on 79 to 82
        // gives bytes 1 to 2 here, while the row before paints its bytes 79 to 80.
        int first = std::max(hit.Start, offset + 1) - offset;
        const int last = std::min(hit.Start + hit.Length - 1, offset + length) - offset;
        if (first > last)
            continue;
        // A hit that begins on the second byte of a character is widened to the lead byte, so no
        // half character is drawn.
        if (IsTrailByteAt(raw, first))
            --first;
        const int col1 = ColumnOfByte(raw, first, rule), col2 = ColumnOfByte(raw, last + 1, rule);
        const int x1 = X + col1 * CharWidth(), x2 = X + col2 * CharWidth();
        const int from = std::max(x1, Rect.left()), to = std::min(x2, right);
        if (from >= to)
            continue;
        if (DrawText) {
            const QRect area = QRect(QPoint(x1, Rect.top()), QPoint(x2, Rect.top() + FontHeight() - 1)).intersected(Rect);
            // The start is capped because substr throws beyond the end of Text; a count that runs
            // too far is merely shortened.
            const std::string_view run =
                std::string_view(Text).substr(std::min<std::size_t>(col1, Text.size()), static_cast<std::size_t>(col2 - col1));
            Highlight ? DrawHighlightText(area, x1, run) : DrawHitText(area, x1, run);
        }
        if (Underline)
            DrawHitUnderline(from, to, Rect.top());
    }
}

void TMorvaEditorBase::PaintByteMarks(const QRect& Rect, int X, bool Selected, int Row, int Y) {
    const TMorvaEditorExMarks& m = *FExMarks;
    TMarkSwitches on;
    on.Control = m.SeigyoCode()->Visible();
    on.DBSpace = m.DBSpaceMark()->Visible();
    on.PlatformDependent = m.PlatformDependent()->Visible();
    on.DoubleByte = m.DoubleByte()->Visible();
    on.HalfKana = m.HalfDoubleByte()->Visible();
    on.HalfAlpha = m.HalfAlpha()->Visible();
    on.Space = m.SpaceMark()->Visible();
    on.Tab = m.TabMark()->Visible();
    on.Bracket = m.ParenMark()->Visible() && FParenFound;
    on.HalfDigit = m.HalfInteger()->Visible();
    on.ZeroBar = FZeroTopLine;
    // Leaves before the row is fetched and walked. A new switch has to be added to this test too,
    // or its mark would not appear when it is the only one on.
    if (!(on.Control || on.DBSpace || on.PlatformDependent || on.DoubleByte || on.HalfKana || on.HalfAlpha ||
          on.Space || on.Tab || on.Bracket || on.HalfDigit || on.ZeroBar))
        return;
    const std::string raw = GetRowString(Row);
    const int width = CharWidth();
    const int right = std::min(Rect.right() + 1, X + MaxLineColumns * width);
    const auto inside = [&](int x) { return x >= Rect.left() && x < right; };
    const auto bracketAt = [&](int Index) -> const TParenInfo* {
        for (const TParenInfo* paren : {&FOpenParen, &FCloseParen})
            if (paren->Row == Row && paren->Index == Index)
                return paren;
        return nullptr;
    };
    // Double-byte characters side by side go out as one run where their glyphs keep inside their
    // cells: the same picture as one by one.
    int runX = 0, runIndex = 0, runLength = 0;
    const auto flushRun = [&] {
        if (runLength == 0)
            return;
        const std::string_view text = std::string_view(raw).substr(static_cast<std::size_t>(runIndex) - 1,
                                                                   static_cast<std::size_t>(runLength));
        if (Canvas().Face({}).KeepsInside(text, width, FontHeight())) {
            DrawDoubleByteChar(runX, Y, Selected, QRect(runX, Y, runLength * width, FontHeight()).intersected(Rect), text);
        } else {
            // A character takes two bytes and two columns, so k serves as both byte and column
            // offset: at width 8 the second character has k = 2 and lies 16 pixels along.
            for (int k = 0; k < runLength; k += 2)
                DrawDoubleByteChar(runX + k * width, Y, Selected,
                                   QRect(runX + k * width, Y, 2 * width, FontHeight()).intersected(Rect), text.substr(k, 2));
        }
        runLength = 0;
    };
    ForEachByteMark(raw, ColumnRule(), on, [&](int Index) { return bracketAt(Index) != nullptr; },
                    [&](int Index, int Col, TByteMark Mark) {
                        const int x = X + Col * width;
                        const auto byte = static_cast<unsigned char>(raw[static_cast<std::size_t>(Index) - 1]);
                        // Index counts from 1, so Index < size means another byte follows. A lead
                        // byte at the very end of the row is treated as a single byte.
                        const bool pair = cp932::IsLeadByte(byte) && static_cast<std::size_t>(Index) < raw.size();
                        if (Mark == TByteMark::DoubleByte && pair && inside(x)) {
                            // A run continues only if the next character adjoins it in both bytes
                            // and pixels: a run from index 3 with length 4 accepts only index 7.
                            if (runLength > 0 && (runIndex + runLength != Index || runX + runLength * width != x))
                                flushRun();
                            if (runLength == 0) {
                                runX = x;
                                runIndex = Index;
                            }
                            runLength += 2;
                            return;
                        }
                        flushRun();
                        // Tested before the general bounds check because this mark is two columns
                        // wide: when its left half is scrolled out, the right half may still need
                        // painting.
                        if (Mark == TByteMark::DBSpace) {
                            if (inside(x))
                                DrawDBSpaceMark(x, Y, true);
                            else if (inside(x + width))
                                DrawDBSpaceMark(x, Y, false);
                            return;
                        }
                        if (!inside(x))
                            return;
                        const std::size_t size = pair ? 2 : 1;
                        const std::string_view text = std::string_view(raw).substr(static_cast<std::size_t>(Index) - 1, size);
                        const QRect cell = QRect(x, Y, static_cast<int>(size) * width, FontHeight()).intersected(Rect);
                        switch (Mark) {
                        // Adding 64 gives the caret-notation letter: byte 1 becomes A, byte 9
                        // becomes I.
                        case TByteMark::Control: DrawControlMark(x, Y, cell, static_cast<char>(byte + 64)); break;
                        case TByteMark::PlatformDependent: DrawPlatformDependentChar(cell, x, text); break;
                        // Visible pairs went into the run above, so only a lone byte arrives here.
                        case TByteMark::DoubleByte: DrawDoubleByteChar(x, Y, Selected, cell, text); break;
                        case TByteMark::HalfKana: DrawColoredChar(x, Y, m.HalfDoubleByte()->Color(), Selected, cell, text); break;
                        case TByteMark::HalfAlpha: DrawColoredChar(x, Y, m.HalfAlpha()->Color(), Selected, cell, text); break;
                        case TByteMark::Space: DrawSpaceMark(x, Y, Row, Selected); break;
                        case TByteMark::Tab: DrawTabMark(x, Y, Rect); break;
                        // The dereference relies on Bracket being reported only where the
                        // predicate passed to ForEachByteMark found one.
                        case TByteMark::Bracket: DrawBracket(Row, x, Index, Selected, bracketAt(Index)->Text, Y); break;
                        case TByteMark::HalfDigit: DrawColoredChar(x, Y, m.HalfInteger()->Color(), Selected, cell, text); break;
                        case TByteMark::ZeroBar: DrawZeroTopLine(x, Y, Selected, cell, text); break;
                        case TByteMark::DBSpace: break;
                        }
                    });
    // The last run has no later mark to push it out.
    flushRun();
}

// Tests the same switches as the painting code. Index is relative to the row, so with offset 80
// index 3 is looked up as 83.
bool TMorvaEditorBase::IsInFindHit(int Row, int Index) {
    if (!FExMarks->FindMark()->Visible() || !(DrawHitColor || DrawHitUnderLine))
        return false;
    return AnyHitCovers(PaintedFindHits(Row), RowLineOffset(Row) + Index);
}

bool TMorvaEditorBase::IsInHighlightHit(int Row, int Index) {
    if (!FHighlightEnabled || FHighlightText.empty())
        return false;
    return AnyHitCovers(PaintedHighlightHits(Row), RowLineOffset(Row) + Index);
}

// The returned reference is to a shared member that the next call refills, so don't hold it across
// a call for another row. An exception must not escape into Qt's painting; the row then simply
// shows no hits.
const std::vector<TSearchInfo>& TMorvaEditorBase::PaintedFindHits(int Row) {
    try {
        CollectRowHits(Row);
    } catch (...) {
        FHitList.clear();
    }
    return FHitList;
}

// Keeps its own list, so collecting highlights leaves the find hits intact.
const std::vector<TSearchInfo>& TMorvaEditorBase::PaintedHighlightHits(int Row) {
    try {
        CollectHighlightHits(Row);
    } catch (...) {
        FHighlightHits.clear();
    }
    return FHighlightHits;
}

// The old caret row loses its colour and the new one takes it; without a coloured row only the
// underline moves.
void TMorvaEditorBase::RepaintCaretRowAfterMove() {
    bool needDraw = false;
    // The handler may set needDraw to force a repaint although the caret stayed in its row; this
    // counts only while a row colour is on.
    if (OnAllDrawEvent)
        OnAllDrawEvent(this, needDraw);
    const bool rowColoured = FExMarks->CurrentLine()->Visible() || FExMarks->DeleteRowMark()->Visible();
    const bool changed = Row() != FLastCaretRow;
    if (rowColoured && (changed || needDraw)) {
        // Both rows are invalidated before FLastCaretRow is overwritten, since the old number is
        // needed to clear the old colour.
        InvalidateRow(FLastCaretRow);
        InvalidateRow(Row());
        FLastCaretRow = Row();
    } else if (Marks()->Underline()->Visible() && changed) {
        EraseUnderline(FLastCaretRow);
        FLastCaretRow = Row();
    }
}
