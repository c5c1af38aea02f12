/*
 * Colours Java and JavaScript text by adding its own words, file extensions and token handlers to
 * the SQL colouring it inherits. The scheme holds the word lists and colours and names the parser
 * class to create. The parser sets TokenKind while scanning, and TokenToFountainColor turns the
 * finished token into one of the scheme's colours, trying the word lists before the kind.
 */
#include "colouring/JAVAFountain.h"

using namespace FountainKinds;

TFountainParserClass TJAVAFountain::GetParserClass() const {
    return &TFountainParser::Make<TJAVAFountainParser>;
}

bool TJAVAFountain::BracketIsComment(int) const {
    return true;
}

void TJAVAFountain::Construct() {
    TSQLFountain2::Construct();
    ReserveWordList()->SetCaseSensitive(true);
    ConstantWordList()->SetCaseSensitive(true);
}

void TJAVAFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".java", ".class", ".js"});
}

void TJAVAFountain::InitOutLineWordList() {
    // Needs a blank and a name character after the word: "class Foo" matches, "class{" does not.
    OutLineWordList()->Add("(class)[ \\t]+[._0-9a-zA-Z]");
}

void TJAVAFountain::InitBracketItems() {
    AddBracketItem(*this, "/*", "*/", WinColors::clGreen);
}

void TJAVAFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(),
             {"break", "case", "catch", "class", "continue", "do", "else", "final", "finally", "for", "goto", "if",
              "import", "interface", "native", "private", "protected", "public", "return", "switch",
              "synchronized", "throw", "throws", "transient", "try", "while"});
}

void TJAVAFountain::InitConstantWordList() {
    AddWords(*ConstantWordList(),
             {"abstract", "boolean", "byte", "char", "const", "default", "double", "extends", "float", "function",
              "import", "implements", "instanceof", "instanceof", "int", "long", "new", "null", "package",
              "return", "short", "static", "super", "this", "transient", "var", "void", "volatile"});
}

void TJAVAFountainParser::InitExtraMethods() {
    CharTable['0'] = Handler(&TJAVAFountainParser::ZeroProc);
    CharTable['\''] = Handler(&TJAVAFountainParser::SingleQuotationProc);
    CharTable['"'] = Handler(&TJAVAFountainParser::DoubleQuotationProc);
    CharTable['/'] = Handler(&TJAVAFountainParser::SlashProc);
    // The rest of a resumed hexadecimal number has no "0x", so it skips ZeroProc and goes straight
    // to the digits.
    ResumeTable[JAVAKinds::KindHexNumber] = Handler(&TJAVAFountainParser::HexDigitsProc);
}

void TJAVAFountainParser::ZeroProc() {
    if (TakeZeroX(*this))
        HexDigitsProc();
    else
        IntegerProc();
}

TFountainColor* TJAVAFountainParser::TokenToFountainColor() {
    TSQLFountain2& s = *FScheme;
    // "import", "return" and "transient" stand in both lists; testing this one first gives them
    // the Reserve colour.
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord())
        return s.Constant();
    TFountainColor* colour = nullptr;
    // A true result ends the search even when the colour found is null.
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindHex:
    case JAVAKinds::KindHexNumber: return s.Int();
    case KindSingleQuoted:
    case KindDoubleQuoted: return s.Str();
    // The rest of a constant word cut by a wrap: the colour of the whole word.
    case ConstantWordKinds::KindConstantRest: return s.Constant();
    default: return nullptr;
    }
}
