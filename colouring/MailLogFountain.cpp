/*
 * Builds the colours for mail texts and logs and cuts rows into the tokens that take them.
 * InitMethodTable routes certain characters and continued kinds to handlers, and NextToken runs
 * the token choice through them. QuoteLevelProc makes one token of a quoted row, its depth of 1 to
 * 4 becoming kind 61 to 64, and TokenToFountainColor turns the kind into one of the scheme's
 * colours. When a wrap cuts a quoted line, the pending kind carries the depth into the next row.
 */
#include "colouring/MailLogFountain.h"

using namespace FountainKinds;
using namespace MailLogKinds;

namespace {
// Colour numbers hold blue in the high byte, then green, then red, so 0xFFFF00 is full blue and
// green with no red.
inline constexpr unsigned int clAqua = 0xFFFF00;
inline constexpr unsigned int clYellow = 0x00FFFF;

// The double-byte quote marks that count after a first ">": right double angle bracket and full-width
// greater-than sign.
bool IsWideQuoteMark(const char* P) {
    // The casts matter where char is signed, since 0x81 would then read as a negative number and
    // not match. The second byte is looked at only after the first has matched.
    return static_cast<unsigned char>(P[0]) == 0x81 &&
           (static_cast<unsigned char>(P[1]) == 0x74 || static_cast<unsigned char>(P[1]) == 0x84);
}
} // namespace

// ---- TMailLogFountain

TMailLogFountain::TMailLogFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TMailLogFountain::~TMailLogFountain() = default;

void TMailLogFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".eml", ".log"});
}

void TMailLogFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    for (auto* color : {&FAnk, &FDBCS, &FInt, &FStr, &FSymbol, &FMail, &FUrl, &FKana, &FPlatformDependent,
                        &FResponse1, &FResponse2, &FResponse3, &FResponse4, &FResponse5})
        *color = CreateFountainColor();
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    for (TFountainColor* warning : {FKana.get(), FPlatformDependent.get()}) {
        SetColorDefault(*warning, clRed, TFountainColor::fsBold);
        warning->SetBkColor(WinColor(clBlack));
    }
    SetColorDefault(*FResponse1, clOlive);
    SetColorDefault(*FResponse2, clGray);
    SetColorDefault(*FResponse3, clAqua);
    SetColorDefault(*FResponse4, clFuchsia);
    SetColorDefault(*FResponse5, clYellow);
}

TFountainParserClass TMailLogFountain::GetParserClass() const {
    return &TFountainParser::Make<TMailLogFountainParser>;
}

// ---- TMailLogFountainParser

TMailLogFountainParser::TMailLogFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TMailLogFountain>(Fountain, "TMailLogFountainParser needs a TMailLogFountain")) {}

void TMailLogFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    // These entries go in after the base call so that they replace whatever it put there.
    CharTable['>'] = Handler(&TMailLogFountainParser::QuoteLevelProc);
    CharTable['|'] = &TFountainParser::CommentProc;
    for (int lead = 0x85; lead <= 0x88; ++lead)
        CharTable[static_cast<std::size_t>(lead)] = &TFountainParser::PlatformDependentProc;
    // The counter is an int because an unsigned char could not exceed 0xFF and the loop would not
    // end.
    for (int lead = 0xEB; lead <= 0xFF; ++lead)
        CharTable[static_cast<std::size_t>(lead)] = &TFountainParser::PlatformDependentProc;
    for (int kind = KindNumber; kind <= KindQuote4; ++kind)
        ResumeTable[static_cast<std::size_t>(kind)] = Handler(&TMailLogFountainParser::QuoteLevelProc);
    ResumeTable[KindPlatformDependent] = &TFountainParser::PlatformDependentProc;
}

void TMailLogFountainParser::NextTokenProc() {
    UrlFirstNextTokenProc(*this);
}

unsigned char TMailLogFountainParser::NextToken() {
    return ScanToken([this] { NextTokenProc(); });
}

void TMailLogFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                                    TRowAttributeData& Data) {
    UpdateRowWith(
        [this](const char* RowEnd) {
            SkipTableTokens<TMailLogFountainParser>(RowEnd);
            return NextToken();
        },
        Index, Rows, Data);
}

void TMailLogFountainParser::QuoteLevelProc() {
    // Resumed alone is not enough, as KindNumber, 60, is also routed here when it is continued and
    // falls outside 61 to 64.
    const bool inQuote = Resumed && PendingKind >= KindQuote1 && PendingKind <= KindQuote4;
    if (inQuote) {
        // A quoted line that a wrap cut: this row is all of it.
        TokenKind = PendingKind;
    } else {
        if (!AtLineStart() || *ScanPos != '>') {
            SymbolProc();
            return;
        }
        int depth = 0;
        // The check above guarantees a first ">", so depth ends at 1 or more; 0 would give
        // KindNumber. A row "> >> text" counts 3 and gives kind 63, and a fifth mark is left as
        // plain text of the line.
        while (depth < 4) {
            if (*ScanPos == '>')
                ++ScanPos;
            else if (depth > 0 && IsWideQuoteMark(ScanPos))
                ScanPos += 2;
            else
                break;
            ++depth;
            while (*ScanPos == ' ')
                ++ScanPos;
        }
        TokenKind = static_cast<unsigned char>(KindQuote1 + depth - 1);
    }
    // The row's remainder joins the token, so an address inside a quoted line gets no colour of
    // its own.
    while (!IsRowEnd(*ScanPos))
        ++ScanPos;
}

TFountainColor* TMailLogFountainParser::TokenToFountainColor() {
    TMailLogFountain& s = *FScheme;
    // The reserved word test comes first and so wins over the colour of the token's kind.
    if (IsReserveWord())
        return s.Reserve();
    switch (TokenKind) {
    case KindSymbol: return s.Symbol();
    case KindInteger:
    case KindReal:
    case KindHex:
    case KindNumber: return s.Int();
    case KindBracket: return BracketColor(*this);
    case KindReserve: return s.Reserve();
    case KindIdent: return s.Ank();
    case KindDBSymbol:
    case KindDBDigits:
    case KindDBLatin:
    case KindHiragana:
    case KindKatakana:
    case KindKanji: return s.DBCS();
    case KindKanaSymbol:
    case KindKana: return s.Kana();
    case KindUrl: return s.Url();
    case KindMail: return s.Mail();
    case KindSingleQuoted:
    case KindDoubleQuoted: return s.Str();
    case KindPlatformDependent: return s.PlatformDependent();
    case KindQuote1: return s.Response1();
    case KindQuote1 + 1: return s.Response2();
    case KindQuote1 + 2: return s.Response3();
    case KindQuote4: return s.Response4();
    case KindQuote5: return s.Response5();
    default: return nullptr;
    }
}
