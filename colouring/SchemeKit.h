#pragma once
// Small pieces the colouring schemes share: Windows colour values, colour defaults, word-list
// properties and the prefix and word tests of their scanners.
#include "engine/Fountain.h"
#include "engine/FountainParser.h"

#include <QColor>
#include <string_view>

// A colour given as a Windows colour value $00BBGGRR.
constexpr QColor WinColor(unsigned int Value) {
    return QColor(static_cast<int>(Value & 0xFF), static_cast<int>((Value >> 8) & 0xFF),
                  static_cast<int>((Value >> 16) & 0xFF));
}

namespace WinColors {
inline constexpr unsigned int clBlack = 0x000000;
inline constexpr unsigned int clMaroon = 0x000080;
inline constexpr unsigned int clGreen = 0x008000;
inline constexpr unsigned int clOlive = 0x008080;
inline constexpr unsigned int clGray = 0x808080;
inline constexpr unsigned int clLime = 0x00FF00;
inline constexpr unsigned int clPurple = 0x800080;
inline constexpr unsigned int clSilver = 0xC0C0C0;
inline constexpr unsigned int clRed = 0x0000FF;
inline constexpr unsigned int clBlue = 0xFF0000;
inline constexpr unsigned int clFuchsia = 0xFF00FF;
} // namespace WinColors

// The reader and the writer of a published colour property Name over the scheme's own colour F##Name:
// the writer copies the given colour.
#define FOUNTAIN_COLOR_PROPERTY(Name)                                                                          \
    TFountainColor* Name() const { return F##Name.get(); }                                                     \
    void Set##Name(const TFountainColor* Value) { F##Name->Assign(Value); }

// The reader and the writer of a published word list Name over the scheme's own list F##Name, and the
// wide-string pair a Q_PROPERTY(QStringList Name READ Name##Strings WRITE Set##Name##Strings) names:
// the writer copies the words and tells every editor of the scheme.
#define FOUNTAIN_WORD_LIST_PROPERTY(Name)                                                                      \
    TStringList* Name() const { return F##Name.get(); }                                                        \
    void Set##Name(const TStringList& Value) { AssignWordList(*this, *F##Name, Value); }                       \
    QStringList Name##Strings() const { return ToStrings(*F##Name); }                                          \
    void Set##Name##Strings(const QStringList& Value) {                                                        \
        TStringList words;                                                                                     \
        FromStrings(Value, words);                                                                             \
        Set##Name(words);                                                                                      \
    }

// The scheme a parser was made for, as its own class; raises EFountainError with Message when the
// parser was given a scheme of another class.
template <class TScheme> TScheme* SchemeOfClass(TFountain* Fountain, const char* Message) {
    auto* Scheme = qobject_cast<TScheme*>(Fountain);
    if (!Scheme)
        throw EFountainError(Message);
    return Scheme;
}

// Adds a bracket item from Left to Right; a Color of -1 leaves the item without a colour of its own.
void AddBracketItem(TFountain& Scheme, const char* Left, const char* Right, long long Color = -1);

// Copies Value into every bracket item of Scheme whose left bracket is one of Lefts (byte for byte).
void SetBracketColors(TFountain& Scheme, const TFountainColor& Value, std::initializer_list<std::string_view> Lefts);

// Sets a colour item's foreground and style (the background stays the editor's own).
void SetColorDefault(TFountainColor& Color, unsigned int Value, TFountainColor::TFontStyles Style = {});

// Replaces the words of one of the scheme's lists and tells every editor of the scheme.
void AssignWordList(TFountain& Scheme, TStringList& List, const TStringList& Value);

// Adds the words of a table to a list.
void AddWords(TStringList& List, std::initializer_list<const char*> Words);

// Text begins with Word. Folded: ASCII letters compare without regard to case, double-byte
// characters byte for byte (their second byte is never folded). Stops at the zero ending Text.
bool TextBeginsWithWord(const char* Text, std::string_view Word, bool Folded);

// The first entry of Prefixes (in list order, empty entries skipped) that Text begins with; its length,
// or 0 when none does.
int MatchPrefixList(const TStringList& Prefixes, const char* Text, bool Folded);

// The bytes that begin an entry of a prefix list, compared as MatchPrefixList compares them: gathered when
// a row starts, they refuse a byte that begins no entry without a walk over the list. Until the first
// gathering every byte may begin one.
class TPrefixStarts {
public:
    void Gather(const TStringList& Prefixes, bool Folded);
    bool MayBegin(const char* Text) const {
        const auto c = static_cast<unsigned char>(*Text);
        return FStarts(FFolded ? FountainChars::UpperCaseTable[c] : c);
    }

private:
    TCharClass FStarts = FountainChars::detail::Complement({});
    bool FFolded = false;
};

// The line whose last row is Index reads Word: the rows of that line joined (a wrap may part it over
// several, the last of them empty when the line fills its row before it) equal Word, or with
// Indented equal it after any blanks and control characters.
bool LineReads(const TRowAttributeStringList& Rows, int Index, std::string_view Word, bool Indented);

// The rows after row Index up to the end of its line, as far as kReadAheadReach bytes past the row.
int RowsToLineEnd(const TRowAttributeStringList& Rows, int Index);

// The parser's current token is a word of List: never for a token carried over from the row before,
// nor for kinds 0, 6 and 7.
bool TokenInList(const TFountainParser& Parser, const TStringList& List);

// Continues a token carried over a wrapped row end by the handler of the byte at the scan position,
// and gives it Kind.
void RescanAs(TFountainParser& Parser, unsigned char Kind);

// The colour of the bracket item of the parser's latest bracket token, or null.
TFountainColor* BracketColor(const TFountainParser& Parser);

// A token over letters, digits, "_" and "-" from the scan position, of Kind.
void HyphenWordProc(TFountainParser& Parser, unsigned char Kind);

// "//" starts a comment to the row end; any other "/" is a symbol.
void SlashCommentProc(TFountainParser& Parser);

// At a "0": takes it, and an "x" or "X" after it; true when the "x" was taken (a hexadecimal number
// follows), false when the number goes on in decimal from the scan position.
bool TakeZeroX(TFountainParser& Parser);

// A token of Kind over the hexadecimal digits from the scan position.
void HexRunProc(TFountainParser& Parser, unsigned char Kind);

// A token of Kind over the decimal digits from the scan position.
void DecimalRunProc(TFountainParser& Parser, unsigned char Kind);

// A new token of a scheme that looks for URLs before mail addresses: a bracket item (when none is
// open), a URL, a mail address, else the handler of the byte at the scan position. P is the parser's
// own class: when it is final, the common handlers are called without the virtual table.
template <class P> void UrlFirstNextTokenProc(P& Parser) {
    if (Parser.OpensBracket())
        Parser.BracketProc();
    else if (Parser.StartsUrl())
        Parser.UrlProc();
    else if (Parser.StartsMail())
        Parser.MailProc();
    else
        TFountainParser::CallCharHandler(Parser);
}

// Inside a property declaration (element index 1): one of Enders ends the declaration and is a plain
// identifier; "index", "read" and "write" are reserved words there. True when the word at the scan
// position was one of them (it is then the whole token).
bool PropertyWordProc(TFountainParser& Parser, std::initializer_list<std::string_view> Enders);

// Whether applying a template colour through a scheme leaves the property PropName alone: the text
// colours most schemes share and the editor's own, and Extra (names compared without regard to case).
bool KeepsOwnColour(const char* PropName, std::initializer_list<const char*> Extra = {});

// A scheme's colours of the framework's token kinds.
struct TKindColours {
    TFountainColor* Symbol;
    TFountainColor* Int;
    TFountainColor* Comment;
    TFountainColor* Reserve;
    TFountainColor* Ank;
    TFountainColor* DBCS;
    TFountainColor* Url;
    TFountainColor* Mail;
};
// The colour of the parser's current token when its kind is one of the framework's symbols, numbers,
// brackets, comments, reserved words, identifiers, double-byte and kana runs, URLs or mail addresses;
// false for any other kind.
bool KindColour(const TFountainParser& Parser, const TKindColours& Colours, TFountainColor*& Colour);
