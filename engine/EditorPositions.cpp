// The control's text positions: rows and logical lines, columns and byte indexes, pixels.
#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "engine/TextPositions.h"
#include "engine/TokenParser.h"
#include "engine/Fountain.h"

#include <algorithm>

// The rule points at the editor's own delimiters, so it must not outlive the editor. A WrapByte of
// 0 stands for no word wrap.
TColumnRule TEditor::ColumnRule() const {
    TColumnRule rule;
    rule.TabSpaceCount = FCaret ? FCaret->TabSpaceCount() : 8;
    rule.WrapByte = WordWrap() ? WrapOption()->WrapByte() : 0;
    rule.Delimiters = &FDelimiters;
    return rule;
}

std::string TEditor::GetRowString(int Row) const {
    return Row >= 0 && Row < GetRowCount() ? std::string(FScreenStrings->Text(Row)) : std::string();
}

// Attribute 1 marks a row that continues on the next one, 0 a row that ends with a line break.
// Rows outside the text answer 2, which is neither, so the loops that walk wrapped rows stop
// there.
int TEditor::GetRowAttribute(int Row) const {
    return Row >= 0 && Row < GetRowCount() ? FScreenStrings->GetRowAttribute(Row) : 2;
}

std::string TEditor::GetExpandedRowString(int Row) const {
    return Row >= 0 && Row < GetRowCount() ? ::ExpandTabs(FScreenStrings->Text(Row), ColumnRule()) : std::string();
}

int TEditor::ExpandedRowLength(int Row) const {
    return Row >= 0 && Row < GetRowCount() ? ::ExpandedLength(FScreenStrings->Text(Row), ColumnRule()) : 0;
}

int TEditor::LineToRow(int Line) const {
    if (!WordWrap())
        return Line;
    const int count = GetRowCount();
    int lines = 0;
    for (int k = 0; k < count; ++k) {
        if (lines == Line)
            return k;
        if (FScreenStrings->GetRowAttribute(k) != 1 || k == count - 1)
            ++lines;
    }
    return count;
}

int TEditor::RowToLine(int Row) const {
    if (!WordWrap())
        return Row;
    const int end = std::clamp(Row, 0, GetRowCount());
    int line = 0;
    for (int k = 0; k < end; ++k)
        line += FScreenStrings->GetRowAttribute(k) == 0 ? 1 : 0;
    return line;
}

int TEditor::CaretLineNumber() {
    return (FLeftbar->ShowNumberMode() == TEditorLeftbar::nmLine ? RowToLine(FRow) : FRow) + 1;
}

// One-based and in expanded columns, counted from the start of the logical line: Col 3 on a row
// that continues a row 10 columns wide gives 3 + 1 + 10 = 14.
int TEditor::LineStrIndex(int Row, int Col) const {
    int index = Col + 1;
    for (int k = Row - 1; k >= 0 && GetRowAttribute(k) == 1; --k)
        index += ExpandedRowLength(k);
    return index;
}

int TEditor::GetTextLength() const {
    return static_cast<int>(RowStartOffset(GetRowCount()));
}

bool TEditor::TextIsEmpty() const {
    // A line break counts as text, so one empty row that ends in a break is not an empty text.
    for (int row = 0; row < GetRowCount(); ++row)
        if (!FScreenStrings->Text(row).empty() || FScreenStrings->GetRowAttribute(row) == 0)
            return false;
    return true;
}

std::string TEditor::ExpandTabs(std::string_view Text) const {
    return ::ExpandTabs(Text, ColumnRule());
}

int TEditor::ExpandedLength(std::string_view Text) const {
    return ::ExpandedLength(Text, ColumnRule());
}

std::string TEditor::StrToAttributes(std::string_view Text) const {
    std::string attributes;
    StrToAttributes(Text, attributes);
    return attributes;
}

void TEditor::StrToAttributes(std::string_view Text, std::string& Attributes) const {
    RowColumnAttributes(Text, ColumnRule(), Attributes);
}

int TEditor::StartColToIndex(std::string_view Attributes, int Position) {
    return ::StartColToIndex(Attributes, Position);
}

int TEditor::EndColToIndex(std::string_view Attributes, int Position) {
    return ::EndColToIndex(Attributes, Position);
}

// Zero-based and in bytes, unlike LineStrIndex, with the wrapped rows above added. Row may equal
// the row count; it then reads as an empty row.
int TEditor::RowColToStrIndex(int Row, int Col) const {
    if (Row < 0 || Row > GetRowCount() || Col < 0)
        return -1;
    const std::string text = GetRowString(Row);
    int index = ColumnByteIndex(StrToAttributes(text), Col, static_cast<int>(text.size()));
    for (int k = Row - 1; k >= 0 && GetRowAttribute(k) == 1; --k)
        index += static_cast<int>(FScreenStrings->Text(k).size());
    return index;
}

int TEditor::LeadingBlankWidth(std::string_view Text) const {
    return ::LeadingBlankWidth(Text, ColumnRule());
}

std::string TEditor::GetLeadingBlanks(std::string_view Text) {
    return std::string(LeadingBlanks(Text));
}

// Finds the nearest line above whose first row has text, skipping empty lines and the continuation
// rows of wrapped ones. A line of blanks only is not empty and supplies its indent.
std::string TEditor::PrevLineIndent(int Row) const {
    if (Row <= 0 || Row > GetRowCount())
        return {};
    // Row may be the one just past the end, which the store is not asked about.
    const int top = Row < GetRowCount() ? FScreenStrings->LineTopRow(Row) : Row;
    for (int k = top - 1; k >= 0; --k) {
        const bool startsLine = k == 0 || FScreenStrings->GetRowAttribute(k - 1) == 0;
        if (startsLine && !FScreenStrings->Text(k).empty())
            return GetLeadingBlanks(FScreenStrings->Text(k));
    }
    return {};
}

// Row is not checked here, so it must exist. Negative Bytes count as 0. For a one-byte letter
// followed by a double-byte character, Bytes 2 gives the width of the letter alone.
int TEditor::PrefixWidth(int Row, int Bytes) const {
    const std::string_view text = FScreenStrings->Text(Row);
    // A count that ends inside a double-byte character stops before it; a lead byte that ends the row
    // has no trail and is a character of one byte.
    std::size_t end = 0;
    for (std::size_t next = 0; next <= static_cast<std::size_t>(std::max(Bytes, 0)) && next <= text.size();) {
        end = next;
        next += cp932::IsLeadByte(static_cast<unsigned char>(text[next])) && next + 1 < text.size() ? 2 : 1;
    }
    return ::ExpandedLength(std::string_view(text).substr(0, end), ColumnRule());
}

// ---- Pixels

bool TEditor::PosToRowStrIndex(int X, int Y, int& ARow, int& AIndex) {
    // Both results are reset first, so a caller that gets false does not see old values.
    ARow = -1;
    AIndex = -1;
    // Half a width is added before dividing: with a width of 8 and no margin or scrolling, X 11
    // gives column 1 and X 12 gives column 2.
    const int columnWidth = FCharWidth; // the character margin is part of it
    if (GetRowCount() == 0 || FCharWidth == 0 || FRowHeight <= 0 || X < GetLeftMargin() || Y < GetTopMargin())
        return false;
    // The nearer column boundary.
    const int col = (X + FCharWidth / 2 - GetLeftMargin()) / columnWidth + FTopCol;
    const int row = (Y - GetTopMargin()) / FRowHeight + FTopRow;
    if (row > GetRowCount())
        return false;
    // Set before the column test, so a point to the right of the text returns false but still
    // reports its row, with AIndex at -1.
    ARow = row;
    const std::string text = GetRowString(row);
    const std::string attributes = StrToAttributes(text);
    if (col >= static_cast<int>(attributes.size()))
        return false;
    AIndex = ColumnByteIndex(attributes, col, static_cast<int>(text.size()));
    return true;
}

// ---- Tokens

bool TEditor::TokenAtPos(int X, int Y, bool UseFountain, bool KeepBracketState, TTokenHit& Hit) {
    int row = 0, index = 0;
    return PosToRowStrIndex(X, Y, row, index) && TokenAtRowIndex(row, index, UseFountain, KeepBracketState, Hit);
}

bool TEditor::TokenAtRowIndex(int Row, int Index, bool UseFountain, bool KeepBracketState, TTokenHit& Hit) {
    if (Row < 0 || Row >= GetRowCount() || Index < 0)
        return false;
    int index = Index;
    const TEditorScreenStrings& store = *FScreenStrings;
    Hit.LineTop = store.LineTopRow(Row);
    TRowAttributeData state = TRowAttributeData::Unscanned(); // brackets off
    if (UseFountain) {
        // The scan starts at the top of the logical line, so it needs the state stored for that
        // row, not for Row. Without KeepBracketState only the bracket index is replaced.
        state = store.GetRowAttributeData(Hit.LineTop);
        if (!KeepBracketState)
            state.BracketIndex = -2;
    }
    // Index counts from Row, token positions from the line's top. Index 3 on the second row of a
    // line whose first row has 10 bytes becomes 13.
    for (int k = Hit.LineTop; k < Row; ++k)
        index += static_cast<int>(store.Text(k).size());
    // Held in a local because the parser is handed a pointer to its bytes, which must stay valid
    // through the loop.
    const std::string line = store.GetRowsText(Hit.LineTop, -1).Text;
    TFountain* fountain = GetFountain();
    if (!fountain)
        return false;
    const std::unique_ptr<TFountainParser> parser =
        UseFountain ? fountain->CreateParser() : TTokenParser::Create(fountain);
    parser->NewData(line.c_str(), state);
    // Stops at the first token that starts after index, so a position between two tokens finds
    // nothing. A token at 5 of length 3 covers 5 to 7.
    while (parser->NextToken() != 0 && parser->SourcePos() <= index) {
        if (index <= parser->SourcePos() + parser->TokenLength() - 1) {
            Hit.Start = parser->SourcePos();
            Hit.Length = parser->TokenLength();
            Hit.Kind = parser->TokenKind;
            Hit.Text = parser->TokenString();
            return true;
        }
    }
    return false;
}

// The result is not tested: on a miss the caller gets the initial values of a fresh TTokenHit.
void TEditor::TokenInfoFromPos(int X, int Y, bool UseFountain, bool KeepBracketState, std::string& Token, int& Kind) {
    TTokenHit hit;
    TokenAtPos(X, Y, UseFountain, KeepBracketState, hit);
    Token = hit.Text;
    Kind = hit.Kind;
}

void TEditor::SelectTokenAtPos(int X, int Y, bool UseFountain, bool KeepBracketState) {
    TTokenHit hit;
    if (!TokenAtPos(X, Y, UseFountain, KeepBracketState, hit))
        return;
    CleanSelection();
    // Start is an offset from LineTop, so a token that begins on an earlier wrapped row is
    // selected whole. The caret must be at its start before the length is set.
    MoveCaretByOffset(hit.LineTop, hit.Start);
    SetSelLength(hit.Length);
}

std::string TEditor::TokenFromPos(int X, int Y) {
    TTokenHit hit;
    TokenAtPos(X, Y, true, true, hit);
    return hit.Text;
}

int TEditor::TokenKindFromPos(int X, int Y) {
    TTokenHit hit;
    TokenAtPos(X, Y, true, true, hit);
    return hit.Kind;
}

// Scans with the scheme as TokenKindFromPos does, but without the bracket state carried into the
// line.
int TEditor::TokenKindFromPosNoBracket(int X, int Y) {
    TTokenHit hit;
    TokenAtPos(X, Y, true, false, hit);
    return hit.Kind;
}

// Goes through the caret's pixel position, so the limits of PosToRowStrIndex apply: a caret left
// of or above the margins finds nothing.
std::string TEditor::TokenFromCaret() {
    const QPoint at = CaretPos();
    TTokenHit hit;
    TokenAtPos(at.x(), at.y(), true, false, hit);
    return hit.Text;
}

int TEditor::TokenKindFromCaret() {
    const QPoint at = CaretPos();
    TTokenHit hit;
    TokenAtPos(at.x(), at.y(), true, false, hit);
    return hit.Kind;
}

// Words come from TTokenParser rather than the scheme's own parser, though a scheme must still be
// present. The bracket argument has no effect here.
std::string TEditor::WordFromPos(int X, int Y) {
    TTokenHit hit;
    TokenAtPos(X, Y, false, false, hit);
    return hit.Text;
}

std::string TEditor::WordFromCaret() {
    const QPoint at = CaretPos();
    return WordFromPos(at.x(), at.y());
}

void TEditor::SelectTokenFromCaret() {
    const QPoint at = CaretPos();
    SelectTokenAtPos(at.x(), at.y(), true, false);
}

// Selects by the same word rules as WordFromCaret, where SelectTokenFromCaret follows the scheme's
// tokens.
void TEditor::SelectWordFromCaret() {
    const QPoint at = CaretPos();
    SelectTokenAtPos(at.x(), at.y(), false, false);
}
