/*
 * Splits a row of CP932 text into tokens with kinds and works out the state in which the next row
 * starts. NewData loads the row and the state carried into it. Each NextToken then skips blanks
 * and runs one handler, which sets TokenKind and moves ScanPos: a handler for a carried-over
 * token, for an open bracket region, or for a fresh token picked by its first byte.
 * UpdateRowAttributeData drives the same scan over a row joined with the rows it wraps into, then
 * stores the bracket, the element and any cut token for the row after. The tables must be filled
 * before the first scan, and rows updated in order, since each starts from its predecessor's
 * result.
 */
#include "engine/FountainParser.h"

#include "platform/Cp932.h"
#include "engine/Fountain.h"
#include "engine/RowAttributeStringList.h"

#include <algorithm>

using namespace FountainKinds;
using namespace FountainChars;

namespace {

// The entity names after "&": the five of markup, then those of U+00A0 to U+00FF in code order.
constexpr std::string_view kEntityNames[] = {
    "amp",    "lt",     "gt",     "quot",   "apos",   "nbsp",   "iexcl",  "cent",   "pound",  "curren",
    "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",
    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",
    "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
    "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave",
    "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",
    "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",
    "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",
    "yuml"};
static_assert(std::size(kEntityNames) == 5 + 96);

bool InRange(unsigned char C, unsigned char First, unsigned char Last) {
    return C >= First && C <= Last;
}

// The kind of a double-byte character led by $82 or $83 (trail $40 or above).
unsigned char DBKindOf(unsigned char Lead, unsigned char Trail) {
    if (Lead == 0x83)
        return Trail <= 0x96 ? KindKatakana : KindDBSymbol;
    if (InRange(Trail, 0x4F, 0x58))
        return KindDBDigits;
    if (InRange(Trail, 0x60, 0x79) || InRange(Trail, 0x81, 0x9A))
        return KindDBLatin;
    if (InRange(Trail, 0x9F, 0xF1))
        return KindHiragana;
    return KindDBSymbol;
}

// Whether a character goes on with a run of Kind (digits, Latin letters, hiragana or katakana).
bool ContinuesRun(unsigned char Kind, unsigned char Lead, unsigned char Trail) {
    // The marks led by $81 (full-width comma and full stop for digits, the long vowel mark and
    // minus for kana) only prolong a run. At the start of a token, CharTable sends $81 to
    // DBSymbolProc instead.
    switch (Kind) {
    case KindDBDigits:
        return (Lead == 0x82 && InRange(Trail, 0x4F, 0x58)) ||
               (Lead == 0x81 && (Trail == 0x43 || Trail == 0x44));
    case KindDBLatin:
        return Lead == 0x82 && (InRange(Trail, 0x60, 0x79) || InRange(Trail, 0x81, 0x9A));
    case KindHiragana:
        return (Lead == 0x82 && InRange(Trail, 0x9F, 0xF1)) ||
               (Lead == 0x81 && (Trail == 0x5B || Trail == 0x7C));
    case KindKatakana:
        return (Lead == 0x83 && InRange(Trail, 0x40, 0x96)) ||
               (Lead == 0x81 && (Trail == 0x5B || Trail == 0x7C));
    default:
        return false;
    }
}

} // namespace

TFountainParser::TFountainParser(TFountain* Fountain) : Fountain(Fountain) {
    if (!Fountain)
        throw EFountainError("TFountainParser.Create need instance of TFountain");
    // The base tables, so that no entry is ever empty; Make fills them again for the parser's class.
    TFountainParser::InitMethodTable();
}

TFountainParser::~TFountainParser() = default;

void TFountainParser::InitMethodTable() {
    // The default goes in first and narrower entries replace it. Bytes that no later line names,
    // such as ASCII punctuation, $80, $A0 and $FD to $FF, stay with SymbolProc. Digits are tested
    // before IdentChars, which contains them too, so "12ab" gives an integer and then an
    // identifier.
    CharTable.fill(&TFountainParser::SymbolProc);
    CharTable[0] = &TFountainParser::NullProc;
    CharTable['\t'] = &TFountainParser::TabProc;
    CharTable['\n'] = &TFountainParser::LFProc;
    CharTable['\r'] = &TFountainParser::CRProc;
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (Digits(b))
            CharTable[b] = &TFountainParser::IntegerProc;
        else if (IdentChars(b))
            CharTable[b] = &TFountainParser::IdentProc;
        else if (b == 0x81 || InRange(b, 0x84, 0x87))
            CharTable[b] = &TFountainParser::DBSymbolProc;
        else if (b == 0x82 || b == 0x83)
            CharTable[b] = &TFountainParser::DBProc;
        else if (InRange(b, 0x88, 0x9F) || InRange(b, 0xE0, 0xFC))
            CharTable[b] = &TFountainParser::DBKanjiProc;
        else if (InRange(b, 0xA1, 0xA5))
            CharTable[b] = &TFountainParser::KanaSymbolProc;
        else if (InRange(b, 0xA6, 0xDF))
            CharTable[b] = &TFountainParser::KanaProc;
    }

    // Indexed by kind, not by byte. WrappedTokenProc comes here only when the carried token has no
    // stored length, so a handler listed here must cope with starting in the middle of its token,
    // even where nothing of it follows.
    ResumeTable.fill(&TFountainParser::SymbolProc);
    ResumeTable[KindInteger] = ResumeTable[KindReal] = &TFountainParser::IntegerProc;
    ResumeTable[KindBracket] = &TFountainParser::BracketProc;
    ResumeTable[KindComment] = &TFountainParser::CommentProc;
    ResumeTable[KindReserve] = &TFountainParser::ReserveResumeProc;
    ResumeTable[KindIdent] = &TFountainParser::IdentProc;
    ResumeTable[KindDBSymbol] = &TFountainParser::DBSymbolProc;
    for (const unsigned char kind : {KindDBDigits, KindDBLatin, KindHiragana, KindKatakana})
        ResumeTable[kind] = &TFountainParser::DBProc;
    ResumeTable[KindKanji] = &TFountainParser::DBKanjiProc;
    ResumeTable[KindKanaSymbol] = &TFountainParser::KanaSymbolProc;
    ResumeTable[KindKana] = &TFountainParser::KanaProc;
    ResumeTable[KindUrl] = &TFountainParser::UrlProc;
    ResumeTable[KindMail] = &TFountainParser::MailProc;
    ResumeTable[KindHex] = &TFountainParser::HexProc;
    ResumeTable[KindSingleQuoted] = &TFountainParser::SingleQuotationProc;
    ResumeTable[KindDoubleQuoted] = &TFountainParser::DoubleQuotationProc;
}

// ---- Helpers

void TFountainParser::StepChar() {
    // The test for the zero keeps ScanPos from jumping over the end of the text when a lead byte
    // is the last byte. At the zero itself the position does not move.
    if (cp932::IsLeadByte(ByteAt(ScanPos)) && ScanPos[1] != '\0')
        ScanPos += 2;
    else if (*ScanPos != '\0')
        ++ScanPos;
}

bool TFountainParser::TextBeginsWith(const char* Text, std::string_view Word) {
    // An empty Word matches everywhere, so callers with words from the scheme rule out empty ones
    // first.
    for (std::size_t i = 0; i < Word.size(); ++i)
        if (Text[i] == '\0' || Text[i] != Word[i])
            return false;
    return true;
}

bool TFountainParser::TextBeginsWithFolded(const char* Text, std::string_view Word) {
    for (std::size_t i = 0; i < Word.size(); ++i) {
        const unsigned char c = ByteAt(Text + i);
        if (c == 0 || UpperCaseTable[c] != UpperCaseTable[static_cast<unsigned char>(Word[i])])
            return false;
    }
    return true;
}

bool TFountainParser::MatchIdent(std::string_view Word) {
    // Reading the byte after the word is within the text, because the match has just shown that no
    // zero lies before it. The zero counts as a delimiter, so a word that ends the text matches;
    // "lt" against "lts" does not.
    if (Word.empty() || !TextBeginsWithFolded(ScanPos, Word) || !IdentDelimiters(ScanPos[Word.size()]))
        return false;
    ScanPos += Word.size();
    return true;
}

// ---- Recognisers

void TFountainParser::SkipBlanks() {
    // Tab (9) is left out so that it becomes a token of its own. LF and CR fall in the second
    // range and are passed over like spaces.
    while (InRange(ByteAt(ScanPos), 1, 8) || InRange(ByteAt(ScanPos), 10, 32))
        ++ScanPos;
}

bool TFountainParser::IsReserveWord() {
    // A resumed token holds just the tail of a word cut by the wrap, and looking up that tail
    // could give a false match or miss the whole word.
    if (Resumed || TokenKind == KindEnd || TokenKind == KindBracket || TokenKind == KindComment)
        return false;
    const TStringList* words = Fountain->ReserveWordList();
    int index = 0;
    return words && words->Count() > 0 && words->Find(TokenString(), index);
}

bool TFountainParser::IsBracketProc() {
    if (!FBracketStarts(*ScanPos))
        return false;
    const TFountainBracketCollection* brackets = Fountain->Brackets();
    // Items past the stored limit (a stream can hold more) are never opened: a row could not keep them.
    const int count = std::min(brackets->Count(), TFountainBracketCollection::kMaxBracketItems);
    // The first matching item wins, so order matters: with "(" listed before "(*", the text "(*"
    // opens the "(" item. Only ScanPos moves, not TokenStart, so the left bracket becomes part of
    // the token that BracketProc completes.
    for (int i = 0; i < count; ++i) {
        const std::string& left = brackets->Items(i)->LeftBracket();
        if (!left.empty() && TextBeginsWith(ScanPos, left)) {
            BracketIndex = i;
            ScanPos += left.size();
            return true;
        }
    }
    return false;
}

bool TFountainParser::IsMail() {
    // A start inside a run that already failed fails too: what follows it is a part of that run.
    if (InFailedMailRun() || !MailStarts(*ScanPos))
        return false;
    const std::ptrdiff_t start = ScanPos - TextStart;
    bool pastAt = false;
    const char* p = ScanPos + 1;
    for (; !IsRowEnd(*p) && MailChars(*p); ++p) {
        if (pastAt && *p == '.') {
            ScanPos = p + 1;
            return true;
        }
        pastAt = pastAt || *p == '@';
    }
    // An "@" followed later by a "." that a start further along could find would have been met
    // from this start as well, so the whole run can be written off. The offsets are relative to
    // TextStart and hold for this text alone.
    FMailFailFrom = start;
    FMailFailTo = p - TextStart;
    return false;
}

bool TFountainParser::IsUrl() {
    // ScanPos moves only on success, so a failed "http:" leaves the position in place for the try
    // at "https:".
    const auto take = [this](std::string_view prefix) {
        if (!TextBeginsWith(ScanPos, prefix))
            return false;
        ScanPos += prefix.size();
        return true;
    };
    switch (*ScanPos) {
    case 'f':
        return take("ftp:");
    case 'h':
        return take("http:") || take("https:");
    case 'w':
        return take("www.");
    default:
        return false;
    }
}

// ---- Handlers

void TFountainParser::BracketProc() {
    const TFountainBracketCollection* brackets = Fountain->Brackets();
    const int count = std::min(brackets->Count(), TFountainBracketCollection::kMaxBracketItems);
    // BracketIndex may come from a stored row state rather than from IsBracketProc, so it is
    // checked against the scheme's present items. An index that fits none, or an item without a
    // right bracket, ends the row's tokens.
    if (BracketIndex < 0 || BracketIndex >= count || brackets->Items(BracketIndex)->RightBracket().empty()) {
        TokenKind = KindEnd;
        return;
    }
    TokenKind = KindBracket;
    // Kept apart because BracketIndex falls back to -1 on closing, while UpdateRowWith still needs
    // to know which item the token belonged to.
    LastBracketIndex = BracketIndex;
    const std::string& right = brackets->Items(BracketIndex)->RightBracket();
    // If the row ends first, BracketIndex keeps the item and the next row goes on in the region.
    // Stepping by whole characters matters: a trail byte can equal "\" or "}", and a byte-wise
    // search would close the region inside a character.
    while (!IsRowEnd(*ScanPos)) {
        if (TextBeginsWith(ScanPos, right)) {
            ScanPos += right.size();
            BracketIndex = -1;
            return;
        }
        StepChar();
    }
}

void TFountainParser::MailProc() {
    TokenKind = KindMail;
    while (!IsRowEnd(*ScanPos) && MailChars(*ScanPos))
        ++ScanPos;
}

void TFountainParser::UrlProc() {
    TokenKind = KindUrl;
    while (!IsRowEnd(*ScanPos) && UrlChars(*ScanPos))
        ++ScanPos;
}

void TFountainParser::ReserveResumeProc() {
    (this->*CharTable[ByteAt(ScanPos)])();
    // The handler picked by the byte has set a kind of its own; this restores the reserved kind
    // for the rest of the word.
    TokenKind = KindReserve;
}

void TFountainParser::NullProc() {
    TokenKind = KindEnd;
}

void TFountainParser::TabProc() {
    TokenKind = KindTab;
    if (*ScanPos != '\0')
        ++ScanPos;
}

void TFountainParser::LFProc() {
    TokenKind = KindEnd;
    if (*ScanPos == '\n')
        ++ScanPos;
}

void TFountainParser::CRProc() {
    TokenKind = KindEnd;
    if (*ScanPos == '\r')
        ++ScanPos;
    if (*ScanPos == '\n')
        ++ScanPos;
}

void TFountainParser::CommentProc() {
    TokenKind = KindComment;
    // Trail bytes are never #0, LF or CR, so the end can be found byte by byte.
    while (!IsRowEnd(*ScanPos))
        ++ScanPos;
}

void TFountainParser::HexProc() {
    TokenKind = KindHex;
    // Takes the digits alone; a prefix must already have been passed by whoever calls this.
    while (HexDigits(*ScanPos))
        ++ScanPos;
}

// ScanPos must stand on the "E". Digits after it are not required, so "1E" and "1E+" are taken
// whole.
void TFountainParser::StepExponent() {
    ++ScanPos; // over "E" or "e"
    if (*ScanPos == '+' || *ScanPos == '-')
        ++ScanPos;
    while (Digits(*ScanPos))
        ++ScanPos;
}

// "12.5E-3" is one real of seven bytes, and "12.E5" is taken whole too. In "12..15" the token is
// "12" with the kind of a real, and the first "." is left for the next token.
void TFountainParser::IntegerProc() {
    TokenKind = KindInteger;
    while (Digits(*ScanPos))
        ++ScanPos;
    if (*ScanPos == '.') {
        // "12." counts as a real number even when the "." is not taken into the token.
        TokenKind = KindReal;
        if (Digits(ScanPos[1])) {
            ++ScanPos;
            while (Digits(*ScanPos))
                ++ScanPos;
            if (*ScanPos == 'E' || *ScanPos == 'e')
                StepExponent();
        } else if (ScanPos[1] == 'E' || ScanPos[1] == 'e') {
            ++ScanPos;
            StepExponent();
        }
    } else if (*ScanPos == 'E' || *ScanPos == 'e') {
        TokenKind = KindReal;
        StepExponent();
    }
}

void TFountainParser::IdentProc() {
    TokenKind = KindIdent;
    while (IdentChars(*ScanPos))
        ++ScanPos;
}

void TFountainParser::DBSymbolProc() {
    TokenKind = KindDBSymbol;
    const unsigned char lead = ByteAt(ScanPos);
    if (lead == 0)
        return;
    const unsigned char trail = ByteAt(ScanPos + 1);
    // The $82 and $83 ranges are the gaps that DBKindOf reports as symbols. When no symbol stands
    // here ScanPos stays put: a resumed token is then empty, while a fresh one is moved on by
    // ScanToken.
    const bool symbol =
        lead == 0x81 || InRange(lead, 0x84, 0x87) || (lead == 0x83 && InRange(trail, 0x97, 0xF0)) ||
        (lead == 0x82 && (InRange(trail, 0x40, 0x4E) || InRange(trail, 0x59, 0x5F) ||
                          InRange(trail, 0x7A, 0x80) || InRange(trail, 0x9B, 0x9E) || trail >= 0xF2));
    if (symbol)
        StepChar();
}

void TFountainParser::DBProc() {
    const unsigned char lead = ByteAt(ScanPos);
    if (lead != 0x82 && lead != 0x83) {
        // A carried-over run that does not go on in this row: an empty token.
        TokenKind = KindMalformed;
        return;
    }
    const unsigned char trail = ByteAt(ScanPos + 1);
    if (trail < 0x40 || (lead == 0x83 && trail > 0xF0)) {
        // Broken text, or a lead byte that ends the row: the lead byte alone.
        TokenKind = KindMalformed;
        ++ScanPos;
        return;
    }
    TokenKind = DBKindOf(lead, trail);
    ScanPos += 2;
    if (TokenKind == KindDBSymbol)
        return;
    // The first character fixes the kind for the whole run. Bytes 82 50 81 44 82 54 (full-width
    // "1.5") make one digits token of six bytes, as ContinuesRun accepts 81 44 after digits. The
    // test for the zero comes first, so the second byte read still lies within the text.
    while (*ScanPos != '\0' && ContinuesRun(TokenKind, ByteAt(ScanPos), ByteAt(ScanPos + 1)))
        ScanPos += 2;
}

void TFountainParser::DBKanjiProc() {
    TokenKind = KindKanji;
    while (InRange(ByteAt(ScanPos), 0x88, 0x9F) || InRange(ByteAt(ScanPos), 0xE0, 0xFC)) {
        ++ScanPos;
        // A byte below $40 cannot be a trail byte, so the lead is taken alone and a zero, LF or CR
        // after it still ends the row.
        if (ByteAt(ScanPos) >= 0x40)
            ++ScanPos;
    }
}

void TFountainParser::KanaSymbolProc() {
    TokenKind = KindKanaSymbol;
    if (InRange(ByteAt(ScanPos), 0xA1, 0xA5))
        ++ScanPos;
}

void TFountainParser::KanaProc() {
    TokenKind = KindKana;
    while (InRange(ByteAt(ScanPos), 0xA6, 0xDF))
        ++ScanPos;
}

void TFountainParser::SymbolProc() {
    TokenKind = KindSymbol;
    if (!IsRowEnd(*ScanPos))
        ++ScanPos;
}

// Quote must not be empty, or the loop would not advance. After the opening quote of 'it''s', the
// pair in the middle is passed as one and the last quote, with no other behind it, ends the token.
// Reaching the row end returns in the same way as a closing quote.
void TFountainParser::ScanQuoted(std::string_view Quote) {
    while (!IsRowEnd(*ScanPos)) {
        if (!TextBeginsWith(ScanPos, Quote)) {
            StepChar();
            continue;
        }
        ScanPos += Quote.size();
        if (!TextBeginsWith(ScanPos, Quote))
            return;              // the closing quote
        ScanPos += Quote.size(); // a doubled quote stands for itself
    }
}

void TFountainParser::SingleQuotationProc() {
    TokenKind = KindSingleQuoted;
    // A resumed piece starts inside the string, so a quote at its first byte belongs to the body
    // or closes it and must be left to ScanQuoted.
    if (!Resumed && *ScanPos == '\'')
        ++ScanPos;
    ScanQuoted("'");
}

void TFountainParser::DoubleQuotationProc() {
    TokenKind = KindDoubleQuoted;
    if (!Resumed && *ScanPos == '"')
        ++ScanPos;
    ScanQuoted("\"");
}

void TFountainParser::PlatformDependentProc() {
    const unsigned char lead = ByteAt(ScanPos);
    const unsigned char trail = lead ? ByteAt(ScanPos + 1) : 0;
    // The edges run through lead bytes: 88 9E is still platform dependent, 88 9F is kanji. Table
    // entries for this handler should be lead bytes only, since another byte would be taken as
    // kanji together with the one after it.
    const bool vendor = (lead == 0x85 && trail >= 0x40) || lead == 0x86 || lead == 0x87 ||
                        (lead == 0x88 && trail <= 0x9E) || (lead == 0xEB && trail >= 0x40) ||
                        InRange(lead, 0xEC, 0xEE) || (lead == 0xEF && trail <= 0xFC) ||
                        (lead == 0xF0 && trail >= 0x40) || lead >= 0xF1;
    TokenKind = vendor ? KindPlatformDependent : KindKanji;
    if (lead != 0)
        ScanPos += trail != 0 ? 2 : 1;
}

void TFountainParser::HTMLEntityProc() {
    TokenKind = KindEntity;
    if (!Resumed && *ScanPos == '&')
        ++ScanPos;
    // MatchIdent moves ScanPos past the name it finds, and any_of stops there. Since a whole
    // identifier must match, the order of the names does not affect the length taken. "&nbsp;"
    // becomes an entity of six bytes; without the ";" the token "&nbsp" ends up as an identifier
    // through IdentProc.
    const bool named = std::any_of(std::begin(kEntityNames), std::end(kEntityNames),
                                   [this](std::string_view name) { return MatchIdent(name); });
    if (named && *ScanPos == ';') {
        ++ScanPos;
        return;
    }
    IdentProc();
}

// ---- Driving

void TFountainParser::WrappedTokenProc() {
    // A stored length means the update of the row before saw where the token ends, so its bytes
    // are passed without looking at them. Otherwise the handler of its kind has to find the end.
    if (PendingLength > 0) {
        // The length counts from the row's start, blanks that NextToken skipped included; a stored
        // length may be stale, so never past the end of the text.
        const char* end = TextStart;
        while (end - TextStart < PendingLength && *end != '\0')
            ++end;
        ScanPos = std::max(ScanPos, end);
        TokenKind = PendingKind;
        // A bracket with a stored length is the tail of a right bracket cut by the wrap, so the
        // region closes here.
        if (PendingKind == KindBracket) {
            LastBracketIndex = BracketIndex;
            BracketIndex = -1;
        }
    } else {
        (this->*ResumeTable[PendingKind])();
    }
    PendingKind = 0;
    PendingLength = 0;
}

void TFountainParser::NextTokenProc() {
    // Brackets come before the byte table, so a left bracket wins over whatever its first byte
    // would start. URLs and mail addresses are not asked for here; a scheme that wants them does
    // so in its override.
    if (OpensBracket())
        BracketProc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

void TFountainParser::ClassifyToken(unsigned char& Kind) {
    if (IsReserveWord())
        Kind = KindReserve;
}

void TFountainParser::WrappedTokenSet(TKindSet& Set) {
    Set.reset();
    // Bracket tokens are absent because an open region travels in BracketIndex rather than as a
    // wrapped kind.
    Set.set(KindComment).set(KindSingleQuoted).set(KindDoubleQuoted);
}

void TFountainParser::LineEndTokenSet(TKindSet& Set) {
    Set.reset();
    Set.set(KindComment);
}

void TFountainParser::NewData(const char* Text, const TRowAttributeData& Data) {
    TextStart = TokenStart = ScanPos = Text;
    // The failed run was measured on the previous text and would suppress addresses at the same
    // offsets in this one.
    FMailFailFrom = FMailFailTo = 0;
    LastBracketIndex = -2;
    RowAttribute = Data.RowAttribute;
    PrevRowAttribute = Data.PrevRowAttribute;
    BracketIndex = Data.BracketIndex;
    ElementIndex = Data.ElementIndex;
    AuxState = Data.AuxState;
    SubState = Data.SubState;
    DataString = Data.DataString;
    PendingKind = Data.WrappedKind;
    PendingLength = Data.WrappedLength;
    // Gathered anew for each row, so a change to the scheme's brackets takes effect at the next
    // NewData. The limit is the one IsBracketProc uses, which keeps both in agreement on what can
    // open.
    FBracketStarts = {};
    const TFountainBracketCollection* brackets = Fountain->Brackets();
    const int count = std::min(brackets->Count(), TFountainBracketCollection::kMaxBracketItems);
    for (int i = 0; i < count; ++i) {
        const std::string& left = brackets->Items(i)->LeftBracket();
        if (!left.empty())
            FBracketStarts.In[static_cast<unsigned char>(left[0])] = true;
    }
}

unsigned char TFountainParser::NextToken() {
    return ScanToken([this] { NextTokenProc(); });
}

void TFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                             TRowAttributeData& Data) {
    UpdateRowWith([this](const char*) { return NextToken(); }, Index, Rows, Data);
}

bool TFountainParser::OpensNoBracket() const {
    const TFountainBracketCollection* brackets = Fountain->Brackets();
    for (int i = 0; i < brackets->Count(); ++i)
        if (!brackets->Items(i)->LeftBracket().empty())
            return false;
    return true;
}

int TFountainParser::RowsReadAhead(const TRowAttributeStringList& Rows, int Index) const {
    const int last = Rows.Count() - 1;
    // Row attribute 1 marks a row that wraps into the next one. The last row has nothing after it
    // to read.
    if (Index < 0 || Index >= last || Rows.GetRowAttribute(Index) != 1)
        return 0;
    const auto mailOnly = [](std::string_view Row) {
        return !Row.empty() && std::all_of(Row.begin(), Row.end(), [](char C) { return MailChars(C); });
    };
    const std::string_view row = Rows.Text(Index);
    // A mail run cannot cross the wrap if the row does not end in a mail character, so the next
    // row is enough for any other token.
    if (row.empty() || !MailChars(row.back()))
        return 1;
    int rows = 1;
    std::size_t read = Rows.Text(Index + 1).size();
    // Each pass needs the latest row read to be mail characters throughout and to wrap again. With
    // such rows of 80 bytes, the bytes read grow 80, 160, 240, 320 and the result is 4: the limit
    // is tested before a row is added, so the last one may pass it.
    while (Index + rows < last && read < kMailReach && Rows.GetRowAttribute(Index + rows) == 1 &&
           mailOnly(Rows.Text(Index + rows))) {
        ++rows;
        read += Rows.Text(Index + rows).size();
    }
    return rows;
}

bool TFountainParser::BeginRowUpdate(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data,
                                     TRowUpdate& Update) {
    TKindSet kinds;
    LineEndTokenSet(kinds);
    // A false return tells UpdateRowWith to leave Data alone, so in the early exits Data must
    // already be the next row's state. The kind stays while the line goes on and is cleared on the
    // row that ends it.
    if (Data.WrappedKind != 0 && kinds.test(Data.WrappedKind)) {
        // The row lies inside a token that lasts to the end of the line: nothing to scan.
        Data.WrappedLength = 0;
        if (Data.RowAttribute != 1)
            Data.WrappedKind = 0;
        return false;
    }
    const std::string_view row = Rows.Text(Index);
    if (row.find_first_not_of(' ') == std::string::npos) {
        // A blank row that ends its line (the store makes one after a line that fills its last row
        // exactly) ends the token that the row before carried into it, as the line's end does.
        if (Data.RowAttribute != 1) {
            Data.WrappedKind = 0;
            Data.WrappedLength = 0;
        }
        return false;
    }

    Update.Length = static_cast<int>(row.size());
    // Row text is always followed by a NUL.
    Update.Text = row.data();
    Update.RowsAhead = Data.RowAttribute == 1 ? RowsReadAhead(Rows, Index) : 0;
    if (Update.RowsAhead > 0) {
        // Tokens cut by the wrap are scanned whole.
        FJoined.assign(row);
        for (int k = 1; k <= Update.RowsAhead; ++k)
            FJoined += Rows.Text(Index + k);
        // Points into FJoined, so the text is valid until the next row update rebuilds the string.
        Update.Text = FJoined.c_str();
    }
    // Taken before the scan, so that they hold the row's starting state until tokens replace them.
    Update.SavedBracket = Data.BracketIndex;
    Update.SavedElement = Data.ElementIndex;
    NewData(Update.Text, Data);
    return true;
}

bool TFountainParser::ReachesOnlyLineEndBlanks(int Index, const TRowAttributeStringList& Rows,
                                               const TRowUpdate& Update) {
    // Length is where the row's own text stops, so this is just the part read ahead. If the last
    // row read wraps again, the line's end has not been seen and the answer is false.
    const std::string_view ahead = std::string_view(Update.Text).substr(static_cast<std::size_t>(Update.Length));
    const int lastRead = Index + Update.RowsAhead;
    return ahead.find_first_not_of(' ') == std::string_view::npos && lastRead < Rows.Count() &&
           Rows.GetRowAttribute(lastRead) != 1;
}

void TFountainParser::FinishRowUpdate(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data,
                                      const TRowUpdate& Update) {
    const int length = Update.Length;
    Data.WrappedLength = 0;
    Data.WrappedKind = 0;
    // Each token ended within the row, so the state the loop stored is already the next row's.
    if (!Update.Crossing)
        return;
    // The loop has stored the bracket state left by this token. If the token opened a region, the
    // next row would start inside it before reaching its left bracket, hence the reset to -1.
    if (SourcePos() >= length) {
        // The token belongs wholly to the next row, which scans it itself.
        Data.BracketIndex = -1;
        return;
    }

    const int end = SourcePos() + TokenLength();
    if (ReachesOnlyLineEndBlanks(Index, Rows, Update)) {
        // The token runs into nothing but the blanks that end its line: it ends with the line, as it
        // does without the wrap, and the next line starts in the state after it.
        Data.ElementIndex = Update.SavedElement;
        Data.SubState = SubState;
        return;
    }
    const int savedBracket = Update.SavedBracket;
    unsigned char lastKind = Update.LastKind;
    // The next row starts inside the crossing token, so it gets the element that token set;
    // SubState keeps the value from before the token.
    Data.ElementIndex = Update.SavedElement;
    if (lastKind == KindBracket) {
        // With a right bracket "*)" and a row of 80 bytes, end 82 leaves both bytes to the next
        // row, where BracketProc finds them. End 81 means the "*" stayed behind and the ")" alone
        // could not be recognised, so it is carried as a bracket of length 1. If the region is
        // still open, BracketIndex alone carries it.
        if (Data.BracketIndex == -1) {
            // Closed in the next row's part: that row starts inside the region.
            Data.BracketIndex = savedBracket;
            const TFountainBracketCollection* brackets = Fountain->Brackets();
            if (savedBracket >= 0 && savedBracket < brackets->Count() &&
                static_cast<int>(brackets->Items(savedBracket)->RightBracket().size()) > end - length) {
                // The wrap cuts the right bracket itself.
                Data.WrappedKind = KindBracket;
                Data.WrappedLength = end - length;
            }
        }
        return;
    }
    ClassifyToken(lastKind); // a reserved word cut by the wrap stays one
    Data.WrappedKind = lastKind;
    TKindSet kinds;
    WrappedTokenSet(kinds);
    // The length stays 0 for these kinds, so their own handler looks for the end in the next row.
    if (kinds.test(lastKind))
        return;
    const int lastRead = Index + Update.RowsAhead;
    // The token used up all the text read and the line still goes on, so its true end is unknown;
    // a length of 0 makes the ResumeTable handler continue it.
    const bool reachesOn =
        Update.Text[end] == '\0' && lastRead < Rows.Count() && Rows.GetRowAttribute(lastRead) == 1;
    // An identifier from offset 76 to 86 in a row of 80 bytes leaves 6, and WrappedTokenProc
    // passes those 6 bytes at the start of the next row.
    if (!reachesOn)
        Data.WrappedLength = end - length;
}
