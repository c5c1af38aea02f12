/*
 * Holds a user-defined colouring scheme that is read from and written to an INI file, and the
 * parser that splits rows into tokens by that scheme. Loading takes the header first and the body
 * either at once or later. For a new token NextTokenProc tries the scheme's openings in a fixed
 * order; a test that matches moves ScanPos, and its handler carries on from there. Keywords are
 * recognised by looking the token up in five lists. An open quotation's pair number travels
 * through FQuotePair, FTokenPair and the row's AuxState, so that a wrapped row still knows its
 * closing text.
 */
#include "colouring/SQLEFountain.h"

#include "platform/Cp932.h"
#include "platform/ProfileIni.h"
#include "colouring/SchemeKit.h"

using namespace FountainKinds;
using namespace UserKinds;

// ---- TSQLEFountain

TSQLEFountain::TSQLEFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TSQLEFountain::~TSQLEFountain() = default;

void TSQLEFountain::Construct() {
    TFountain::Construct();
    for (auto& list : FReserveLists)
        list = CreateFileExtList();
    for (auto& list : FWorkerLists)
        list = CreateFileExtList();
    FCobolLineColor = WinColor(WinColors::clSilver);
    // Comes after the loops, because the setter dereferences the keyword lists they create.
    SetCaseSensitive(false);
}

void TSQLEFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    for (auto& color : FColors)
        color = CreateFountainColor();
}

TFountainParserClass TSQLEFountain::GetParserClass() const {
    return &TFountainParser::Make<TSQLEFountainParser>;
}

void TSQLEFountain::SetWords(TStringList& List, const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    AssignWordList(*this, List, words);
}

void TSQLEFountain::SetCaseSensitive(bool Value) {
    FCaseSensitive = Value;
    ReserveWordList()->SetCaseSensitive(Value);
    for (auto& list : FReserveLists)
        list->SetCaseSensitive(Value);
}

void TSQLEFountain::SetLongName(const std::string& Value) {
    FLongName = Value;
    FLongNameW = cp932::ToUnicode(Value);
}

QString TSQLEFountain::LongNameW() const {
    return FLongNameW.isEmpty() ? cp932::ToUnicode(FLongName) : FLongNameW;
}

bool TSQLEFountain::IsQuotationString(const std::string& Text) const {
    return std::find(std::begin(Quotations), std::end(Quotations), Text) != std::end(Quotations);
}

bool TSQLEFountain::LoadIniHeader(const QString& FileName, const QString& Section, const QString& Name) {
    FilePath = FileName;
    const TProfileIniFile ini(FileName);
    // A file without the key counts as version 1; its [SYOKI] keys are not read, and the body is
    // loaded below at once.
    IniVersion = ini.ReadInteger("VERSION", "IniVersion", 1);
    if (IniVersion > 1) {
        FileExtList()->SetCommaText(ini.ReadString("SYOKI", "EXT", ""));
        ShortName = ini.ReadString("SYOKI", "ShortName", "");
        FLongName = ini.ReadString("SYOKI", "LongName", "");
        // LoadIniHeader fills FLongName directly, so the UTF-16 name is cleared here; otherwise
        // LongNameW would go on returning an earlier name instead of converting the new one.
        FLongNameW.clear();
        Sakiyomi = ini.ReadInteger("SYOKI", "Sakiyomi", 0) != 0;
        // Goes through the setter so that the five keyword lists follow the flag.
        SetCaseSensitive(ini.ReadInteger("SYOKI", "Case", 0) != 0);
    }
    if (IniVersion < 2 || Sakiyomi)
        return ReadIni(FileName, Section, Name);
    // A version 2 file without Sakiyomi stops here with only its header read; LoadUserFountainBody
    // can fetch the body later through FilePath.
    return true;
}

bool TSQLEFountain::ReadIni(const QString& FileName, const QString& Section, const QString& Name) {
    if (!TFountain::ReadIni(FileName, Section, Name))
        return false;
    // Set after the base read, since IniLoaded is itself a property and the body may carry another
    // value for it.
    IniLoaded = true;
    return true;
}

void TSQLEFountain::WriteIni(const QString& FileName, const QString& Section, const QString& Name) {
    TProfileIniFile ini(FileName);
    // LoadIniHeader ignores the [SYOKI] keys below version 2, so the version has to go out
    // together with them.
    ini.WriteString("VERSION", "IniVersion", "2");
    ini.WriteKeys("SYOKI", {{"EXT", FileExtList()->CommaText()},
                            {"ShortName", ShortName},
                            {"LongName", FLongName},
                            {"Sakiyomi", Sakiyomi ? "1" : "0"},
                            {"Case", FCaseSensitive ? "1" : "0"}});
    TFountain::WriteIni(FileName, Section, Name);
}

bool TSQLEFountain::LoadUserFountainBody() {
    // Reading the body may replace the Tag, so it is saved first and put back whether or not the
    // read succeeds.
    const int tag = Tag();
    const bool read = ReadIni(FilePath, "Fountain", "Fountain");
    SetTag(tag);
    return read;
}

// ---- TSQLEFountainParser

TSQLEFountainParser::TSQLEFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TSQLEFountain>(Fountain, "TSQLEFountainParser needs a TSQLEFountain")) {}

void TSQLEFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    ResumeTable[KindReserve2] = Handler(&TSQLEFountainParser::ResumeReserve2);
    ResumeTable[KindReserve2 + 1] = Handler(&TSQLEFountainParser::ResumeReserve3);
    ResumeTable[KindReserve2 + 2] = Handler(&TSQLEFountainParser::ResumeReserve4);
    ResumeTable[KindReserve2 + 3] = Handler(&TSQLEFountainParser::ResumeReserve5);
    // All three quotation kinds resume in QuotationProc, which gives the continued token the kind
    // KindQuoted.
    for (const unsigned char kind : {KindSingleQuoted, KindDoubleQuoted, KindQuoted})
        ResumeTable[kind] = Handler(&TSQLEFountainParser::QuotationProc);
    ResumeTable[KindWorker1] = Handler(&TSQLEFountainParser::Worker1Proc);
    ResumeTable[KindWorker2] = Handler(&TSQLEFountainParser::Worker2Proc);
    ResumeTable[KindPreProcessor] = Handler(&TSQLEFountainParser::PreProcesserProc);
}

bool TSQLEFountainParser::IsBracketProc() {
    const char* start = ScanPos;
    if (!TFountainParser::IsBracketProc())
        return false;
    if (!FScheme->Brackets()->Items(BracketIndex)->RightBracket().empty())
        return true;
    // An item without a right side is turned down after the base has accepted it, so the position
    // and the index are put back for the tests that follow.
    ScanPos = start;
    BracketIndex = -1;
    return false;
}

// The order decides which token wins where two openings fit the same text: a comment opening beats
// an equal quotation opening, for instance. The comment, pre-processor, quotation and prefix tests
// move ScanPos when they succeed, so each must be followed directly by its own handler.
void TSQLEFountainParser::NextTokenProc() {
    if (OpensBracket())
        BracketProc();
    else if (StartsMail())
        MailProc();
    else if (StartsUrl())
        UrlProc();
    else if (IsCommenter())
        CommentProc();
    else if (IsPreProcesser())
        PreProcesserProc();
    else if (IsQuotation())
        QuotationProc();
    else if (IsWorker1())
        Worker1Proc();
    else if (IsWorker2())
        Worker2Proc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

unsigned char TSQLEFountainParser::NextToken() {
    TFountainParser::NextToken();
    if (TokenKind != KindEnd)
        SubState = TokenKind;
    return TokenKind;
}

void TSQLEFountainParser::NewData(const char* Text, const TRowAttributeData& Data) {
    TFountainParser::NewData(Text, Data);
    // Rows that do not continue a quotation start with pair 0, so no pair is left over from the
    // row before.
    FQuotePair = Data.WrappedKind == KindQuoted ? Data.AuxState : 0;
}

void TSQLEFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                                 TRowAttributeData& Data) {
    // A row that is not scanned keeps the pair it was given.
    FTokenPair = Data.WrappedKind == KindQuoted ? Data.AuxState : 0;
    // FTokenPair is used afterwards rather than FQuotePair, because QuotationProc clears
    // FQuotePair when it reaches the row's end. With pair 2 cut by the wrap, AuxState becomes 2
    // and NewData hands 2 to the next row.
    TFountainParser::UpdateRowAttributeData(Index, Rows, Data);
    // The quotation's pair goes with it, so that the next row knows its closing text.
    Data.AuxState = Data.WrappedKind == KindQuoted ? FTokenPair : 0;
}

void TSQLEFountainParser::IdentProc() {
    HyphenWordProc(*this, KindIdent);
}

// Reached from NextTokenProc once IsWorker1 has stepped past the prefix, and from ResumeTable when
// a row continues such a name.
void TSQLEFountainParser::Worker1Proc() {
    HyphenWordProc(*this, KindWorker1);
}

void TSQLEFountainParser::Worker2Proc() {
    HyphenWordProc(*this, KindWorker2);
}

// The rest of a keyword cut by a wrap need not be in any list itself, so the kind is given
// outright; each list has its own handler because handlers take no argument.
void TSQLEFountainParser::ResumeReserve2() {
    RescanAs(*this, KindReserve2);
}

void TSQLEFountainParser::ResumeReserve3() {
    RescanAs(*this, KindReserve2 + 1);
}

void TSQLEFountainParser::ResumeReserve4() {
    RescanAs(*this, KindReserve2 + 2);
}

void TSQLEFountainParser::ResumeReserve5() {
    RescanAs(*this, KindReserve2 + 3);
}

bool TSQLEFountainParser::IsReserveWord() {
    return TokenInList(*this, *FScheme->ReserveWordList());
}

// An Index outside 2 to 5 throws std::out_of_range, as the list is fetched with std::array::at.
bool TSQLEFountainParser::IsReserveWordN(int Index) {
    return TokenInList(*this, *FScheme->ReserveWordListN(Index));
}

// The first list that holds the token wins: a word in lists 1 and 3 becomes KindReserve. Lists 2
// to 5 give kinds 34 to 37, so list 4 gives 34 + 4 - 2 = 36. A token in no list keeps the Kind
// passed in.
void TSQLEFountainParser::ClassifyToken(unsigned char& Kind) {
    if (IsReserveWord()) {
        Kind = KindReserve;
        return;
    }
    for (int list = 2; list <= 5; ++list)
        if (IsReserveWordN(list)) {
            Kind = static_cast<unsigned char>(KindReserve2 + list - 2);
            return;
        }
}

void TSQLEFountainParser::WrappedTokenSet(TKindSet& Set) {
    TFountainParser::WrappedTokenSet(Set);
    // UpdateRowAttributeData and NewData keep the pair only while WrappedKind is KindQuoted, so
    // that kind has to be among the wrapped ones.
    Set.set(KindQuoted);
}

bool TSQLEFountainParser::CommentOpensAt(const char* At, const std::string& Opening, int BytePos) const {
    // BytePos counts from 1 and SourcePos from 0: a BytePos of 7 wants source position 6, while 0
    // and 1 both want 0. A negative BytePos skips the test.
    if (BytePos >= 0 && SourcePos() != std::max(0, BytePos - 1))
        return false;
    return !Opening.empty() && TextBeginsWithWord(At, Opening, false);
}

bool TSQLEFountainParser::IsCommenterAt(const std::string& Opening, int BytePos) {
    if (!CommentOpensAt(ScanPos, Opening, BytePos))
        return false;
    ScanPos += Opening.size();
    return true;
}

bool TSQLEFountainParser::IsCommenter() {
    for (int i = 0; i < TSQLEFountain::kCommenters; ++i)
        if (IsCommenterAt(FScheme->Commenters[i], FScheme->CommenterBytePos(i)))
            return true;
    return false;
}

bool TSQLEFountainParser::IsPreProcesser() {
    const std::string& opening = FScheme->PreProcesserStr;
    if (opening.empty() || !TextBeginsWithWord(ScanPos, opening, false))
        return false;
    ScanPos += opening.size();
    return true;
}

bool TSQLEFountainParser::IsCommentAhead() {
    // Two bytes ahead lies inside the row only when the next byte is not its end.
    if (ScanPos[0] == '\0' || ScanPos[1] == '\0')
        return false;
    // In "#if x // note" the comment is found while ScanPos is on the "x"; moving to ahead leaves
    // "#if x " as the pre-processor token, and the next token starts at the "//".
    const char* ahead = ScanPos + 2;
    for (int i = 0; i < TSQLEFountain::kCommenters; ++i)
        if (CommentOpensAt(ahead, FScheme->Commenters[i], FScheme->CommenterBytePos(i))) {
            // The pre-processor token ends where the comment begins, whatever the opening's length.
            ScanPos = ahead;
            return true;
        }
    const TFountainBracketCollection* brackets = FScheme->Brackets();
    const int count = std::min(brackets->Count(), TFountainBracketCollection::kMaxBracketItems);
    for (int i = 0; i < count; ++i) {
        const TFountainBracketItem* item = brackets->Items(i);
        // The search ends at the first item whose left side is also a quotation opening, so
        // neither that item nor the ones after it cut the pre-processor token.
        if (FScheme->IsQuotationString(item->LeftBracket()))
            break;
        if (!item->LeftBracket().empty() && !item->RightBracket().empty() &&
            TextBeginsWithWord(ahead, item->LeftBracket(), false)) {
            BracketIndex = i;
            ScanPos = ahead;
            return true;
        }
    }
    return false;
}

// Needs nothing from the opening, so it serves a new token and a continued row alike. It runs to
// the row's end unless PreComment is on and a comment or bracket opens ahead.
void TSQLEFountainParser::PreProcesserProc() {
    TokenKind = KindPreProcessor;
    while (!IsRowEnd(*ScanPos)) {
        if (FScheme->PreComment() && IsCommentAhead())
            return;
        ++ScanPos;
    }
}

// The lowest-numbered pair that fits wins, so an opening that is the beginning of a longer one
// hides it if it comes first.
bool TSQLEFountainParser::IsQuotation() {
    for (int pair = 0; pair < TSQLEFountain::kQuotationPairs; ++pair) {
        const std::string& opening = FScheme->Quotations[pair];
        if (opening.empty() || !TextBeginsWithWord(ScanPos, opening, false))
            continue;
        ScanPos += opening.size() - 1; // on the opening's last byte
        FQuotePair = pair + 1;
        TokenKind = KindQuoted;
        return true;
    }
    return false;
}

void TSQLEFountainParser::QuotationProc() {
    TokenKind = KindQuoted;
    // Remembered before the scan, because FQuotePair is cleared below when the row ends before the
    // closing text.
    FTokenPair = FQuotePair;
    if (FQuotePair == 0)
        return;
    const std::size_t pair = static_cast<std::size_t>(FQuotePair - 1);
    const std::string& right = FScheme->QuotationRights[pair];
    // With no closing text of its own, a pair closes with its opening. That is why a new quotation
    // must step past the opening before the search, or it would close on it at once.
    const std::string& closing = right.empty() ? FScheme->Quotations[pair] : right;
    // A row that continues the quotation starts inside it; a new one steps past the opening.
    if (!Resumed && !IsRowEnd(*ScanPos))
        ++ScanPos;
    while (!IsRowEnd(*ScanPos)) {
        if (TextBeginsWithWord(ScanPos, closing, false)) {
            ScanPos += closing.size();
            return;
        }
        StepChar();
    }
    FQuotePair = 0;
}

bool TSQLEFountainParser::IsWorker(int Index, bool CaseSensitive) {
    // The result is the length of the matched prefix, and 0 leaves ScanPos where it was. The last
    // argument asks to ignore case, hence the negation.
    const int length = MatchPrefixList(*FScheme->WorkerList(Index), ScanPos, !CaseSensitive);
    ScanPos += length;
    return length > 0;
}

bool TSQLEFountainParser::IsWorker1() {
    return IsWorker(1, FScheme->Work1Case);
}

bool TSQLEFountainParser::IsWorker2() {
    return IsWorker(2, FScheme->Work2Case);
}

TFountainColor* TSQLEFountainParser::TokenToFountainColor() {
    const TSQLEFountain& s = *FScheme;
    // The lists are asked before the token's kind and in the same order as in ClassifyToken, so
    // colour and kind agree on a word held by several lists.
    if (IsReserveWord())
        return s.Reserve();
    for (int list = 2; list <= 5; ++list)
        if (IsReserveWordN(list))
            return s.Color(static_cast<TSQLEFountain::TColorItem>(TSQLEFountain::cReserve2 + list - 2));
    TFountainColor* colour = nullptr;
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), s.Url(), s.Mail()}, colour))
        return colour;
    switch (TokenKind) {
    case KindSingleQuoted:
    case KindDoubleQuoted:
    case KindQuoted: return s.SingleQuotation();
    case KindReserve2:
    case KindReserve2 + 1:
    case KindReserve2 + 2:
    // Reached by keyword pieces that are in no list themselves, such as those resumed after a
    // wrap. Kind 36 gives cReserve2 + 2, which is cReserve4, so the enum must keep these four
    // colours in list order.
    case KindReserve2 + 3: return s.Color(static_cast<TSQLEFountain::TColorItem>(TSQLEFountain::cReserve2 + TokenKind - KindReserve2));
    case KindWorker1: return s.Work1();
    case KindWorker2: return s.Work2();
    case KindPreProcessor: return s.PreProcesser();
    default: return nullptr;
    }
}
