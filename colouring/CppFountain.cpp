/*
 * Colours C and C++ text with a scheme object, which holds the words, bracket item and colours,
 * and a parser, which the scheme names through GetParserClass. The parser picks a handler by
 * character from CharTable, or by token kind from ResumeTable when a cut token goes on, and the
 * handler leaves its result in TokenKind. TokenToFountainColor then turns the word or that kind
 * into one of the scheme's colours. ElementIndex is the state kept between tokens: "property" sets
 * it to 1 and a semicolon puts it back to 0.
 */
#include "colouring/CppFountain.h"

#include "colouring/SchemeKit.h"

using namespace FountainKinds;
using namespace CppKinds;

// ---- TCppFountain

TCppFountain::TCppFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TCppFountain::~TCppFountain() = default;

void TCppFountain::Construct() {
    TFountain::Construct();
    // C and C++ keywords are case-sensitive, so "If" must not be taken for "if".
    ReserveWordList()->SetCaseSensitive(true);
    SchemeMark = 2;
}

void TCppFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".cpp", ".c", ".hpp", ".h"});
}

void TCppFountain::InitOutLineWordList() {
    // Matches a row that has a letter or "_" in its first column and, later, a "(" followed by at
    // least one listed character. "int main()" matches through its ")", while an indented call or
    // a row ending in "(" does not.
    OutLineWordList()->Add("^[_a-zA-Z][ \\t_*:~&a-zA-Z0-9<>]*[(][ \\t\\[\\])_*:,&a-zA-Z0-9]");
}

void TCppFountain::InitBracketItems() {
    AddBracketItem(*this, "/*", "*/", WinColors::clGreen);
}

void TCppFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(),
             {"asm",      "auto",     "break",    "case",     "catch",     "char",    "class",   "const",
              "continue", "default",  "delete",   "do",       "double",    "else",    "enum",    "extern",
              "float",    "for",      "friend",   "goto",     "if",        "inline",  "int",     "long",
              "new",      "operator", "private",  "protected", "public",   "register", "return", "short",
              "signed",   "sizeof",   "static",   "struct",   "switch",    "template", "this",   "throw",
              "try",      "typedef",  "union",    "unsigned", "virtual",   "void",    "volatile", "while"});
}

void TCppFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clPurple, TFountainColor::fsBold);
    // The colours must be created before the defaults below, which dereference them. Reserve() is
    // not in the loop because the base call has already supplied it.
    for (auto* color : {&FAnk, &FComment, &FDBCS, &FInt, &FStr, &FSymbol, &FPreProcessor})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FPreProcessor, clGray);
}

TFountainParserClass TCppFountain::GetParserClass() const {
    return &TFountainParser::Make<TCppFountainParser>;
}

// The index can be ignored because the block comment is the one item InitBracketItems adds. A
// bracket of another sort would need a test here.
bool TCppFountain::BracketIsComment(int) const {
    return true;
}

// ---- TCppFountainParser

TCppFountainParser::TCppFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TCppFountain>(Fountain, "TCppFountainParser needs a TCppFountain")) {}

void TCppFountainParser::InitMethodTable() {
    // The base fills the tables first, so that the entries below replace its own.
    TFountainParser::InitMethodTable();
    CharTable['0'] = Handler(&TCppFountainParser::ZeroProc);
    CharTable[';'] = Handler(&TCppFountainParser::SemicolonProc);
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['/'] = Handler(&TCppFountainParser::CppSlashProc);
    CharTable['#'] = Handler(&TCppFountainParser::PreProcessorProc);
    ResumeTable[KindHexNumber] = Handler(&TCppFountainParser::CppHexProc);
    ResumeTable[KindPreProcessor] = Handler(&TCppFountainParser::PreProcessorProc);
}

void TCppFountainParser::ZeroProc() {
    // "0x1F" goes on as a hexadecimal number, "017" as an ordinary integer.
    if (TakeZeroX(*this))
        CppHexProc();
    else
        IntegerProc();
}

void TCppFountainParser::CppHexProc() {
    HexRunProc(*this, KindHexNumber);
}

void TCppFountainParser::SemicolonProc() {
    if (ElementIndex == 1)
        ElementIndex = 0;
    SymbolProc();
}

void TCppFountainParser::CppSlashProc() {
    SlashCommentProc(*this);
}

void TCppFountainParser::PreProcessorProc() {
    if (FScheme->PreComment)
        PreProcessorNoCommentProc();
    else
        PreProcessorLineProc();
}

void TCppFountainParser::PreProcessorLineProc() {
    // Nothing here asks for a "#", since PreProcessorProc is also the resume handler and the rest
    // of a cut directive has none.
    TokenKind = KindPreProcessor;
    while (!IsRowEnd(*ScanPos))
        ++ScanPos;
}

void TCppFountainParser::PreProcessorNoCommentProc() {
    TokenKind = KindPreProcessor;
    // In "#define A 1 // x" the token ends before "//", leaving the comment to the next token; the
    // lone "/" of "#if A / B" is stepped over. Reading ScanPos[1] stays within the row, because a
    // "/" at ScanPos[0] means the row end is still ahead.
    while (!IsRowEnd(*ScanPos) && !(ScanPos[0] == '/' && (ScanPos[1] == '/' || ScanPos[1] == '*')))
        ++ScanPos;
}

void TCppFountainParser::IdentProc() {
    // Set first because a matched "property" returns without reaching the base IdentProc.
    TokenKind = KindIdent;
    if (ElementIndex == 0 && MatchIdent("property"))
        ElementIndex = 1;
    else if (ElementIndex != 1 || !PropertyWordProc(*this, {"private", "protected", "public", "published"}))
        TFountainParser::IdentProc();
}

TFountainColor* TCppFountainParser::TokenToFountainColor() {
    // The word test precedes the kinds, so that a listed word gets the reserved colour whatever
    // its kind would give.
    if (IsReserveWord())
        return FScheme->Reserve();
    TCppFountain& s = *FScheme;
    TFountainColor* colour = nullptr;
    // The two null entries are the URL and mail colours, which this scheme does not have.
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindHex:
    case KindHexNumber: return s.Int();
    case KindSingleQuoted:
    case KindDoubleQuoted: return s.Str();
    case KindPreProcessor: return s.PreProcessor();
    default: return nullptr;
    }
}
