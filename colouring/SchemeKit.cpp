/*
 * Gives the colouring schemes one implementation of their common set-up and scanning work. Set-up
 * functions fill colours, bracket items and word lists. Token procedures start at ScanPos, move it
 * past the bytes they take and leave the result in TokenKind; their loops end at the latest on the
 * zero byte that closes the text. Colour lookup runs after the scan, from the kind and the last
 * bracket index it left in the parser. Two row functions follow a wrapped line across its rows,
 * where row attribute 1 means that the line goes on in the next row.
 */
#include "colouring/SchemeKit.h"

#include "platform/Cp932.h"
#include "engine/RowAttributeStringList.h"

#include <algorithm>
#include <iterator>

void SetColorDefault(TFountainColor& Color, unsigned int Value, TFountainColor::TFontStyles Style) {
    Color.SetColor(WinColor(Value));
    Color.SetStyle(Style);
}

// Color is wider than the 32-bit colour value, so every unsigned value can be passed and a
// negative one can still mean "no colour".
void AddBracketItem(TFountain& Scheme, const char* Left, const char* Right, long long Color) {
    TFountainBracketItem* item = Scheme.Brackets()->Add();
    item->SetLeftBracket(Left);
    item->SetRightBracket(Right);
    if (Color >= 0)
        item->ItemColor()->SetColor(WinColor(static_cast<unsigned int>(Color)));
}

void SetBracketColors(TFountain& Scheme, const TFountainColor& Value, std::initializer_list<std::string_view> Lefts) {
    TFountainBracketCollection* brackets = Scheme.Brackets();
    for (int i = 0; i < brackets->Count(); ++i) {
        TFountainBracketItem* item = brackets->Items(i);
        if (std::find(Lefts.begin(), Lefts.end(), item->LeftBracket()) != Lefts.end())
            item->ItemColor()->Assign(&Value);
    }
}

void AssignWordList(TFountain& Scheme, TStringList& List, const TStringList& Value) {
    List.Assign(Value);
    // The notification follows the assignment, so that whoever reacts to it reads the new words.
    Scheme.ChangeList()->ChangedProc(&Scheme);
}

void AddWords(TStringList& List, std::initializer_list<const char*> Words) {
    List.BeginUpdate();
    for (const char* word : Words)
        List.Add(word);
    List.EndUpdate();
}

// An empty Word matches any text, which is why MatchPrefixList skips empty entries itself.
bool TextBeginsWithWord(const char* Text, std::string_view Word, bool Folded) {
    bool trail = false;
    for (std::size_t i = 0; i < Word.size(); ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        const auto w = static_cast<unsigned char>(Word[i]);
        if (c == 0)
            return false;
        // The second byte of a double-byte character can have the value of an ASCII letter. With
        // 0x83 0x61 against 0x83 0x41, 0x83 is a lead byte, so the next pair is compared unfolded
        // and differs; folding would make two different characters equal.
        const bool fold = Folded && !trail;
        if ((fold ? FountainChars::UpperCaseTable[c] : c) != (fold ? FountainChars::UpperCaseTable[w] : w))
            return false;
        trail = !trail && cp932::IsLeadByte(c);
    }
    return true;
}

// List order decides, not length: with "a" listed before "ab", the text "abc" gives 1. A longer
// prefix must therefore stand before a shorter one that begins it.
int MatchPrefixList(const TStringList& Prefixes, const char* Text, bool Folded) {
    const auto fold = [Folded](char C) {
        const auto c = static_cast<unsigned char>(C);
        return Folded ? FountainChars::UpperCaseTable[c] : c;
    };
    const unsigned char first = fold(*Text);
    if (first == 0)
        return 0;
    const int count = Prefixes.Count();
    for (int i = 0; i < count; ++i) {
        const std::string& prefix = Prefixes.StringAt(i);
        // Comparing the first byte here spares the full comparison for entries that cannot match.
        if (!prefix.empty() && fold(prefix[0]) == first && TextBeginsWithWord(Text, prefix, Folded))
            return static_cast<int>(prefix.size());
    }
    return 0;
}

// The result is a snapshot: it has to be gathered again after the list or the folding changes, or
// MayBegin may refuse a byte that now begins an entry. FFolded is kept so that MayBegin folds its
// byte the same way.
void TPrefixStarts::Gather(const TStringList& Prefixes, bool Folded) {
    FStarts = {};
    FFolded = Folded;
    const int count = Prefixes.Count();
    for (int i = 0; i < count; ++i) {
        const std::string& prefix = Prefixes.StringAt(i);
        if (prefix.empty())
            continue;
        const auto c = static_cast<unsigned char>(prefix[0]);
        FStarts.In[Folded ? FountainChars::UpperCaseTable[c] : c] = true;
    }
}

// For example, the rows "=c" and "ut" of one line read "=cut": the last row takes "ut" off Word,
// the row before it takes "=c", and nothing is left at the line's first row. Index must be an
// existing row.
bool LineReads(const TRowAttributeStringList& Rows, int Index, std::string_view Word, bool Indented) {
    const auto blanks = [](std::string_view Text) {
        return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) <= ' '; });
    };
    // From the last row back to the line's first, each row's bytes are matched against the end of
    // what is left of Word; once it is used up, only an indent may come before it.
    for (int k = Index;; --k) {
        const std::string_view row = Rows.Text(k);
        const std::size_t taken = std::min(row.size(), Word.size());
        if (row.substr(row.size() - taken) != Word.substr(Word.size() - taken))
            return false;
        Word.remove_suffix(taken);
        // Bytes are left over in the row only when Word has been used up, so they stand before the
        // word and can only be an indent.
        if (taken < row.size() && !(Indented && blanks(row.substr(0, row.size() - taken))))
            return false;
        // The line's first row is reached here; anything still left of Word means the line is too
        // short.
        if (k == 0 || Rows.GetRowAttribute(k - 1) != 1)
            return Word.empty();
    }
}

int RowsToLineEnd(const TRowAttributeStringList& Rows, int Index) {
    const int last = Rows.Count() - 1;
    int rows = 0;
    std::size_t read = 0;
    // The limit is tested before a row is added, so the last row counted may reach beyond it.
    // Stopping at the last row keeps the Text call below within the list.
    while (Index + rows < last && Rows.GetRowAttribute(Index + rows) == 1 && read < TRowScanner::kReadAheadReach) {
        ++rows;
        read += Rows.Text(Index + rows).size();
    }
    return rows;
}

bool TokenInList(const TFountainParser& Parser, const TStringList& List) {
    using namespace FountainKinds;
    const unsigned char kind = Parser.TokenKind;
    // The cheap tests come first, so the token's string is built only when a lookup can succeed.
    if (Parser.Resumed || kind == KindEnd || kind == KindBracket || kind == KindComment || List.Count() == 0)
        return false;
    int index = 0;
    return List.Find(Parser.TokenString(), index);
}

void RescanAs(TFountainParser& Parser, unsigned char Kind) {
    (Parser.*Parser.CharTable[static_cast<unsigned char>(*Parser.ScanPos)])();
    // Kind is set after the handler has run, because handlers set TokenKind themselves and would
    // overwrite it.
    Parser.TokenKind = Kind;
}

TFountainColor* BracketColor(const TFountainParser& Parser) {
    const TFountainBracketCollection* brackets = Parser.Fountain->Brackets();
    const int index = Parser.LastBracketIndex;
    // The index comes from an earlier scan and may lie outside the collection, for instance when
    // no bracket was met or items have since been removed.
    if (index < 0 || index >= brackets->Count())
        return nullptr;
    return brackets->Items(index)->ItemColor();
}

void HyphenWordProc(TFountainParser& Parser, unsigned char Kind) {
    Parser.TokenKind = Kind;
    while (FountainChars::IdentChars(*Parser.ScanPos) || *Parser.ScanPos == '-')
        ++Parser.ScanPos;
}

// On false, Colour is left untouched and the caller can go on to its own kinds. True does not
// promise a colour: for a bracket it may be null.
bool KindColour(const TFountainParser& Parser, const TKindColours& Colours, TFountainColor*& Colour) {
    using namespace FountainKinds;
    switch (Parser.TokenKind) {
    case KindSymbol: Colour = Colours.Symbol; return true;
    case KindInteger:
    case KindReal: Colour = Colours.Int; return true;
    case KindBracket: Colour = BracketColor(Parser); return true;
    case KindComment: Colour = Colours.Comment; return true;
    case KindReserve: Colour = Colours.Reserve; return true;
    case KindIdent: Colour = Colours.Ank; return true;
    case KindDBSymbol:
    case KindDBDigits:
    case KindDBLatin:
    case KindHiragana:
    case KindKatakana:
    case KindKanji:
    case KindKanaSymbol:
    case KindKana: Colour = Colours.DBCS; return true;
    case KindUrl: Colour = Colours.Url; return true;
    case KindMail: Colour = Colours.Mail; return true;
    default: return false;
    }
}

void SlashCommentProc(TFountainParser& Parser) {
    if (Parser.ScanPos[1] == '/')
        Parser.CommentProc();
    else
        Parser.SymbolProc();
}

// "0x1F" returns true with ScanPos on "1"; "017" returns false, also with ScanPos on "1".
// TokenKind is not set here, so the caller has to follow with a run procedure such as HexRunProc.
bool TakeZeroX(TFountainParser& Parser) {
    ++Parser.ScanPos;
    if (*Parser.ScanPos != 'x' && *Parser.ScanPos != 'X')
        return false;
    ++Parser.ScanPos;
    return true;
}

// The kind is set even when no digit follows, so a bare "0x" still becomes a token of Kind.
void HexRunProc(TFountainParser& Parser, unsigned char Kind) {
    Parser.TokenKind = Kind;
    while (FountainChars::HexDigits(*Parser.ScanPos))
        ++Parser.ScanPos;
}

void DecimalRunProc(TFountainParser& Parser, unsigned char Kind) {
    Parser.TokenKind = Kind;
    while (FountainChars::Digits(*Parser.ScanPos))
        ++Parser.ScanPos;
}

bool PropertyWordProc(TFountainParser& Parser, std::initializer_list<std::string_view> Enders) {
    using namespace FountainKinds;
    // Enders are tried first, so a word that is also in the list below ends the declaration. When
    // no word matches, neither TokenKind nor ElementIndex is changed here.
    for (const std::string_view word : Enders)
        if (Parser.MatchIdent(word)) {
            Parser.TokenKind = KindIdent;
            Parser.ElementIndex = 0;
            return true;
        }
    for (const std::string_view word : {"index", "read", "write"})
        if (Parser.MatchIdent(word)) {
            Parser.TokenKind = KindReserve;
            return true;
        }
    return false;
}

bool KeepsOwnColour(const char* PropName, std::initializer_list<const char*> Extra) {
    static const char* const kKept[] = {"Ank",     "Comment", "DBCS",     "Int",      "Str",       "Reserve",
                                        "Color",   "Symbol",  "Url",      "Mail",     "Select",    "Hit",
                                        "EofMark", "RetMark", "WrapMark", "HideMark", "Underline", "Constant"};
    const auto named = [PropName](const char* name) { return qstricmp(PropName, name) == 0; };
    return std::any_of(std::begin(kKept), std::end(kKept), named) || std::any_of(Extra.begin(), Extra.end(), named);
}
