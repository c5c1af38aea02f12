#include "editor/MorvaEditorSPSQLBasic.h"

#include "engine/EditorStrings.h"
#include "engine/Fountain.h"
#include "engine/FountainParser.h"
#include "editor/search/SjisChars.h"

#include <algorithm>

namespace {

// Bytes a keyword may stand next to.
bool IsBoundaryByte(char C) {
    switch (C) {
    case '\0': case '\t': case '\n': case '\r': case ' ': case '(': case ')': case ',': case '.': case '/': case ';':
        return true;
    default:
        return false;
    }
}

// The characters before Start and from End on leave the keyword standing alone: the text's edge, a
// double-byte character or a boundary byte.
bool StandsAlone(std::string_view Text, std::size_t Start, std::size_t End) {
    if (Start > 0) {
        std::size_t previous = 0;
        for (std::size_t at = 0; at < Start; at += CharLengthAt(Text, at))
            previous = at;
        if (CharLengthAt(Text, previous) == 1 && !IsBoundaryByte(Text[previous]))
            return false;
    }
    return End >= Text.size() || CharLengthAt(Text, End) == 2 || IsBoundaryByte(Text[End]);
}

// One character at a time: tabs, and full-width spaces when asked, become spaces.
std::string BlanksToSpaces(std::string_view Text, bool WideSpaces) {
    std::string out;
    out.reserve(Text.size());
    for (std::size_t at = 0; at < Text.size();) {
        const std::size_t length = CharLengthAt(Text, at);
        if (length == 1 && Text[at] == '\t')
            out += ' ';
        else if (WideSpaces && length == 2 && Text.substr(at, 2) == "\x81\x40")
            out += ' ';
        else
            out.append(Text.substr(at, length));
        at += length;
    }
    return out;
}

std::string Trimmed(std::string_view Text) {
    const auto blank = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
    std::size_t first = 0, last = Text.size();
    while (first < last && blank(Text[first]))
        ++first;
    while (last > first && blank(Text[last - 1]))
        --last;
    return std::string(Text.substr(first, last - first));
}

// Text up to the first of the stop bytes, which are all single-byte and hence never inside a
// double-byte character's lead position.
std::string CutBefore(std::string_view Text, std::string_view Stops) {
    for (std::size_t at = 0; at < Text.size(); at += CharLengthAt(Text, at))
        if (CharLengthAt(Text, at) == 1 && Stops.find(Text[at]) != std::string_view::npos)
            return std::string(Text.substr(0, at));
    return std::string(Text);
}

// The character-aligned position of the last byte of Stops in Text, or npos.
std::size_t LastOf(std::string_view Text, std::string_view Stops) {
    std::size_t found = std::string_view::npos;
    for (std::size_t at = 0; at < Text.size(); at += CharLengthAt(Text, at))
        if (CharLengthAt(Text, at) == 1 && Stops.find(Text[at]) != std::string_view::npos)
            found = at;
    return found;
}

// The character-aligned position of Needle in Text from From on, or npos.
std::size_t FindAligned(std::string_view Text, std::string_view Needle, std::size_t From) {
    for (std::size_t at = 0; at < Text.size(); at += CharLengthAt(Text, at))
        if (at >= From && Text.substr(at, Needle.size()) == Needle)
            return at;
    return std::string_view::npos;
}

std::vector<std::uint16_t> FoldedCodes(std::string_view Text) {
    std::vector<std::uint16_t> codes;
    for (std::size_t at = 0; at < Text.size();) {
        const std::size_t length = CharLengthAt(Text, at);
        const auto byte = [&](std::size_t k) { return static_cast<std::uint16_t>(static_cast<unsigned char>(Text[k])); };
        codes.push_back(FuzzyFold(length == 2 ? static_cast<std::uint16_t>(byte(at) << 8 | byte(at + 1)) : byte(at)));
        at += length;
    }
    return codes;
}

bool IsCommentOrStringKind(int Kind) {
    using namespace FountainKinds;
    return Kind == KindEnd || Kind == KindBracket || Kind == KindComment || Kind == KindSingleQuoted ||
           Kind == KindDoubleQuoted;
}

bool SameEntries(const TOutline& A, const TOutline& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TOutlineEntry& X, const TOutlineEntry& Y) {
        return X.Text == Y.Text && X.Keyword == Y.Keyword;
    });
}

} // namespace

int OutlineKeywordIndex(std::string_view Word) {
    static const auto keywords = [] {
        std::array<std::vector<std::uint16_t>, TMorvaEditorSPSQLBasic::kOutlineKeywords.size()> folded;
        for (std::size_t k = 0; k < folded.size(); ++k)
            folded[k] = FoldedCodes(TMorvaEditorSPSQLBasic::kOutlineKeywords[k]);
        return folded;
    }();
    const std::vector<std::uint16_t> word = FoldedCodes(Word);
    const auto found = std::find(keywords.begin(), keywords.end(), word);
    return found == keywords.end() ? -1 : static_cast<int>(found - keywords.begin());
}

std::string OutlineEntryText(std::string_view Text, int Keyword, std::size_t Start, std::size_t End) {
    using K = TMorvaEditorSPSQLBasic;
    const std::string_view text(Text);
    switch (Keyword) {
    case K::okProcedure:
    case K::okFunction:
    case K::okCursor: {
        const std::string_view after = text.substr(std::min(End + 1, text.size()));
        return CutBefore(Trimmed(BlanksToSpaces(after, false)), std::string_view("\0\t\n\r ();[]", 10));
    }
    case K::okOpenCursor: {
        const std::size_t assign = FindAligned(text, ":=", 0);
        const std::string target = Trimmed(BlanksToSpaces(text.substr(0, assign == std::string_view::npos ? 0 : assign), true));
        const std::size_t cut = LastOf(target, "/\n");
        return (cut == std::string_view::npos ? target : target.substr(cut + 1)) + " OPEN";
    }
    case K::okCloseCursor: {
        const std::size_t open = FindAligned(text, "(", End);
        if (open == std::string_view::npos)
            return " CLOSE";
        const std::size_t close = FindAligned(text, ")", open + 1);
        const std::size_t length = close == std::string_view::npos ? std::string_view::npos : close - open - 1;
        return Trimmed(text.substr(open + 1, length)) + " CLOSE";
    }
    case K::okOpen:
    case K::okClose:
    case K::okCommit:
    case K::okRollback:
        return CutBefore(text, std::string_view("\0\n\r;", 4));
    default:
        return std::string(text.substr(Start, End - Start));
    }
}

TMorvaEditorSPSQLBasic::TMorvaEditorSPSQLBasic(QWidget* Parent) : TMorvaEditorSP(Parent) {
    FMatcher.SetUseFuzzyCharDic(true);
    TKeywordChoice choice{};
    std::fill(choice.begin(), choice.begin() + okSelect, true);
    SelectOutlineKeywords(choice);
    SetHighlightEnabled(true);
}

void TMorvaEditorSPSQLBasic::SelectOutlineKeywords(const TKeywordChoice& Choice) {
    FChoice = Choice;
    FPattern.clear();
    for (std::size_t k = 0; k < Choice.size(); ++k) {
        if (!Choice[k])
            continue;
        if (!FPattern.empty())
            FPattern += '|';
        FPattern += kOutlineKeywords[k];
    }
    if (!FPattern.empty())
        FMatcher.SetRegExp(FPattern);
}

int TMorvaEditorSPSQLBasic::TokenKindAt(int Row, std::string_view Text, std::size_t Index) const {
    TFountain* fountain = GetFountain();
    if (!fountain)
        return 0;
    TEditorScreenStrings& store = ScreenStrings();
    if (store.GetRowAttributeData(Row).BracketIndex == -2)
        store.RescanFrom(Row, false);
    const std::unique_ptr<TFountainParser> parser = fountain->CreateParser();
    const std::string text(Text); // the parser reads up to a NUL
    parser->NewData(text.c_str(), store.GetRowAttributeData(Row));
    while (parser->NextToken() != 0) {
        const auto start = static_cast<std::size_t>(parser->SourcePos());
        if (start > Index)
            break;
        if (Index < start + static_cast<std::size_t>(parser->TokenLength()))
            return parser->TokenKind;
    }
    return 0;
}

bool TMorvaEditorSPSQLBasic::FindKeyword(int Row, std::string_view Text, std::size_t& Start, std::size_t& End) {
    for (std::size_t from = 0; from < Text.size() && FMatcher.MatchFrom(Text, from, Start, End);) {
        if (End <= Start)
            break; // the keywords never match empty
        if (StandsAlone(Text, Start, End) &&
            (!FKeywordTokenTest || !IsCommentOrStringKind(TokenKindAt(Row, Text, Start))))
            return true;
        from = End;
    }
    return false;
}

void TMorvaEditorSPSQLBasic::RebuildOutline() {
    if (!FOutlineEnabled || KeyRepeating || !GetFountain() || FPattern.empty())
        return;
    FOutline.clear();
    const TEditorScreenStrings& store = ScreenStrings();
    const int count = store.Count();
    for (int row = 0; row < count; ++row) {
        // A row is read where it stands; a wrapped one together with the row that continues it.
        std::string_view text = store.Text(row);
        if (store.GetRowAttribute(row) == 1 && row + 1 < count) {
            FJoinedRows.assign(text);
            FJoinedRows += store.Text(row + 1);
            text = FJoinedRows;
        }
        std::size_t start = 0, end = 0;
        if (!FindKeyword(row, text, start, end))
            continue;
        const int keyword = OutlineKeywordIndex(text.substr(start, end - start));
        if (keyword >= 0)
            FOutline.push_back({OutlineEntryText(text, keyword, start, end), row, keyword});
    }
}

void TMorvaEditorSPSQLBasic::CheckOutlineChanged() {
    if (!FOutlineEnabled || !OnOutLineChange)
        return;
    const int lines = Lines()->Count();
    const bool linesChanged = lines != FCheckedLineCount;
    FCheckedLineCount = lines;
    RebuildOutline();
    if (!linesChanged && SameEntries(FOutline, FPublishedOutline))
        return;
    FPublishedOutline = FOutline;
    DoOutLineChange();
}

void TMorvaEditorSPSQLBasic::DoReadEnd() {
    TMorvaEditorSP::DoReadEnd();
    RebuildOutline();
}
