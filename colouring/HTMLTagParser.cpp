/*
 * Splits rows of HTML with embedded script islands into coloured tokens. ElementIndex tells
 * whether the scan is in text, a tag, an island or an island comment, and SubState holds the kind
 * of the token before. A handler picked by the current byte scans a token and may change
 * ElementIndex; ReclassifyToken then adjusts the kind to the new state, and ClassifyToken settles
 * what the next row resumes with. In "<a href=x>" the tokens become tag open, element, attribute,
 * equals, value and tag close.
 */
#include "colouring/HTMLTagParser.h"

#include "engine/RowAttributeStringList.h"
#include "colouring/SchemeKit.h"

#include <string_view>

using namespace FountainKinds;
using namespace FountainChars;
using namespace HTMLTagKinds;

namespace {

// The JSP action words, tried inside a tag by their first letter.
struct TActionWords {
    // Lower case, because IdentProc compares it with the letter folded to lower case.
    char First;
    std::string_view Words[2];
};
constexpr TActionWords kActionWords[] = {
    {'f', {"forward"}}, {'g', {"getProperty"}},     {'i', {"include"}},     {'j', {"jsp"}},
    {'m', {"mis"}},     {'p', {"plugin", "param"}}, {'s', {"setProperty"}}, {'u', {"useBean"}},
};

} // namespace

// IslandKind is the kind given to island text, so parsers for different script languages can share
// this class.
THTMLTagParser::THTMLTagParser(TFountain* Fountain, unsigned char IslandKind)
    : TFountainParser(Fountain), IslandKind(IslandKind) {}

void THTMLTagParser::InitMethodTable() {
    // The base fills both tables first; the entries below replace some of its handlers, so the
    // order matters.
    TFountainParser::InitMethodTable();
    CharTable['&'] = Handler(&THTMLTagParser::AmpersandProc);
    CharTable['%'] = Handler(&THTMLTagParser::PercentProc);
    CharTable['/'] = Handler(&THTMLTagParser::SlashProc);
    CharTable['<'] = Handler(&THTMLTagParser::LessThanProc);
    CharTable['='] = Handler(&THTMLTagParser::EqualsProc);
    CharTable['>'] = Handler(&THTMLTagParser::GreaterThanProc);
    for (int c = 0x85; c <= 0x88; ++c)
        CharTable[static_cast<std::size_t>(c)] = &TFountainParser::PlatformDependentProc;
    for (int c = 0xEB; c <= 0xFF; ++c)
        CharTable[static_cast<std::size_t>(c)] = &TFountainParser::PlatformDependentProc;
    // These handlers continue a token that the row before left unfinished, chosen by the kind it
    // was carried over with.
    ResumeTable[KindElement] = Handler(&THTMLTagParser::TagElementResumeProc);
    ResumeTable[KindAttribute] = Handler(&THTMLTagParser::TagAttributeResumeProc);
    ResumeTable[KindValue] = Handler(&THTMLTagParser::TagAttributeValueProc);
    ResumeTable[KindEntity] = Handler(&THTMLTagParser::AmpersandProc);
    ResumeTable[KindPlatformDependent] = &TFountainParser::PlatformDependentProc;
}

// ---- Driving

void THTMLTagParser::NextTokenProc() {
    // Brackets and addresses are tried before the attribute value, so an address right after "="
    // becomes an address token and not a value.
    if (OpensBracket())
        BracketProc();
    else if (StartsUrl())
        UrlProc();
    else if (StartsMail())
        MailProc();
    else if (ElementIndex == InTag && SubState == KindEquals)
        TagAttributeValueProc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

unsigned char THTMLTagParser::NextToken() {
    TFountainParser::NextToken();
    // Kept from before the change below: ClassifyToken needs to know how the token was scanned,
    // not how it is coloured.
    FScannedKind = TokenKind;
    // At the end of a row SubState stays as it is, so the last real token is still known.
    if (TokenKind != KindEnd) {
        ReclassifyToken(TokenKind);
        SubState = TokenKind;
    }
    return TokenKind;
}

void THTMLTagParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                            TRowAttributeData& Data) {
    TFountainParser::UpdateRowAttributeData(Index, Rows, Data);
    const std::string_view row = Rows.Text(Index);
    Data.AuxState =
        Data.RowAttribute == 1 && Data.ElementIndex == InIslandComment && !row.empty() && row.back() == '*';
}

void THTMLTagParser::ReclassifyToken(unsigned char& Kind) {
    // A comment bracket stays one in every state, also inside a tag or an island comment.
    if (Kind == KindBracket)
        return;
    // Sees the state after the handler ran: the ">" that closes a tag is already in text here and
    // keeps its kind, though the token before it was a value.
    switch (ElementIndex) {
    case InTag:
        if (Kind == KindReserve)
            return;
        // The first word after "<" is the element name, and what follows names and strings is an
        // attribute. A name in pieces stays whole in colour: in "http-equiv" the "-" and "equiv"
        // follow an attribute and become attributes too.
        if (SubState == KindTagOpen && Kind == KindIdent)
            Kind = KindElement;
        else if (SubState == KindReserve || SubState == KindSingleQuoted || SubState == KindDoubleQuoted ||
                 IsElementKind(SubState) || SubState == KindValue)
            Kind = KindAttribute;
        else if (SubState == KindAttribute && Kind != KindEquals)
            Kind = KindAttribute;
        return;
    case InIsland:
        // A word carried over a wrap as reserved keeps the colour its first part had.
        if (Kind != KindComment && !(Resumed && Kind == KindReserve))
            Kind = IslandKind;
        return;
    case InIslandComment:
        Kind = KindComment;
        return;
    default:
        return;
    }
}

void THTMLTagParser::ClassifyToken(unsigned char& Kind) {
    // Only "//" makes a comment to the end of the line; the rest of an island comment ends at "*/".
    if (Kind == KindComment && FScannedKind != KindComment) {
        // The token was only coloured as a comment by the island comment. Carried on as one, it
        // would make the next row a comment to its end.
        Kind = FScannedKind;
        return;
    }
    // A string taken as an attribute name or as island text goes on as the string it was scanned as:
    // the next row finds its closing quote and takes it the same way again.
    if (FScannedKind == KindSingleQuoted || FScannedKind == KindDoubleQuoted) {
        Kind = FScannedKind;
        return;
    }
    // Asked before the base class, because the address was recoloured as island text and would
    // otherwise lose its kind at the wrap.
    if (KeepsIslandAddress(Kind))
        return;
    TFountainParser::ClassifyToken(Kind);
}

bool THTMLTagParser::KeepsIslandAddress(unsigned char& Kind) const {
    if (ElementIndex != InIsland || (FScannedKind != KindUrl && FScannedKind != KindMail))
        return false;
    Kind = FScannedKind;
    return true;
}

// ---- Handlers

bool THTMLTagParser::IslandCharProc() {
    if (ElementIndex != InIsland && ElementIndex != InIslandComment)
        return false;
    TokenKind = ElementIndex == InIsland ? IslandKind : KindComment;
    ++ScanPos;
    return true;
}

void THTMLTagParser::LessThanProc() {
    if (IslandCharProc())
        return;
    TokenKind = KindTagOpen;
    ElementIndex = InTag;
    ++ScanPos;
}

void THTMLTagParser::GreaterThanProc() {
    if (IslandCharProc())
        return;
    TokenKind = KindTagClose;
    ElementIndex = InText;
    ++ScanPos;
}

void THTMLTagParser::PercentProc() {
    // Only a "%" directly after "<" opens an island.
    if (ElementIndex == InTag && SubState == KindTagOpen) {
        TokenKind = IslandKind;
        ElementIndex = InIsland;
        ++ScanPos;
    } else if (ElementIndex == InIsland && ScanPos[1] == '>') {
        // The "%" alone: the ">" then closes the tag.
        TokenKind = IslandKind;
        // Back to the tag state, not to text, so that GreaterThanProc handles the next ">" as a
        // tag close. In the island state it would be swallowed as island text.
        ElementIndex = InTag;
        ++ScanPos;
    } else {
        SymbolProc();
    }
}

void THTMLTagParser::SlashProc() {
    // An end tag: the slash and the name form one token, "/table" in "</table>", which EndTagName
    // takes apart. An underscore ends the name.
    if (ElementIndex == InTag && SubState == KindTagOpen) {
        ++ScanPos;
        if (MatchIdent("jsp") || MatchIdent("mis")) {
            TokenKind = KindReserve;
            return;
        }
        TokenKind = KindElement;
        while (Digits(*ScanPos) || (IdentChars(*ScanPos) && *ScanPos != '_'))
            ++ScanPos;
    } else if (ElementIndex == InIsland && ScanPos[1] == '/') {
        CommentProc();
    } else if (ElementIndex == InIsland && ScanPos[1] == '*') {
        TokenKind = KindComment;
        // Only the "/" is taken here. The new state makes ReclassifyToken colour what follows as
        // comment.
        ElementIndex = InIslandComment;
        ++ScanPos;
    } else if (ElementIndex == InIslandComment &&
               (ScanPos > TextStart ? ScanPos[-1] == '*' : AuxState == 1 && !RowBeginsLine())) {
        // The "*" before the "/" may end the row that wraps into this one.
        TokenKind = KindComment;
        ElementIndex = InIsland;
        ++ScanPos;
    } else {
        SymbolProc();
    }
}

void THTMLTagParser::EqualsProc() {
    // Only a "=" after an attribute name announces a value. In "a==b" the second "=" is already
    // part of the value "=b".
    if (ElementIndex == InTag && SubState == KindAttribute) {
        TokenKind = KindEquals;
        ++ScanPos;
    } else {
        SymbolProc();
    }
}

void THTMLTagParser::AmpersandProc() {
    // Entities are recognised outside tags only; within one, "&" is an ordinary symbol.
    if (ElementIndex == InTag)
        SymbolProc();
    else
        HTMLEntityProc();
}

void THTMLTagParser::TagAttributeValueProc() {
    switch (*ScanPos) {
    case '"':
        DoubleQuotationProc();
        return;
    case '\'':
        SingleQuotationProc();
        return;
    // "=" with no value before the tag's end: the ">" closes the tag.
    case '>':
        if (!Resumed)
            return GreaterThanProc();
        break;
    default:
        break;
    }
    // An unquoted value runs to a blank, a tab, ">" or the row's end, so "a/b" in "href=a/b>" is
    // one token.
    TokenKind = KindValue;
    while (!IsRowEnd(*ScanPos) && *ScanPos != '\t' && *ScanPos != ' ' && *ScanPos != '>')
        ++ScanPos;
}

void THTMLTagParser::IdentProc() {
    // The action words count only inside a tag; in text or an island "include" is an ordinary
    // word.
    if (ElementIndex == InTag) {
        const char first = static_cast<char>(ByteAt(ScanPos) | 0x20); // a letter in lower case
        for (const TActionWords& action : kActionWords) {
            if (action.First != first)
                continue;
            for (const std::string_view word : action.Words)
                if (MatchIdent(word)) {
                    TokenKind = KindReserve;
                    return;
                }
        }
    }
    TFountainParser::IdentProc();
}

void THTMLTagParser::QuotedProc(char Quote, unsigned char Kind) {
    // Quotes in running text are symbols; otherwise the apostrophe in "don't" would start a
    // string.
    if (ElementIndex == InText) {
        SymbolProc();
        return;
    }
    TokenKind = Kind;
    // On a resumed row a leading quote is the closing one and is left for the loop, which ends the
    // string there.
    if (!Resumed && *ScanPos == Quote)
        ++ScanPos;
    // Passes over ">" and "%>", so neither ends a tag or an island from inside a string. Without a
    // closing quote the token runs to the row's end.
    while (!IsRowEnd(*ScanPos)) {
        if (*ScanPos == Quote) {
            ++ScanPos;
            return;
        }
        StepChar();
    }
}

void THTMLTagParser::SingleQuotationProc() {
    QuotedProc('\'', KindSingleQuoted);
}

void THTMLTagParser::DoubleQuotationProc() {
    QuotedProc('"', KindDoubleQuoted);
}

void THTMLTagParser::TagElementResumeProc() {
    IdentProc();
    // Overrides the kind IdentProc set, so the rest of a wrapped name matches its first part.
    TokenKind = KindElement;
}

void THTMLTagParser::TagAttributeResumeProc() {
    IdentProc();
    TokenKind = KindAttribute;
}

std::string THTMLTagParser::EndTagName() const {
    // A lone "/" or a token that is no end tag gives an empty name; "/table" gives "table".
    if (TokenLength() < 2 || *TokenStart != '/')
        return {};
    return std::string(TokenStart + 1, ScanPos);
}

// Answers false and leaves Colour untouched for kinds it does not know, so the caller can choose a
// colour itself.
bool THTMLTagParser::TagKindColour(const THTMLTagColours& Colours, TFountainColor*& Colour) const {
    switch (TokenKind) {
    case KindSymbol:
        Colour = Colours.Symbol;
        return true;
    case KindBracket:
        Colour = BracketColor(*this);
        return true;
    case KindComment:
        Colour = Colours.Comment;
        return true;
    case KindReserve:
        Colour = Colours.Reserve;
        return true;
    case KindKanaSymbol:
    case KindKana:
        Colour = Colours.Kana;
        return true;
    case KindUrl:
        Colour = Colours.Url;
        return true;
    case KindMail:
        Colour = Colours.Mail;
        return true;
    case KindSingleQuoted:
    case KindDoubleQuoted:
        Colour = Colours.Str;
        return true;
    case KindTagOpen:
    case KindTagClose:
    case KindEquals:
        Colour = Colours.TagColor;
        return true;
    case KindElement:
        Colour = Colours.TagElement;
        return true;
    case KindAttribute:
        Colour = Colours.TagAttribute;
        return true;
    case KindValue:
        Colour = Colours.TagAttributeValue;
        return true;
    case KindEntity:
        Colour = Colours.Ampersand;
        return true;
    case KindPlatformDependent:
        Colour = Colours.PlatformDependent;
        return true;
    default:
        // IslandKind is set per parser at run time and cannot be a case label. A kind listed above
        // would take its own colour first.
        if (TokenKind != IslandKind)
            return false;
        Colour = Colours.Script;
        return true;
    }
}
