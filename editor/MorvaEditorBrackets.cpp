// Bracket matching at the caret and smart indentation.
#include "platform/Cp932.h"
#include "engine/Fountain.h"
#include "editor/MorvaEditorBase.h"
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"
#include "engine/TextPositions.h"

#include <QKeyEvent>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {
// The two strings run in parallel: a bracket's partner stands at the same index in the other one,
// so '<' at 1 pairs with '>' at 1.
constexpr std::string_view kOpenBrackets = "(<[{";
constexpr std::string_view kCloseBrackets = ")>]}";
// The partner is looked for at most this many rows away from the bracket.
constexpr int kPartnerRowLimit = 1000;

// The kind of a bracket-region token.
constexpr int kBracketTokenKind = 6;

// Byte offsets at which the characters of a Shift-JIS text start.
std::vector<int> CharStarts(std::string_view Text) {
    // Scanning must go by characters because the second byte of a Shift-JIS pair can equal '[',
    // ']', '{' or '}'. In the bytes 81 5B 28, the 5B is no bracket; the starts are 0 and 2.
    std::vector<int> starts;
    for (std::size_t at = 0; at < Text.size();) {
        starts.push_back(static_cast<int>(at));
        at += cp932::IsLeadByte(static_cast<unsigned char>(Text[at])) ? 2 : 1;
    }
    return starts;
}

// The start of the character that holds byte Index.
int CharStartOf(std::string_view Text, int Index) {
    // Byte 1 of the bytes 81 5B 28 gives 0, the start of its pair. An index past the end gives the
    // last character's start, and an empty text gives 0.
    int start = 0;
    for (const int at : CharStarts(Text)) {
        if (at > Index)
            break;
        start = at;
    }
    return start;
}

// Index must lie inside the text and be the start of a character; a second byte tested alone could
// pass for a single one.
bool IsSingleByteAt(std::string_view Text, int Index) {
    return !cp932::IsLeadByte(static_cast<unsigned char>(Text[static_cast<std::size_t>(Index)]));
}

bool IsBlankOrTab(char Ch) {
    return Ch == ' ' || Ch == '\t';
}
} // namespace

// ---- Does a bracket count

bool TMorvaEditorBase::IsCommentTokenKind(int Kind) const {
    return Kind == 7 || Kind == 24 || Kind == 25 || Kind == 38;
}

bool TMorvaEditorBase::IsCodeBracketAt(QPoint Point) {
    return IsCodeBracketAtPos(Point, 0, 0, false);
}

bool TMorvaEditorBase::IsCodeBracketAtPos(QPoint Point, int Row, int Col, bool UseRowCol) {
    // Answers true, so that the bracket counts, whenever there is nothing to judge by: the check
    // is switched off, the point hits no text, the row is out of range or no token is found there.
    if (!ParenComment)
        return true;
    int row = Row, index = 0;
    if (UseRowCol) {
        const std::string text = GetRowString(Row);
        // Columns and bytes differ where tabs or double-byte characters stand, so the column is
        // turned into a byte index through the attribute string. A negative column counts as 0.
        index = ColumnByteIndex(StrToAttributes(text), std::max(Col, 0), static_cast<int>(text.size()));
    } else if (!PosToRowStrIndex(Point.x(), Point.y(), row, index)) {
        return true;
    }
    const int count = GetRowCount();
    if (row < 0 || row >= count)
        return true;
    TTokenHit hit;
    if (!TokenAtRowIndex(row, index, true, true, hit))
        return true;
    TFountain* fountain = GetFountain();
    TFountainBracketCollection* items = fountain->Brackets();
    // The SQL scheme without its delimiter bracket keeps its own rule; it is known by class name so
    // that this layer needs no link to the colouring schemes.
    if (fountain->inherits("TSQLFountain3") && !fountain->property("Delimitter").toBool()) {
        // The rule below looks at the row above, which row 0 does not have.
        if (row == 0)
            return true;
        if (IsCommentTokenKind(hit.Kind))
            return false;
        if (hit.Kind != kBracketTokenKind)
            return true;
        const int previousTop = ScreenStrings().LineTopRow(row - 1);
        const bool stateKnown = ScreenStrings().GetBracketIndex(previousTop) != -2;
        const std::string& firstLeft = items->Count() > 0 ? items->Items(0)->LeftBracket() : std::string();
        // Inside a region token the bracket counts only if the bracket state of the line above is
        // known, that is, not -2, and the token does not start with the first item's left bracket.
        // An empty left bracket passes the second test.
        return stateKnown && (firstLeft.empty() || hit.Text.compare(0, firstLeft.size(), firstLeft) != 0);
    }
    if (IsCommentTokenKind(hit.Kind))
        return false;
    if (hit.Kind != kBracketTokenKind)
        return true;
    // The bracket item of the region: the one whose left bracket starts the token, else the one left
    // open at the start of the logical line.
    int item = ScreenStrings().GetBracketIndex(hit.LineTop);
    for (int k = 0; k < items->Count(); ++k) {
        const std::string& left = items->Items(k)->LeftBracket();
        if (!left.empty() && hit.Text.compare(0, left.size(), left) == 0) {
            item = k;
            break;
        }
    }
    // A negative index, when no item was matched or left open, is read as item 0.
    return !fountain->BracketIsComment(std::max(item, 0));
}

// ---- The partner

bool TMorvaEditorBase::ScanForPartner(int Row, int Pos, char Bracket, char Partner, bool Forward,
                                      TParenInfo& Found) {
    // From row 5000 a forward scan ends at row 6000 and a backward one at row 4000, or earlier at
    // the text's edge.
    const int last =
        Forward ? std::min(Row + kPartnerRowLimit, GetRowCount() - 1) : std::max(Row - kPartnerRowLimit, 0);
    // The starting bracket is already counted. In "(a(b)c)" from byte 0, the depth goes to 2 at
    // the inner '(', back to 1, and reaches 0 at byte 6, which is stored as Index 7 because
    // indexes in TParenInfo count from 1.
    int depth = 1;
    for (int row = Row; Forward ? row <= last : row >= last; row += Forward ? 1 : -1) {
        const std::string text = GetRowString(row);
        const std::vector<int> starts = CharStarts(text);
        // The characters of the row in scan order, past the bracket itself on its own row.
        std::vector<int> order;
        for (const int at : starts)
            if (row != Row || (Forward ? at > Pos : at < Pos))
                order.push_back(at);
        if (!Forward)
            std::reverse(order.begin(), order.end());
        for (const int at : order) {
            const char ch = text[static_cast<std::size_t>(at)];
            if (ch != Bracket && ch != Partner)
                continue;
            // IsCodeBracketAtPos takes a display column, so the bytes before the bracket are
            // measured with tabs expanded.
            const int col = ::ExpandedLength(std::string_view(text).substr(0, static_cast<std::size_t>(at)),
                                             ColumnRule());
            // Skipped brackets leave the depth alone, so one in a comment cannot close a pair in
            // the code.
            if (!IsCodeBracketAtPos(QPoint(), row, col, true))
                continue;
            depth += ch == Bracket ? 1 : -1;
            if (depth == 0) {
                Found = {row, at + 1, std::string(1, Partner)};
                return true;
            }
        }
    }
    return false;
}

// Index is a byte position counted from 1, and 0 is taken as 1. Fills FOpenParen and FCloseParen
// as a side effect; both texts stay empty when no bracket stands there.
bool TMorvaEditorBase::FindPartnerBracket(int Row, int Index) {
    FOpenParen.Text.clear();
    FCloseParen.Text.clear();
    if (Row < 0 || Row >= GetRowCount())
        return false;
    const std::string text = GetRowString(Row);
    const int index = std::max(Index, 1) - 1;
    if (index >= static_cast<int>(text.size()))
        return false;
    const int pos = CharStartOf(text, index);
    if (!IsSingleByteAt(text, pos))
        return false;
    const char ch = text[static_cast<std::size_t>(pos)];
    const std::size_t open = kOpenBrackets.find(ch), close = kCloseBrackets.find(ch);
    if (open == std::string_view::npos && close == std::string_view::npos)
        return false;
    // The bracket itself is stored even if the scan then fails, so one filled side means a bracket
    // without a partner. Only that case raises OnParenInfoChange here; a found pair is told by the
    // return value.
    const TParenInfo self{Row, pos + 1, std::string(1, ch)};
    bool found = false;
    if (open != std::string_view::npos) {
        FOpenParen = self;
        found = ScanForPartner(Row, pos, ch, kCloseBrackets[open], true, FCloseParen);
    } else {
        FCloseParen = self;
        found = ScanForPartner(Row, pos, ch, kOpenBrackets[close], false, FOpenParen);
    }
    if (!found)
        DoParenInfoChange();
    return found;
}

void TMorvaEditorBase::DoParenInfoChange() {
    if (OnParenInfoChange)
        OnParenInfoChange(this);
}

// ---- The pair at the caret

bool TMorvaEditorBase::FindBracketPairAtCaret() {
    // The search overwrites both positions, so the rows of the last pair are kept for
    // RepaintParenRows to clean up. If both slots still hold rows waiting for a repaint, they are
    // not replaced.
    if (FParenFound && (FPrevParenRows[0] == -1 || FPrevParenRows[1] == -1)) {
        FPrevParenRows[0] = FCloseParen.Row;
        FPrevParenRows[1] = FOpenParen.Row;
        FCloseParen.Row = FOpenParen.Row = -1;
    }
    const int row = Row();
    const std::string text = GetRowString(row);
    const int index = CaretByteIndex(row, Col());
    const auto isBracketAt = [&text](int At) {
        return At >= 0 && At < static_cast<int>(text.size()) &&
               (kOpenBrackets.find(text[static_cast<std::size_t>(At)]) != std::string_view::npos ||
                kCloseBrackets.find(text[static_cast<std::size_t>(At)]) != std::string_view::npos);
    };
    // The character right of the caret is tried first, then the one on its left. With the caret
    // behind "(a)", byte 3 is past the end, so byte 2, the ')', is used.
    if (isBracketAt(index) && IsCodeBracketAtPos(CaretPos(), row, Col(), true) &&
        FindPartnerBracket(row, index + 1))
        return true;
    // The byte before the caret may be the second half of a double-byte character, hence the
    // single-byte test. A bracket is one column wide, so Col() - 1 is its column.
    return index > 0 && isBracketAt(index - 1) && IsSingleByteAt(text, CharStartOf(text, index - 1)) &&
           IsCodeBracketAtPos(CaretPos(), row, Col() - 1, true) && FindPartnerBracket(row, index);
}

void TMorvaEditorBase::RepaintParenRows() {
    InvalidateRow(FOpenParen.Row);
    if (FCloseParen.Row != FOpenParen.Row)
        InvalidateRow(FCloseParen.Row);
    // Rows left from an earlier pair are repainted unless the caret or the current pair is on
    // them, and both slots are freed for the next search.
    for (int& pending : FPrevParenRows) {
        if (pending >= 0 && pending != Row() && pending != FOpenParen.Row && pending != FCloseParen.Row)
            InvalidateRow(pending);
        pending = -1;
    }
}

void TMorvaEditorBase::UpdateBracketPairAfterMove() {
    if (TextIsEmpty() && !Modified)
        return;
    const bool parenShown = FExMarks->ParenMark()->Visible();
    // The old pair's rows are marked for repaint before the search changes the positions, and the
    // new pair's rows after it; the other way round the old highlight would stay on screen.
    if (parenShown) {
        if (FParenFound)
            RepaintParenRows();
        FParenFound = FindBracketPairAtCaret();
        if (FParenFound)
            RepaintParenRows();
        else
            InvalidateRow(Row());
    }
    const bool caretRowRepaintDue =
        PrevRow() != Row() && (FExMarks->CurrentLine()->Visible() || Marks()->Underline()->Visible());
    if ((parenShown && FChangedSinceParen) || caretRowRepaintDue) {
        // The whole window is repainted on every second due call: the first raises the count to 1
        // and does nothing, the second reaches 2, repaints and starts again. FChangedSinceParen
        // stays set until then.
        if (++FParenRedrawCount >= 2) {
            InvalidateRows(TopRow(), TopRow() + VisibleRowCount());
            if (parenShown)
                FChangedSinceParen = false;
            FParenRedrawCount = 0;
        }
    }
    if (FUnderlineHideCount == 0 && Marks()->Underline()->Visible())
        DrawUnderline(Row());
}

void TMorvaEditorBase::JumpToMatchingBracket() {
    const int row = Row();
    const int index = CaretByteIndex(row, Col());
    const std::string text = GetRowString(row);
    // The byte of the bracket the caret starts from: right of the caret, else left of it.
    int used = 0;
    if (FindPartnerBracket(row, index + 1))
        used = CharStartOf(text, index);
    else if (index > 0 && FindPartnerBracket(row, index))
        used = CharStartOf(text, index - 1);
    else
        return;
    // Tells which end the caret started from by comparing bytes; the stored Index counts from 1.
    // In "(a)" with the caret at the end, used is 2 and the opening bracket is byte 0, so the
    // caret goes to the opening one.
    const bool fromOpening = FOpenParen.Row == row && FOpenParen.Index - 1 == used;
    const TParenInfo& target = fromOpening ? FCloseParen : FOpenParen;
    MoveCaretByOffset(target.Row, target.Index - 1);
}

// ---- Smart indent

bool TMorvaEditorBase::SmartIndentActive() const {
    return !ReadOnly() && !FUsePreview && SmartIndent && Caret()->AutoIndent && Fountain() &&
           Fountain()->SmartIndentEnabled();
}

void TMorvaEditorBase::InsertIndentLevel() {
    if (GetSelected())
        CleanSelection();
    InsertString(Caret()->TabIndent ? std::string("\t")
                                    : std::string(static_cast<std::size_t>(Caret()->TabSpaceCount()), ' '));
}

// Returns true only when it has put in the brace itself. On a line with anything but blanks, or
// with no open '{' above, it changes nothing and the key is typed as usual.
bool TMorvaEditorBase::OutdentClosingBrace() {
    const int top = ScreenStrings().LineTopRow(Row());
    const std::string text = LineTextOfRow(Row());
    if (!std::all_of(text.begin(), text.end(), IsBlankOrTab))
        return false;
    // Rows, not lines, are walked up: braces are single bytes and a wrap never splits a character.
    int depth = 1;
    for (int row = top - 1; row >= 0 && depth > 0; --row) {
        const std::string above = GetRowString(row);
        const std::vector<int> starts = CharStarts(above);
        for (auto at = starts.rbegin(); at != starts.rend() && depth > 0; ++at) {
            const char ch = above[static_cast<std::size_t>(*at)];
            depth += ch == '}' ? 1 : ch == '{' ? -1 : 0;
        }
    }
    if (depth > 0)
        return false;
    // One level is taken off the line's own blanks, not copied from the line of the opening brace:
    // a final tab, or up to TabSpaceCount spaces. Eight spaces with a count of 4 leave four.
    std::string indent = text;
    if (!indent.empty() && indent.back() == '\t') {
        indent.pop_back();
    } else {
        for (int k = 0; k < Caret()->TabSpaceCount() && !indent.empty() && indent.back() == ' '; ++k)
            indent.pop_back();
    }
    // The line holds only blanks, so it is replaced from its top row as a whole, with the brace
    // included.
    SetSelStart(static_cast<int>(RowStartOffset(top)));
    SetSelLength(static_cast<int>(text.size()));
    SetSelText(indent + "}");
    MoveCaretByOffset(top, static_cast<int>(indent.size()) + 1);
    return true;
}

bool TMorvaEditorBase::SmartIndentKey(QKeyEvent* Event) {
    if (!SmartIndentActive())
        return false;
    const int key = Event->key();
    // Other modifiers are masked out because Qt marks the keypad's Enter with one of its own,
    // which would fail the comparison below.
    const Qt::KeyboardModifiers modifiers =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        const int caretCol = std::max(LineStrIndex(Row(), Col()) - 1, 0);
        std::string head =
            ExpandTabs(LineTextOfRow(Row())).substr(0, static_cast<std::size_t>(caretCol));
        // Blanks between the brace and the caret are passed over, so "{  " still opens a level.
        while (!head.empty() && IsBlankOrTab(head.back()))
            head.pop_back();
        if (!head.empty() && head.back() == '{') {
            // The indent is posted rather than inserted here because the line break goes in only
            // after this method returns false; inserted now, it would land before the break.
            TMessageHandlers::Of(this).Set(kSmartIndentMessage, [this](TMessage&) -> LRESULT {
                InsertIndentLevel();
                return 0;
            });
            PostMessage(this, kSmartIndentMessage);
        }
        return false; // the line break itself goes in as usual
    }
    return Event->text() == QStringLiteral("}") && OutdentClosingBrace();
}

void TMorvaEditorBase::keyPressEvent(QKeyEvent* Event) {
    // A key that smart indent has used up must not reach the base class, or the brace would go in
    // twice.
    if (!MouseBusy() && SmartIndentKey(Event))
        return;
    TEditor::keyPressEvent(Event);
}
