/*
 * Splits text into tokens for the default colouring and picks a colour for the token found.
 * NextTokenProc tries the scheme's own forms in a fixed order and falls back on the character
 * table. A test that succeeds moves ScanPos past the opening characters, and the Proc called next
 * sets TokenKind and scans on from there. TokenToFountainColor later maps that kind to a colour of
 * the scheme.
 */
#include "engine/EditorParser.h"

#include "platform/Cp932.h"
#include "engine/EditorFountain.h"

#include <typeinfo>

using namespace FountainKinds;

TEditorParser::TEditorParser(TFountain* Fountain)
    : TFountainParser(Fountain), FScheme(qobject_cast<TEditorFountain*>(Fountain)) {}

// The base runs first, so the three entries set here stand over whatever it put at those kinds.
void TEditorParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    ResumeTable[KindQuoted] = Handler(&TEditorParser::QuotationProc);
    ResumeTable[KindControlCode] = Handler(&TEditorParser::ControlCodeProc);
    ResumeTable[KindHexControlCode] = Handler(&TEditorParser::HexControlCodeProc);
}

void TEditorParser::NextTokenProc() {
    // Order matters: IsControlCode accepts a bare "#", so tested before IsHexControlCode it would
    // cut "#$1F" down to the token "#".
    if (OpensBracket())
        BracketProc();
    else if (FScheme && FScheme->Mail && StartsMail())
        MailProc();
    else if (FScheme && FScheme->Url && StartsUrl())
        UrlProc();
    else if (IsCommenter())
        CommentProc();
    else if (IsQuotation())
        QuotationProc();
    else if (IsHexControlCode())
        HexControlCodeProc();
    else if (IsControlCode())
        ControlCodeProc();
    else if (IsHexPrefix())
        HexProc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

bool TEditorParser::LinesStartFresh() const {
    // typeid compares the exact class, so a derived parser answers false unless it overrides this.
    return typeid(*this) == typeid(TEditorParser) && OpensNoBracket();
}

void TEditorParser::WrappedTokenSet(TKindSet& Set) {
    TFountainParser::WrappedTokenSet(Set);
    Set.set(KindQuoted);
}

TFountainColor* TEditorParser::TokenToFountainColor() {
    if (!FScheme)
        return nullptr;
    const TEditorColors& colors = *FScheme->Colors();
    // Tested before the kind, so a reserve word gets its colour whatever TokenKind says.
    if (IsReserveWord())
        return colors.Reserve();
    switch (TokenKind) {
    case KindSymbol:
        return colors.Symbol();
    case KindInteger:
    case KindReal:
    case KindHex:
        return colors.Int();
    case KindBracket: {
        const TFountainBracketCollection* brackets = FScheme->Brackets();
        return LastBracketIndex >= 0 && LastBracketIndex < brackets->Count()
                   ? brackets->Items(LastBracketIndex)->ItemColor()
                   : nullptr;
    }
    case KindComment:
        return colors.Comment();
    case KindReserve:
        return colors.Reserve();
    case KindIdent:
        return colors.Ank();
    case KindDBSymbol:
    case KindDBDigits:
    case KindDBLatin:
    case KindHiragana:
    case KindKatakana:
    case KindKanji:
    case KindKanaSymbol:
    case KindKana:
        return colors.DBCS();
    case KindUrl:
        return colors.Url();
    case KindMail:
        return colors.Mail();
    case KindQuoted:
    case KindControlCode:
    case KindHexControlCode:
        return colors.Str();
    default:
        return nullptr;
    }
}

std::string_view TEditorParser::Delimiter() const {
    if (!FScheme)
        return {};
    // A Quotation of several characters counts by its first only, and an empty one gives an empty
    // view. The view points into the scheme's string, so it must not be kept across a change of
    // Quotation.
    const std::string& quotation = FScheme->Quotation;
    const bool wide = quotation.size() >= 2 && cp932::IsLeadByte(static_cast<unsigned char>(quotation[0]));
    return std::string_view(quotation).substr(0, wide ? 2 : 1);
}

bool TEditorParser::IsQuotation() {
    const std::string_view delimiter = Delimiter();
    if (delimiter.empty() || !TextBeginsWith(ScanPos, delimiter))
        return false;
    ScanPos += delimiter.size();
    return true;
}

void TEditorParser::QuotationProc() {
    // Fetched again because ResumeTable also leads here, without IsQuotation having run.
    const std::string_view delimiter = Delimiter();
    if (delimiter.empty()) {
        TokenKind = KindEnd;
        return;
    }
    TokenKind = KindQuoted;
    ScanQuoted(delimiter);
}

bool TEditorParser::IsCommenter() {
    if (!FScheme || FScheme->Commenter.empty() || !TextBeginsWith(ScanPos, FScheme->Commenter))
        return false;
    ScanPos += FScheme->Commenter.size();
    return true;
}

bool TEditorParser::IsHexPrefix() {
    if (!FScheme || FScheme->HexPrefix.empty())
        return false;
    if (!TextBeginsWithFolded(ScanPos, FScheme->HexPrefix))
        return false;
    ScanPos += FScheme->HexPrefix.size();
    return true;
}

bool TEditorParser::IsHexControlCode() {
    // ScanPos[1] is read only after a "#" was found, so the test does not read past a terminator.
    if (!FScheme || !FScheme->ControlCode || ScanPos[0] != '#' || ScanPos[1] != '$')
        return false;
    ScanPos += 2;
    return true;
}

void TEditorParser::HexControlCodeProc() {
    // HexProc goes first so that the kind set afterwards is the one that stays.
    HexProc();
    TokenKind = KindHexControlCode;
}

bool TEditorParser::IsControlCode() {
    if (!FScheme || !FScheme->ControlCode || *ScanPos != '#')
        return false;
    ++ScanPos;
    return true;
}

void TEditorParser::ControlCodeProc() {
    TokenKind = KindControlCode;
    // Digits are optional: "#13" is one token of three characters, and a lone "#" is a token too.
    while (FountainChars::Digits(*ScanPos))
        ++ScanPos;
}
