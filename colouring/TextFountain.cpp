/*
 * Colours plain text by giving URLs, mail addresses and listed reserved words their own colours.
 * The row update skips what the table can pass over and then takes tokens through NextToken, whose
 * choice tries brackets, URLs and mail addresses before the byte handlers; the resulting kind is
 * finally mapped to a colour.
 */
#include "colouring/TextFountain.h"

#include "colouring/SchemeKit.h"

using namespace FountainKinds;

TTextFountain::TTextFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TTextFountain::~TTextFountain() = default;

TFountainParserClass TTextFountain::GetParserClass() const {
    return &TFountainParser::Make<TTextFountainParser>;
}

void TTextFountain::InitFileExtList() {
    FileExtList()->Add(".txt");
}

void TTextFountain::CreateFountainColors() {
    // The inherited colours are created first; the two below are this scheme's own additions.
    TFountain::CreateFountainColors();
    FMail = CreateFountainColor();
    SetColorDefault(*FMail, WinColors::clBlue, TFountainColor::fsUnderline);
    FUrl = CreateFountainColor();
    SetColorDefault(*FUrl, WinColors::clBlue, TFountainColor::fsUnderline);
}

void TTextFountainParser::NextTokenProc() {
    UrlFirstNextTokenProc(*this);
}

unsigned char TTextFountainParser::NextToken() {
    return ScanToken([this] { NextTokenProc(); });
}

void TTextFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                                 TRowAttributeData& Data) {
    UpdateRowWith(
        [this](const char* RowEnd) {
            SkipTableTokens<TTextFountainParser>(RowEnd);
            return NextToken();
        },
        Index, Rows, Data);
}

TFountainColor* TTextFountainParser::TokenToFountainColor() {
    // The cast is unchecked, so this parser must be used only with a TTextFountain, as
    // GetParserClass pairs them.
    auto* scheme = static_cast<TTextFountain*>(Fountain);
    if (IsReserveWord() || TokenKind == KindReserve)
        return scheme->Reserve();
    if (TokenKind == KindUrl)
        return scheme->Url();
    if (TokenKind == KindMail)
        return scheme->Mail();
    // Any other token, brackets included, gets no colour from the scheme.
    return nullptr;
}

bool TTextFountainParser::LinesStartFresh() const {
    return OpensNoBracket();
}
