// Tab and Space over a block of rows: indenting by soft tab, by one space or by a tab, and taking one
// step of indentation away. The whole block is one replacement of rows, so one undo step.
#include "engine/CaretHidden.h"
#include "engine/DbcsStrings.h"
#include "engine/Editor.h"
#include "engine/TextPositions.h"

#include <algorithm>

namespace {
// Being in an unnamed namespace, these values cannot be named in the class's header, so they
// travel as plain int through IndentBlock and IndentBox.
enum TIndentKind { ikSoftTab, ikSpace, ikTab, ikUnIndent };

// Besides tab and space, the byte pair 0x81 0x40 counts as a blank. The cast matters where char is
// signed: 0x81 would otherwise compare as a negative number and never match.
bool StartsWithBlank(std::string_view Text) {
    return !Text.empty() && (Text[0] == '\t' || Text[0] == ' ' ||
                             (Text.size() >= 2 && static_cast<unsigned char>(Text[0]) == 0x81 && Text[1] == 0x40));
}

// A negative count gives an empty string; cast to size_t unclamped, it would become a huge length.
std::string Spaces(int Count) {
    return std::string(static_cast<std::size_t>(std::max(Count, 0)), ' ');
}
} // namespace

// A selection holding a line break, or Force, indents whole rows; anything else replaces the
// selection with spaces, one space or one tab. Does nothing when read-only.
void TEditor::InsertTab(bool Space, bool Force) {
    if (FReadOnly)
        return;
    const bool block = Force || (GetSelLength() > 0 && GetSelText().find("\r\n") != std::string::npos);
    if (block) {
        // Space takes the soft-tab path when SpaceIndentMode is 0, even with SoftTab off. The last
        // branch serves Tab without SoftTab, and Space under any mode other than 0 and 1.
        if ((FCaret->SoftTab && !Space) || (Space && SpaceIndentMode == 0))
            IndentBlockSoftTab();
        else if (Space && SpaceIndentMode == 1)
            IndentBlockBySpace();
        else
            IndentBlockByTab();
        return;
    }
    if (!Space && FCaret->SoftTab) {
        // Spaces up to the next tab stop of the caret's place in its logical line, less one for
        // each visible width the line runs before it; never none and never more than a tab.
        const int p = std::max(GetCaretStrIndex() - 1, 0), step = std::max(FCaret->TabSpaceCount(), 1);
        // The remainder of a negative number is negative in C++, so step is added and the
        // remainder taken again: with step 4, a difference of -1 gives 3. A result of 0 becomes a
        // full step on the next line.
        const int n = ((TabAdvance(p, ColumnRule()) - p / std::max(FVisibleColCount, 1)) % step + step) % step;
        SetSelText(Spaces(n == 0 ? step : n));
        return;
    }
    // Overwriting works by widening the selection by one, so that SetSelText replaces what
    // follows. Soft tabs have returned by now and so only insert.
    if (FOverWrite)
        SetSelLength(GetSelLength() + 1);
    SetSelText(Space ? " " : "\t");
}

// IndentBox ignores ikSoftTab, so a box selection is sent on as ikSpace.
void TEditor::IndentBlockSoftTab() {
    IndentBlock(FSelectionMode == 1 ? ikSpace : ikSoftTab);
}

void TEditor::IndentBlockBySpace() {
    IndentBlock(ikSpace);
}

void TEditor::IndentBlockByTab() {
    IndentBlock(ikTab);
}

void TEditor::UnIndentBlock() {
    if (FSelectionMode == 0)
        IndentBlock(ikUnIndent);
}

// Indenting needs FSelectionState 2, while unindenting also runs in other states on the rows FSel
// names. All new texts, edges and the caret column are worked out from the old rows first; only
// then are the rows replaced.
void TEditor::IndentBlock(int Kind) {
    if (Kind != ikUnIndent && FSelectionState != 2)
        return;
    const int count = GetRowCount();
    if (FSelectionMode == 1) {
        IndentBox(Kind);
        return;
    }
    const int first = FSel.StrStartRow;
    // StrEndIndex is the last selected byte, so -1 means the selection stops before the first byte
    // of its end row, and that row is left out. Rows 3 to 6 with -1 give 3 to 5, but never fewer
    // than the first row. With no rows at all, last is -1 and the method returns.
    const int last = std::min(FSel.StrEndIndex == -1 ? std::max(first, FSel.StrEndRow - 1) : FSel.StrEndRow, count - 1);
    if (first > last)
        return;
    const int tabWidth = FCaret->TabSpaceCount();
    const int softStep = TabAdvance(0, ColumnRule());
    const bool wrap = WordWrap();

    // The new text of one row, and where a column of it goes, by the kind's rule.
    struct TRowPlan {
        bool Changed = false;
        std::string Text;
        int Blanks = 0;      // the new width of the leading blanks (prefix rules)
        int TabShift = 0;    // the column shift of the tab rules
        int Floor = 0;       // the lowest column of the tab rules
    };
    const auto plan = [&](int Row) {
        TRowPlan p;
        const std::string t = GetRowString(Row);
        p.Text = t;
        // A row whose predecessor has attribute 1 continues that row's line, so it has no
        // indentation of its own and stays as it is.
        if (wrap && Row > 0 && GetRowAttribute(Row - 1) == 1)
            return p;
        if (Kind == ikUnIndent ? !StartsWithBlank(t) : IsRowExemptFromIndent(Row))
            return p;
        if (t.empty() && (Kind == ikUnIndent || SkipEmptyLineIndent))
            return p;
        const int blanks = LeadingBlankWidth(t);
        p.Changed = true;
        switch (Kind) {
        // The leading blanks are rebuilt as spaces: a width of 2 with a step of 4 gives 6.
        case ikSoftTab: p.Blanks = t.empty() ? tabWidth : std::max(blanks, 0) + softStep; break;
        case ikSpace: p.Blanks = std::max(blanks, 0) + 1; break;
        // The tab goes in front and the existing blanks stay untouched, hence the return before
        // the rebuilding below.
        case ikTab:
            p.Text = "\t" + t;
            p.TabShift = tabWidth;
            p.Floor = std::max(blanks, 0) + tabWidth;
            return p;
        default:
            // Only the one tab byte is removed; blanks after it survive, and columns move left by
            // a tab width.
            if (t[0] == '\t') {
                p.Text = t.substr(1);
                p.TabShift = -tabWidth;
                p.Floor = blanks - tabWidth;
                return p;
            }
            // Steps back to the previous multiple of the tab width: with width 4, 6 blanks lose 2
            // and 8 lose 4.
            const int step = blanks % tabWidth == 0 ? tabWidth : blanks % tabWidth;
            p.Blanks = std::max(blanks - step, 0);
        }
        p.Text = Spaces(p.Blanks) + TrimLeftBlanks(t);
        return p;
    };
    // The new column of an edge at byte Index of a changed row.
    const auto newCol = [&](int Row, const TRowPlan& p, int Index, int OldCol) {
        // Tab rules shift the column but keep it off the leading blanks. Adding a tab of 4 before
        // 2 blanks makes the floor 6, so column 1 goes to 6 and column 5 to 9.
        if (p.TabShift != 0 || Kind == ikTab)
            return std::max(p.Floor, OldCol + p.TabShift);
        // Prefix rules re-indent just the text before the edge and measure it. This reads the old
        // row, so it must run before UpdateRows. An edge within the blanks lands at their new end.
        const std::string before = GetRowString(Row).substr(0, static_cast<std::size_t>(std::max(Index, 0)));
        return std::max(p.Blanks, ExpandedLength(Spaces(p.Blanks) + TrimLeftBlanks(before)));
    };
    const auto indexOf = [&](const std::string& Text, int Col) { return Col - FillersBefore(StrToAttributes(Text), Col); };

    std::vector<TRowPlan> plans;
    std::string text;
    for (int row = first; row <= last; ++row) {
        plans.push_back(plan(row));
        text += plans.back().Text;
        // Only rows with attribute 0 get a line break; wrapped rows are joined directly, so the
        // line stays one.
        if (GetRowAttribute(row) == 0)
            text += "\r\n";
    }
    // Decided while FSel still holds the old edges, so the anchor can follow the same end of the
    // selection afterwards.
    const bool anchorAtStart =
        FAnchorRow < FSel.StrEndRow || (FAnchorRow == FSel.StrEndRow && FAnchorCol < FSel.EndCol);
    TSelectionRange s = FSel;
    const TRowPlan& top = plans.front();
    if (top.Changed) {
        s.StartCol = newCol(first, top, FSel.StrStartIndex, FSel.StartCol);
        s.StrStartIndex = indexOf(top.Text, s.StartCol);
    }
    // An end at -1 lies before any text of its row and does not move. Otherwise the inclusive
    // index becomes an edge with + 1 and turns back with - 1.
    if (FSel.StrEndIndex != -1 && FSel.StrEndRow <= last && plans.back().Changed) {
        s.EndCol = newCol(last, plans.back(), FSel.StrEndIndex + 1, FSel.EndCol);
        s.StrEndIndex = indexOf(plans.back().Text, s.EndCol) - 1;
    }
    int caretCol = FCol;
    if (FRow >= first && FRow <= last && plans[static_cast<std::size_t>(FRow - first)].Changed)
        caretCol = newCol(FRow, plans[static_cast<std::size_t>(FRow - first)], CaretByteIndex(FRow, FCol), FCol);
    {
        // The block limits the guard's life to the update. The selection and caret are set after
        // the new rows are in, since their columns refer to the new text.
        const TCaretHidden hidden(*this, false);
        FScreenStrings->UpdateRows(first, last - first + 1, text);
        StoreEdited();
        FSel = s;
        FAnchorCol = anchorAtStart ? s.StartCol : s.EndCol;
        FAnchorIndex = anchorAtStart ? s.StrStartIndex : s.StrEndIndex + 1;
        SetCol(caretCol);
    }
    // With an inclusive end, start equal to end + 1 means nothing is selected, as with start 0 and
    // end -1.
    if (s.StrStartRow == s.StrEndRow && s.StrStartIndex == s.StrEndIndex + 1) {
        CleanSelection();
    } else {
        FDrawnSel = FSel;
        Invalidate();
    }
}

// Changes text at the box's left column, row by row, and leaves FSel as it was. Soft tabs arrive
// here as ikSpace.
void TEditor::IndentBox(int Kind) {
    if (Kind == ikUnIndent || Kind == ikSoftTab)
        return;
    const int first = FSel.StartRow;
    const int last = std::min(FSel.EndRow, GetRowCount() - 1);
    if (first > last)
        return;
    std::string text;
    for (int row = first; row <= last; ++row) {
        std::string t = GetRowString(row);
        const std::string attributes = StrToAttributes(t);
        int k = StartColToIndex(attributes, FSel.StartCol + 1) - 1; // 0-based first byte of the box
        int col = FSel.StartCol;
        // Rows that do not qualify are still added to the text unchanged, because the whole range
        // is replaced.
        const bool qualifies = !(WordWrap() && row > 0 && GetRowAttribute(row - 1) == 1) && !IsRowExemptFromIndent(row);
        if (Kind == ikTab) {
            // A row that ends at or before the box column is not padded out to reach it.
            if (qualifies && static_cast<int>(t.size()) > k)
                t.insert(static_cast<std::size_t>(k), 1, '\t');
        } else {
            if (col < static_cast<int>(attributes.size())) {
                const char a = attributes[static_cast<std::size_t>(col)];
                // Within a run of '3' cells, col walks left to the cell before the run, or to
                // column 0, so that the blanks are measured from there.
                if (a == '3') {
                    k = ColumnByteIndex(attributes, col, static_cast<int>(t.size()));
                    while (col > 0 && attributes[static_cast<std::size_t>(col)] == '3')
                        --col;
                } else if (a == '5' && k >= 2 && t[static_cast<std::size_t>(k) - 1] == 0x40) {
                    k -= 2; // back to the lead byte of a full-width blank
                    --col;
                } else if (a == '5') {
                    // k already lies past this character, as the test above reads its second byte
                    // at k - 1; col moves up to match.
                    ++col;
                }
            }
            if (qualifies && static_cast<int>(t.size()) > k) {
                // The run of blanks at the box column grows by one space.
                const std::string expanded = ExpandTabs(t);
                // The width is counted on the expanded text, where a full-width blank is 2. For
                // "ab  cd" with the box at column 2, run is 2 and the row becomes "ab", three
                // spaces, "cd".
                int run = 0;
                for (int c = col; c < static_cast<int>(expanded.size());) {
                    if (expanded[static_cast<std::size_t>(c)] == ' ')
                        c += 1, run += 1;
                    else if (c + 1 < static_cast<int>(expanded.size()) &&
                             static_cast<unsigned char>(expanded[static_cast<std::size_t>(c)]) == 0x81 &&
                             expanded[static_cast<std::size_t>(c) + 1] == 0x40)
                        c += 2, run += 2;
                    else
                        break;
                }
                t = t.substr(0, static_cast<std::size_t>(k)) + Spaces(run + 1) + TrimLeftBlanks(t.substr(static_cast<std::size_t>(k)));
            }
        }
        text += t;
        if (GetRowAttribute(row) == 0)
            text += "\r\n";
    }
    const TCaretHidden hidden(*this, false);
    FScreenStrings->UpdateRows(first, last - first + 1, text);
    StoreEdited();
}
