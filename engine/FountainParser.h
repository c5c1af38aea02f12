#pragma once
// The token scanner of the colouring framework: it splits one display row of Shift-JIS text into
// tokens, each with a kind, through two tables of handlers (one indexed by the byte that starts a
// token, one by the kind of a token that a wrapped row end cut). A scheme's parser derives from it,
// replaces table entries for its own tokens and maps kinds to its colours.
//
// The scanner never reads past the zero byte that ends the text it was given: a lead byte just before
// that zero is a character of one byte, and every look-ahead stops at the zero.
#include "engine/RowAttributeData.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class TFountain;
class TFountainColor;

// Token kinds of the framework. Schemes number their own kinds from 26 on.
namespace FountainKinds {
inline constexpr unsigned char KindEnd = 0; // no token: the end of the row
inline constexpr unsigned char KindSymbol = 1;
inline constexpr unsigned char KindMalformed = 2; // a stray byte of a broken double-byte character
inline constexpr unsigned char KindInteger = 3;
inline constexpr unsigned char KindReal = 4;
inline constexpr unsigned char KindBracket = 6;
inline constexpr unsigned char KindComment = 7; // to the end of the line
inline constexpr unsigned char KindReserve = 8;
inline constexpr unsigned char KindTab = 9;
inline constexpr unsigned char KindIdent = 11;
inline constexpr unsigned char KindDBSymbol = 12;
inline constexpr unsigned char KindDBDigits = 14;
inline constexpr unsigned char KindDBLatin = 15;
inline constexpr unsigned char KindHiragana = 16;
inline constexpr unsigned char KindKatakana = 17;
inline constexpr unsigned char KindKanji = 18;
inline constexpr unsigned char KindKanaSymbol = 19;
inline constexpr unsigned char KindKana = 20;
inline constexpr unsigned char KindUrl = 21;
inline constexpr unsigned char KindMail = 22;
inline constexpr unsigned char KindHex = 23;
inline constexpr unsigned char KindSingleQuoted = 24;
inline constexpr unsigned char KindDoubleQuoted = 25;
inline constexpr unsigned char KindEntity = 41;
inline constexpr unsigned char KindPlatformDependent = 42;
} // namespace FountainKinds

// A set of token kinds.
using TKindSet = std::bitset<256>;

// A set of bytes.
struct TCharClass {
    std::array<bool, 256> In{};
    constexpr bool operator()(unsigned char C) const { return In[C]; }
    constexpr bool operator()(char C) const { return In[static_cast<unsigned char>(C)]; }
};

namespace FountainChars {
namespace detail {
// The bytes of the given inclusive ranges.
constexpr TCharClass Ranges(std::initializer_list<std::pair<unsigned char, unsigned char>> Ranges) {
    TCharClass result;
    for (const auto& [first, last] : Ranges)
        for (int c = first; c <= last; ++c)
            result.In[static_cast<std::size_t>(c)] = true;
    return result;
}
constexpr TCharClass Complement(TCharClass Class) {
    for (bool& in : Class.In)
        in = !in;
    return Class;
}
constexpr TCharClass Without(TCharClass Class, unsigned char C) {
    Class.In[C] = false;
    return Class;
}
constexpr std::array<unsigned char, 256> UpperCase() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return table;
}
} // namespace detail

inline constexpr TCharClass MailChars = detail::Ranges({{'!', '!'},
                                                        {'$', '&'},
                                                        {'*', '*'},
                                                        {',', '9'},
                                                        {';', ';'},
                                                        {'=', '='},
                                                        {'?', 'Z'},
                                                        {'^', '_'},
                                                        {'a', 'z'},
                                                        {'~', '~'}});
inline constexpr TCharClass UrlChars = detail::Ranges({{'!', '!'},
                                                       {'#', '#'},
                                                       {'%', '&'},
                                                       {'+', '+'},
                                                       {'-', ':'},
                                                       {'=', '='},
                                                       {'?', 'Z'},
                                                       {'_', '_'},
                                                       {'a', 'z'},
                                                       {'~', '~'}});
// The bytes at which IsUrl and IsMail may succeed.
inline constexpr TCharClass UrlStarts = detail::Ranges({{'f', 'f'}, {'h', 'h'}, {'w', 'w'}});
inline constexpr TCharClass MailStarts = detail::Without(MailChars, '@');
inline constexpr TCharClass IdentChars = detail::Ranges({{'0', '9'}, {'A', 'Z'}, {'a', 'z'}, {'_', '_'}});
inline constexpr TCharClass IdentDelimiters = detail::Complement(IdentChars);
inline constexpr TCharClass Digits = detail::Ranges({{'0', '9'}});
inline constexpr TCharClass HexDigits = detail::Ranges({{'0', '9'}, {'A', 'F'}, {'a', 'f'}});
// "a" to "z" on "A" to "Z", every other byte on itself.
inline constexpr std::array<unsigned char, 256> UpperCaseTable = detail::UpperCase();
} // namespace FountainChars

class TFountainParser;
// What a scheme names as its parser class: makes a ready parser for the scheme.
using TFountainParserClass = std::unique_ptr<TFountainParser> (*)(TFountain* Fountain);

// One parser scans one row at a time; it is made per job (CreateParser of the scheme) and freed by
// whoever made it, before the scheme goes.
class TFountainParser : public TRowScanner {
public:
    // A handler: sets TokenKind and advances ScanPos over the token.
    using TProc = void (TFountainParser::*)();

    // Raises EFountainError without a scheme. Use Make, which also fills the tables of P.
    explicit TFountainParser(TFountain* Fountain);
    ~TFountainParser() override;
    TFountainParser(const TFountainParser&) = delete;
    TFountainParser& operator=(const TFountainParser&) = delete;

    template <class P> static std::unique_ptr<TFountainParser> Make(TFountain* Fountain) {
        auto parser = std::make_unique<P>(Fountain);
        parser->InitMethodTable();
        return parser;
    }

    // Fills CharTable and ResumeTable; a scheme calls the inherited one first and then replaces entries.
    virtual void InitMethodTable();
    // Over bytes 1-8 and 10-32 (not over the zero, not over tab). NextToken asks it only where a byte
    // 1-32 stands at the scan position.
    virtual void SkipBlanks();
    // The current token's text is in the scheme's reserved words (never while Resumed, nor for kinds
    // 0, 6 and 7).
    virtual bool IsReserveWord();
    // A left bracket of the first items starts at the scan position: BracketIndex is set and the scan
    // moves past it.
    virtual bool IsBracketProc();
    virtual void BracketProc();
    // A name, an "@" and a dotted host start at the scan position; moves past the first "." after the "@".
    virtual bool IsMail();
    virtual void MailProc();
    // "ftp:", "http:", "https:" or "www." (case-sensitive) at the scan position; moves past it.
    virtual bool IsUrl();
    virtual void UrlProc();
    virtual void ReserveResumeProc();
    virtual void NullProc();
    virtual void TabProc();
    virtual void LFProc();
    virtual void CRProc();
    virtual void CommentProc();
    virtual void HexProc();
    virtual void IntegerProc();
    virtual void IdentProc();
    virtual void DBSymbolProc();
    virtual void DBProc();
    virtual void DBKanjiProc();
    virtual void KanaSymbolProc();
    virtual void KanaProc();
    virtual void SymbolProc();
    virtual void SingleQuotationProc();
    virtual void DoubleQuotationProc();
    // Continues the token carried over from the previous row.
    virtual void WrappedTokenProc();
    // Chooses the handler of a new token.
    virtual void NextTokenProc();
    // Kind becomes KindReserve when the current token is a reserved word.
    virtual void ClassifyToken(unsigned char& Kind);
    // Kinds whose tokens a wrapped row end does not cut: the next row continues them with their
    // ResumeTable handler.
    virtual void WrappedTokenSet(TKindSet& Set);
    // Kinds that last to the end of the logical line.
    virtual void LineEndTokenSet(TKindSet& Set);
    // Not in the base tables: vendor and user areas of the character set (kind 42, else kanji).
    virtual void PlatformDependentProc();
    // Not in the base tables: a character entity reference after "&" (kind 41, else an identifier).
    virtual void HTMLEntityProc();

    // Starts a row: Text ends with a zero byte and stays valid while the row is scanned.
    virtual void NewData(const char* Text, const TRowAttributeData& Data);
    // The rows after row Index that its scan reads, so that a token cut by the wrap is taken whole: none
    // where it ends its line; else the next row, and the rows after it while a run of mail characters
    // goes on through them whole (an address is known only at the "." after its "@"), as far as
    // kMailReach bytes past the row.
    int RowsReadAhead(const TRowAttributeStringList& Rows, int Index) const override;
    static constexpr std::size_t kMailReach = 256;
    static_assert(kMailReach <= kReadAheadReach);
    // From the state at the start of row Index, the state at the start of row Index + 1.
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                TRowAttributeData& Data) override;
    // Scans one token and returns its kind; 0 at the end of the row.
    virtual unsigned char NextToken();
    // The colour of the current token; null for the editor's own colours.
    virtual TFountainColor* TokenToFountainColor() = 0;

    int SourcePos() const { return static_cast<int>(TokenStart - TextStart); }
    int TokenLength() const { return static_cast<int>(ScanPos - TokenStart); }
    std::string TokenString() const { return std::string(TokenStart, ScanPos); }
    // Word stands at the scan position, ASCII case folded, followed by a byte of IdentDelimiters:
    // moves past it. An empty word never matches.
    bool MatchIdent(std::string_view Word);

    // The token choice of a scheme: IsBracketProc (when no bracket is open or off), IsUrl and IsMail,
    // each asked only where an O(1) test leaves it a chance: the byte at the scan position begins a left
    // bracket, a URL prefix or a mail address, and (mail) the position lies outside a run of mail
    // characters that already failed. Most tokens of a row never reach the recognisers themselves.
    bool OpensBracket() { return BracketIndex == -1 && FBracketStarts(*ScanPos) && IsBracketProc(); }
    bool StartsUrl() { return FountainChars::UrlStarts(*ScanPos) && IsUrl(); }
    bool StartsMail() { return FountainChars::MailStarts(*ScanPos) && !InFailedMailRun() && IsMail(); }

    // Calls the CharTable handler of the byte at the scan position. The framework's identifier and symbol
    // handlers, the most frequent, are called through Self (the parser itself), which a final parser class
    // P resolves without the virtual table; any other entry is called through the table as it stands.
    template <class P> static void CallCharHandler(P& Self) {
        const TProc handler = Self.CharTable[ByteAt(Self.ScanPos)];
        if (handler == &TFountainParser::IdentProc)
            Self.IdentProc();
        else if (handler == &TFountainParser::SymbolProc)
            Self.SymbolProc();
        else
            (Self.*handler)();
    }

    // The scanner's state, for the handlers of schemes and for the callers that drive it.
    TFountain* const Fountain;
    const char* TextStart = "";
    const char* TokenStart = TextStart;
    const char* ScanPos = TextStart;
    unsigned char TokenKind = 0;
    int BracketIndex = -1;     // -1 none, 0 or more the open item, -2 brackets off for this row
    int LastBracketIndex = -2; // the item of the latest bracket token
    int ElementIndex = 0;
    int AuxState = 0;
    unsigned char SubState = 0;
    TDataString DataString;
    unsigned char RowAttribute = 0;
    unsigned char PrevRowAttribute = 0;
    unsigned char PendingKind = 0; // kind of the token carried over from the previous row
    int PendingLength = 0;         // its bytes in this row; 0 when its handler continues it
    bool Resumed = false;          // the current token is the carried-over one
    std::array<TProc, 256> CharTable{};
    std::array<TProc, 256> ResumeTable{};

protected:
    // No bracket item of the scheme has a left bracket: no bracket region can open.
    bool OpensNoBracket() const;
    // The body of NextToken with Choose in place of NextTokenProc. A parser whose token choice is final
    // makes its NextToken of this with that choice called directly, sparing a call through the virtual
    // table for each token.
    template <class TChoice> unsigned char ScanToken(TChoice Choose) {
        // Blanks are bytes 1-32: where another byte stands, as before most tokens, none is to be skipped.
        if (ByteAt(ScanPos) - 1U < 32U)
            SkipBlanks();
        TokenStart = ScanPos;
        Resumed = PendingKind != 0;
        if (IsRowEnd(*ScanPos))
            TokenKind = FountainKinds::KindEnd;
        else if (PendingKind != 0)
            WrappedTokenProc();
        else if (BracketIndex >= 0)
            BracketProc();
        else
            Choose();
        // A handler that took nothing would make its caller loop for ever: the token takes one character.
        if (TokenKind != FountainKinds::KindEnd && ScanPos == TokenStart && !Resumed)
            StepChar();
        return TokenKind;
    }
    // The body of UpdateRowAttributeData with Next(RowEnd) in place of NextToken: a parser whose
    // NextToken is final makes its row update of this with that NextToken called directly. RowEnd is the
    // end of the row's own text, which the scan may pass where a wrap cuts a token.
    template <class TNext>
    void UpdateRowWith(TNext Next, int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data) {
        TRowUpdate update;
        if (!BeginRowUpdate(Index, Rows, Data, update))
            return;
        const char* const rowEnd = update.Text + update.Length;
        int bracket = Data.BracketIndex;
        int element = Data.ElementIndex;
        unsigned char subState = Data.SubState;
        while (const unsigned char kind = Next(rowEnd)) {
            update.LastKind = kind;
            bracket = BracketIndex;
            if (kind == FountainKinds::KindBracket)
                update.SavedBracket = LastBracketIndex;
            update.SavedElement = ElementIndex;
            if (ScanPos - TextStart > update.Length) {
                update.Crossing = true;
                break;
            }
            element = ElementIndex;
            subState = SubState;
        }
        Data.BracketIndex = bracket;
        Data.ElementIndex = element;
        Data.SubState = subState;
        FinishRowUpdate(Index, Rows, Data, update);
    }
    // For the row update of a final parser class P (this parser) whose NextToken is ScanToken of a token
    // choice that asks brackets, URLs and mail addresses and otherwise calls the character table, and does
    // nothing more: passes over the tokens from the scan position that the table's framework identifier and
    // symbol handlers make and that end by RowEnd, as that NextToken would one by one. Such tokens
    // change none of the state a row update keeps, so a row of them (a long run of "a-a-...") costs a
    // tight loop rather than a pass through the row update per token. Stops before a blank, a row end,
    // a carried-over token, an open bracket, any byte that may begin a bracket, a URL or a mail address
    // still untested, and any other handler: NextToken takes the token there.
    template <class P> void SkipTableTokens(const char* RowEnd) {
        static_assert(std::is_final_v<P> && std::is_same_v<decltype(&P::IdentProc), TProc> &&
                          std::is_same_v<decltype(&P::SymbolProc), TProc>,
                      "the framework's identifier and symbol handlers are what P's table calls");
        if (PendingKind != 0 || BracketIndex >= 0)
            return;
        const bool bracketsAsked = BracketIndex == -1;
        const char* p = ScanPos;
        const char* tokenStart = p;
        unsigned char kind = 0;
        for (;;) {
            const unsigned char c = ByteAt(p);
            if (c - 1U < 32U || IsRowEnd(static_cast<char>(c)) || (bracketsAsked && FBracketStarts(c)) ||
                FountainChars::UrlStarts(c) || (FountainChars::MailStarts(c) && !InFailedMailRun(p)))
                break;
            const TProc handler = CharTable[c];
            const char* end = p;
            unsigned char tokenKind = 0;
            if (handler == &TFountainParser::IdentProc) {
                while (FountainChars::IdentChars(*end))
                    ++end;
                tokenKind = FountainKinds::KindIdent;
            } else if (handler == &TFountainParser::SymbolProc) {
                end = p + 1;
                tokenKind = FountainKinds::KindSymbol;
            }
            // Another handler, a byte that the identifier handler does not take (NextToken steps over
            // it), or a token that reaches into the next row: NextToken's.
            if (end == p || end > RowEnd)
                break;
            tokenStart = p;
            kind = tokenKind;
            p = end;
        }
        if (p == ScanPos)
            return;
        TokenStart = tokenStart;
        ScanPos = p;
        TokenKind = kind;
    }
    // A handler of a parser class derived from this one, for the tables.
    template <class P> static TProc Handler(void (P::*Method)()) { return static_cast<TProc>(Method); }
    // Steps over one character: two bytes at a lead byte unless the second is the zero.
    void StepChar();
    // Text begins with Word (byte for byte); stops at the zero that ends Text.
    static bool TextBeginsWith(const char* Text, std::string_view Word);
    // The same with ASCII case folded on both sides.
    static bool TextBeginsWithFolded(const char* Text, std::string_view Word);
    // The body of a quoted string after its opening quote (one character): up to and with the closing
    // quote, a doubled quote standing for itself; at most to the end of the row.
    void ScanQuoted(std::string_view Quote);
    static bool IsRowEnd(char C) { return C == '\0' || C == '\n' || C == '\r'; }
    // The row being scanned begins a line: the row before it does not wrap into it.
    bool RowBeginsLine() const { return PrevRowAttribute != 1; }
    // The scan position is the first byte of a line.
    bool AtLineStart() const { return ScanPos == TextStart && RowBeginsLine(); }
    static unsigned char ByteAt(const char* P) { return static_cast<unsigned char>(*P); }

private:
    // A row update under way: the row's text (with the rows it reads ahead appended) and what the token
    // loop leaves for the row's end.
    struct TRowUpdate {
        const char* Text = "";
        int Length = 0;
        int RowsAhead = 0;
        int SavedBracket = -1;
        int SavedElement = 0;
        unsigned char LastKind = 0;
        bool Crossing = false; // the loop stopped at a token that reaches into the next row
    };
    // Before the token loop: false when the row needs no scan (Data is then final); else starts the scan.
    bool BeginRowUpdate(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data,
                        TRowUpdate& Update);
    // True when the rows the update read ahead hold only blanks and end the line.
    static bool ReachesOnlyLineEndBlanks(int Index, const TRowAttributeStringList& Rows, const TRowUpdate& Update);
    // After the token loop: the token carried into the next row, if any.
    void FinishRowUpdate(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data,
                         const TRowUpdate& Update);
    void StepExponent();
    bool InFailedMailRun() const { return InFailedMailRun(ScanPos); }
    bool InFailedMailRun(const char* P) const {
        const std::ptrdiff_t start = P - TextStart;
        return start > FMailFailFrom && start < FMailFailTo;
    }
    // The bytes that begin a left bracket of the scheme, gathered when a row starts: IsBracketProc looks
    // no further at any other byte. Every byte until the first row.
    TCharClass FBracketStarts = FountainChars::detail::Complement({});
    // A row with the rows it reads ahead appended, for the look-ahead over a wrapped row end.
    std::string FJoined;
    // The run of mail characters between these offsets from TextStart holds no mail address: IsMail
    // fails at once from any start inside it, which keeps a row's scan linear in its length.
    std::ptrdiff_t FMailFailFrom = 0;
    std::ptrdiff_t FMailFailTo = 0;
};
