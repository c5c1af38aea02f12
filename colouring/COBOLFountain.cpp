/*
 * Colours COBOL in which the byte offset in the row decides meaning: a digit below offset 6 starts
 * the sequence area, and an asterisk at offset 6 starts a comment. The scheme class owns the
 * colours and the verb list, and the parser reads them through FScheme. Handlers set TokenKind and
 * move ScanPos; ClassifyToken turns listed words into kinds that can continue after a wrap. For
 * the colour, the token's text is looked up first and its kind second.
 */
#include "colouring/COBOLFountain.h"

#include "colouring/COBOLWordLists.h"
#include "platform/Cp932.h"
#include "colouring/SchemeKit.h"

using namespace FountainKinds;
using namespace COBOLKinds;

// ---- TCOBOLFountain

TCOBOLFountain::TCOBOLFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TCOBOLFountain::~TCOBOLFountain() = default;

void TCOBOLFountain::Construct() {
    TFountain::Construct();
    // Created before InitVerbList, which writes to it, and by the extension list's factory, so
    // both have the same list settings.
    FVerbList = CreateFileExtList();
    InitVerbList();
}

void TCOBOLFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".cob", ".cbl", ".pco"});
}

void TCOBOLFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), COBOLWordLists::kReserveWords);
}

void TCOBOLFountain::InitVerbList() {
    AddWords(*FVerbList, COBOLWordLists::kVerbs);
}

void TCOBOLFountain::CreateFountainColors() {
    // Has to run first, since Reserve is used below but not created here.
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    for (auto* color : {&FAnk, &FComment, &FDBCS, &FInt, &FSequence, &FStr, &FSymbol, &FVerb})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FSequence, clGray);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FVerb, clPurple, TFountainColor::fsBold);
}

void TCOBOLFountain::SetVerbListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetVerbList(words);
}

TFountainParserClass TCOBOLFountain::GetParserClass() const {
    return &TFountainParser::Make<TCOBOLFountainParser>;
}

// ---- TCOBOLFountainParser

TCOBOLFountainParser::TCOBOLFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TCOBOLFountain>(Fountain, "TCOBOLFountainParser needs a TCOBOLFountain")) {}

void TCOBOLFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['*'] = Handler(&TCOBOLFountainParser::AsteriskProc);
    // IdentProc stops at an underscore without consuming it, so that byte needs a different
    // handler or the token would be empty.
    CharTable['_'] = &TFountainParser::SymbolProc;
    ResumeTable[KindSequence] = Handler(&TCOBOLFountainParser::SequenceProc);
    ResumeTable[KindVerbRest] = Handler(&TCOBOLFountainParser::WrappedVerbProc);
}

void TCOBOLFountainParser::IntegerProc() {
    if (SourcePos() < kSequenceEnd)
        SequenceProc();
    else
        TFountainParser::IntegerProc();
}

void TCOBOLFountainParser::SequenceProc() {
    TokenKind = KindSequence;
    // Up to column 6 whatever the bytes are, but never into the middle of a double-byte character.
    const char* end = TokenStart + std::max(kSequenceEnd - SourcePos(), 0);
    // Starting at offset 0 the area takes 6 bytes, at offset 2 it takes 4, and a shorter row ends
    // it early.
    while (ScanPos < end && !IsRowEnd(*ScanPos)) {
        // A lead byte directly before the row's zero counts as a single byte, so the scan cannot
        // jump over the terminator.
        const bool lead = cp932::IsLeadByte(ByteAt(ScanPos)) && ScanPos[1] != '\0';
        // A pair that starts at offset 5 would reach offset 7, so the token ends at 5 and leaves
        // the pair whole.
        if (lead && ScanPos + 2 > end)
            break;
        ScanPos += lead ? 2 : 1;
    }
}

void TCOBOLFountainParser::IdentProc() {
    TokenKind = KindIdent;
    // Taking hyphens makes "WORKING-STORAGE" one token, which the word lists can then match as a
    // whole.
    while ((FountainChars::IdentChars(*ScanPos) && *ScanPos != '_') || *ScanPos == '-')
        ++ScanPos;
}

void TCOBOLFountainParser::AsteriskProc() {
    if (SourcePos() == kSequenceEnd || ScanPos[1] == '>')
        CommentProc();
    else
        SymbolProc();
}

void TCOBOLFountainParser::ClassifyToken(unsigned char& Kind) {
    if (IsReserveWord())
        Kind = KindReserve;
    else if (IsVerbWord())
        Kind = KindVerbRest;
}

bool TCOBOLFountainParser::IsVerbWord() {
    const TStringList& verbs = *FScheme->VerbList();
    int index = 0;
    // An empty list answers false without a search; the found index is not used.
    return verbs.Count() > 0 && verbs.Find(TokenString(), index);
}

TFountainColor* TCOBOLFountainParser::GetReserveColor() {
    return FScheme->Reserve();
}

TFountainColor* TCOBOLFountainParser::GetVerbColor() {
    return FScheme->Verb();
}

void TCOBOLFountainParser::WrappedVerbProc() {
    RescanAs(*this, KindVerbRest);
}

TFountainColor* TCOBOLFountainParser::TokenToFountainColor() {
    // A word that is in both lists gets the verb colour here.
    if (IsVerbWord())
        return GetVerbColor();
    if (IsReserveWord())
        return GetReserveColor();
    TCOBOLFountain& s = *FScheme;
    TFountainColor* colour = nullptr;
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindHex: return s.Int();
    case KindSingleQuoted:
    case KindDoubleQuoted: return s.Str();
    case KindSequence: return s.Sequence();
    case KindVerbRest: return GetVerbColor();
    default: return nullptr;
    }
}
