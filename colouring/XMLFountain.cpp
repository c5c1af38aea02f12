/*
 * Splits XML text into tokens and gives each kind its colour. The scheme class holds the colours,
 * brackets and word list; the parser does the scanning. ElementIndex, switched by "<" and ">",
 * decides whether a character is handled as markup or as text. SubState holds the previous token's
 * kind, which tells an element name from an attribute name. NextToken updates SubState after each
 * token, and TokenToFountainColor turns the final kind into a colour.
 */
#include "colouring/XMLFountain.h"

using namespace FountainKinds;
using namespace XMLKinds;

namespace {

bool InRange(unsigned char C, unsigned char First, unsigned char Last) {
    return C >= First && C <= Last;
}

bool IsHiragana(unsigned char Lead, unsigned char Trail) {
    // In code page 932 this range runs from small a to n, the whole hiragana block.
    return Lead == 0x82 && InRange(Trail, 0x9F, 0xF1);
}

bool IsKatakana(unsigned char Lead, unsigned char Trail) {
    return Lead == 0x83 && InRange(Trail, 0x40, 0x96);
}

// The byte count of the name-start character at P: 1 or 2, 0 for none. A lead byte that ends the
// text starts no name.
int NameStartLength(const char* P) {
    const auto lead = static_cast<unsigned char>(P[0]);
    // Digits count as identifier characters, so they are taken out here: a name may contain a
    // digit but not start with one.
    if (lead == ':' || lead == '_' || (FountainChars::IdentChars(lead) && !FountainChars::Digits(lead)))
        return 1;
    if (lead < 0x80)
        return 0;
    // A zero trail byte fails all three tests below, so a lead byte cut off by the end of the text
    // gives 0.
    const auto trail = static_cast<unsigned char>(P[1]); // the zero at the latest
    const bool kanji = (InRange(lead, 0x88, 0x9F) || InRange(lead, 0xE0, 0xFC)) && trail >= 0x40;
    // The conditional operator binds more loosely than ||, so the three tests together choose
    // between 2 and 0.
    return IsHiragana(lead, trail) || IsKatakana(lead, trail) || kanji ? 2 : 0;
}

// The byte count of the name character at P, 0 for none.
int NameCharLength(const char* P) {
    const char c = P[0];
    if (c == '-' || c == '.' || FountainChars::Digits(c))
        return 1;
    // The mark lies outside the katakana range with lead byte 0x83. Without this case a word such
    // as "データ" would break off after its first character.
    if (c == '\x81' && P[1] == '\x5B') // the prolonged sound mark
        return 2;
    return NameStartLength(P);
}

} // namespace

// ---- TXMLFountain

TXMLFountain::TXMLFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TXMLFountain::~TXMLFountain() = default;

void TXMLFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".xml"});
}

void TXMLFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    // TokenToFountainColor hands these objects out, so a colour added to the class must join this
    // list or it stays null.
    for (auto* color : {&FTagColor, &FTagElement, &FTagAttribute, &FTagAttributeValue, &FAmpersand, &FSymbol,
                        &FAnk, &FInt, &FDBCS})
        *color = CreateFountainColor();
    SetColorDefault(*FAmpersand, WinColors::clBlack, TFountainColor::fsBold);
}

void TXMLFountain::InitBracketItems() {
    AddBracketItem(*this, "<?", "?>");
    AddBracketItem(*this, "<!--", "-->");
    AddBracketItem(*this, "<![CDATA[", "]]>");
}

void TXMLFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), {"xml"});
}

TFountainParserClass TXMLFountain::GetParserClass() const {
    return &TFountainParser::Make<TXMLFountainParser>;
}

// ---- TXMLFountainParser

TXMLFountainParser::TXMLFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TXMLFountain>(Fountain, "TXMLFountainParser needs a TXMLFountain")) {}

void TXMLFountainParser::InitMethodTable() {
    // The inherited table is filled first, so that the entries below replace its handlers.
    // CharTable is indexed by character, ResumeTable by token kind.
    TFountainParser::InitMethodTable();
    CharTable['<'] = Handler(&TXMLFountainParser::LessThanProc);
    CharTable['>'] = Handler(&TXMLFountainParser::GreaterThanProc);
    CharTable['/'] = Handler(&TXMLFountainParser::SlashProc);
    CharTable[':'] = Handler(&TXMLFountainParser::ColonProc);
    CharTable['"'] = Handler(&TXMLFountainParser::DoubleQuotationProc);
    CharTable['\''] = Handler(&TXMLFountainParser::SingleQuotationProc);
    CharTable['&'] = Handler(&TXMLFountainParser::AmpersandProc);
    ResumeTable[KindElement] = Handler(&TXMLFountainParser::NameProc);
    ResumeTable[KindAttribute] = Handler(&TXMLFountainParser::AttributeNameProc);
    ResumeTable[KindEntity] = Handler(&TXMLFountainParser::AmpersandProc);
}

unsigned char TXMLFountainParser::NextToken() {
    TFountainParser::NextToken();
    if (TokenKind != KindEnd) {
        // Has to run before SubState is overwritten, because it compares this token with the
        // previous one's kind.
        ReclassifyToken(TokenKind);
        SubState = TokenKind;
    }
    return TokenKind;
}

// Turns an element name into an attribute name when it follows a quoted value or another name
// inside a tag. After "<" or "/" it stays an element name.
void TXMLFountainParser::ReclassifyToken(unsigned char& Kind) {
    if (Kind == KindElement && ElementIndex == 1 &&
        (SubState == KindSingleQuoted || SubState == KindDoubleQuoted || SubState == KindElement ||
         SubState == KindAttribute))
        Kind = KindAttribute;
}

void TXMLFountainParser::LessThanProc() {
    TokenKind = KindTagOpen;
    // Set whatever the state was, so a "<" inside an unclosed tag simply begins a new one.
    ElementIndex = 1;
    ++ScanPos;
}

void TXMLFountainParser::GreaterThanProc() {
    TokenKind = KindTagClose;
    ElementIndex = 0;
    ++ScanPos;
}

void TXMLFountainParser::SlashProc() {
    if (ElementIndex != 1)
        return SymbolProc();
    // This kind ends up in SubState, which makes the next name an element name, as in "</a>".
    TokenKind = KindTagSlash;
    ++ScanPos;
}

// In <a href="x" id="y"> the "a" follows "<" and becomes an element; "href" follows a name and
// "id" a quoted value, so both become attributes.
void TXMLFountainParser::TagNameProc() {
    if (SubState == KindTagOpen || SubState == KindTagSlash)
        NameProc();
    else
        AttributeNameProc();
}

void TXMLFountainParser::ColonProc() {
    if (ElementIndex != 1)
        return SymbolProc();
    // A colon can start a name, so NameProc replaces this kind. In "xs:element" the colon is
    // consumed as part of the name that began at "x".
    TokenKind = KindSymbol;
    TagNameProc();
}

void TXMLFountainParser::IdentProc() {
    if (ElementIndex != 1)
        return TFountainParser::IdentProc();
    // The kind to fall back on, since NameProc leaves TokenKind alone when no name starts here.
    TokenKind = KindIdent;
    TagNameProc();
}

void TXMLFountainParser::DBProc() {
    const auto lead = ByteAt(ScanPos);
    // The second byte is read only when the first is not the closing zero, so the scan does not
    // run past the text.
    const unsigned char trail = lead ? ByteAt(ScanPos + 1) : 0;
    if (ElementIndex != 1 || !(IsHiragana(lead, trail) || IsKatakana(lead, trail)))
        return TFountainParser::DBProc();
    TokenKind = KindDBSymbol;
    TagNameProc();
}

void TXMLFountainParser::DBKanjiProc() {
    if (ElementIndex != 1)
        return TFountainParser::DBKanjiProc();
    TokenKind = KindKanji;
    TagNameProc();
}

void TXMLFountainParser::NameProc() {
    if (const int start = NameStartLength(ScanPos)) {
        ScanPos += start;
        TokenKind = KindElement;
        while (const int length = NameCharLength(ScanPos))
            ScanPos += length;
        return;
    }
    // No name starts here, so one character is consumed to keep the scan moving, and the kind
    // stays as the caller set it.
    StepChar();
}

void TXMLFountainParser::AttributeNameProc() {
    NameProc();
    // Only a name that was really found changes its kind; the fallback kinds of the callers pass
    // through.
    if (TokenKind == KindElement)
        TokenKind = KindAttribute;
}

void TXMLFountainParser::DoubleQuotationProc() {
    if (ElementIndex == 1)
        TFountainParser::DoubleQuotationProc();
    else
        SymbolProc();
}

void TXMLFountainParser::SingleQuotationProc() {
    // Outside a tag an apostrophe, as in "don't", must not open a string over the text behind it.
    if (ElementIndex == 1)
        TFountainParser::SingleQuotationProc();
    else
        SymbolProc();
}

void TXMLFountainParser::AmpersandProc() {
    if (ElementIndex == 1)
        SymbolProc();
    else
        HTMLEntityProc();
}

TFountainColor* TXMLFountainParser::TokenToFountainColor() {
    TXMLFountain& s = *FScheme;
    // Tested before any kind, so a reserved word keeps its colour even where it is an element or
    // attribute name.
    if (IsReserveWord())
        return s.Reserve();
    // Half-width kana are painted as identifiers, not as double-byte text.
    if (TokenKind == KindKanaSymbol || TokenKind == KindKana)
        return s.Ank();
    TFountainColor* colour = nullptr;
    // Kinds not settled by this call go on to the switch, which covers the markup kinds; one
    // unknown there too gets null.
    if (KindColour(*this, {s.Symbol(), s.Int(), nullptr, s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindSingleQuoted:
    case KindDoubleQuoted:
        return s.TagAttributeValue();
    case KindTagOpen:
    case KindTagClose:
    case KindTagSlash:
        return s.TagColor();
    case KindElement:
        return s.TagElement();
    case KindAttribute:
        return s.TagAttribute();
    case KindEntity:
        return s.Ampersand();
    default:
        return nullptr;
    }
}
