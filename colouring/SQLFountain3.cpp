/*
 * Colours SQL by pairing a scheme, which owns the colours, word lists and brackets, with a parser
 * that reads them through FScheme. For each token the parser tries brackets, mail, URLs and worker
 * prefixes, then dispatches on the first byte; ResumeTable picks the handler for a token continued
 * after a wrap. Two pieces of state link tokens together: SubState keeps the previous token's kind
 * and ElementIndex is 1 while a "<" is open. TokenToFountainColor then looks the word up in the
 * lists and falls back on the token kind.
 */
#include "colouring/SQLFountain3.h"

#include "colouring/SQLWordLists.h"
#include "colouring/SchemeKit.h"

#include <iterator>

using namespace FountainKinds;
using namespace SQLKinds;

// ---- TSQLFountain3

TSQLFountain3::TSQLFountain3(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TSQLFountain3::~TSQLFountain3() = default;

void TSQLFountain3::Construct() {
    TFountain::Construct();
    // Each list has to exist before its Init method fills it. Those methods are virtual, so they
    // are called from here and not from the constructor, where a descendant's override would not
    // be reached.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
    FVerbWordList = CreateFileExtList();
    InitVerbWordList();
    FCommitWordList = CreateFileExtList();
    InitCommitWordList();
    FDMLWordList = CreateFileExtList();
    InitDMLWordList();
    FWorkerList1 = CreateFileExtList();
    AddWords(*FWorkerList1, {"WK_", "WW_", "W_"});
    FWorkerList2 = CreateFileExtList();
    AddWords(*FWorkerList2, {"S_", "PI_", "PO_"});
    FDelimitter = false;
    FTagElementList = CreateFileExtList();
    InitTagElementList();
}

void TSQLFountain3::InitFileExtList() {
    AddWords(*FileExtList(), {".sql", ".spc"});
}

void TSQLFountain3::InitOutLineWordList() {
    AddWords(*OutLineWordList(), {"PROCEDURE", "FUNCTION"});
}

void TSQLFountain3::InitBracketItems() {
    // The green equals the default of cComment; RebuildBrackets replaces it with the current
    // Comment colour.
    AddBracketItem(*this, "/*", "*/", WinColors::clGreen);
}

void TSQLFountain3::InitReserveWordList() {
    AddWords(*ReserveWordList(), SQLWordLists::kReserveWords);
}

void TSQLFountain3::InitConstantWordList() {
    AddWords(*FConstantWordList, SQLWordLists::kConstantWords);
}

void TSQLFountain3::InitVerbWordList() {
    AddWords(*FVerbWordList, SQLWordLists::kVerbWords);
}

void TSQLFountain3::InitCommitWordList() {
    AddWords(*FCommitWordList, SQLWordLists::kCommitWords);
}

void TSQLFountain3::InitDMLWordList() {
    AddWords(*FDMLWordList, SQLWordLists::kDMLWords);
}

void TSQLFountain3::InitTagElementList() {
    AddWords(*FTagElementList, SQLWordLists::kTagElements);
}

void TSQLFountain3::CreateFountainColors() {
    TFountain::CreateFountainColors();
    SetColorDefault(*Reserve(), WinColors::clBlue, TFountainColor::fsBold);
    // Walks the whole array, so an item added to TColorItem before cColorCount gets its object
    // here. This must precede the C(...) dereferences below.
    for (auto& color : FColors)
        color = CreateFountainColor();
    using namespace WinColors;
    SetColorDefault(*C(cComment), clGreen);
    SetColorDefault(*C(cSymbol), clBlue);
    SetColorDefault(*C(cConstant), clPurple, TFountainColor::fsBold);
    SetColorDefault(*C(cVerb), clMaroon, TFountainColor::fsBold);
    SetColorDefault(*C(cCommit), clRed, TFountainColor::fsBold);
    SetColorDefault(*C(cDML), clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*C(cUrl), clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*C(cMail), clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*C(cTagAttribute), clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*C(cTagColor), clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*C(cTagElement), clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*C(cWork1), 0x004080FF, TFountainColor::fsBold);
    SetColorDefault(*C(cWork2), 0x00808040, TFountainColor::fsBold);
    SetColorDefault(*C(cHTMLTagColor), clBlack, TFountainColor::fsBold);
    SetColorDefault(*C(cDelimitterColor), clOlive);
}

void TSQLFountain3::SetComment(const TFountainColor* Value) {
    // Assign first: RebuildBrackets hands this colour to the new comment item.
    C(cComment)->Assign(Value);
    RebuildBrackets();
}

void TSQLFountain3::SetDelimitterColor(const TFountainColor* Value) {
    C(cDelimitterColor)->Assign(Value);
    // While FDelimitter is false the rebuild adds no quote item, and the colour just waits until
    // the option is turned on.
    RebuildBrackets();
}

void TSQLFountain3::SetDelimitter(bool Value) {
    if (Value == FDelimitter)
        return;
    FDelimitter = Value;
    RebuildBrackets();
}

void TSQLFountain3::RebuildBrackets() {
    TFountainBracketCollection* brackets = Brackets();
    brackets->BeginUpdate();
    // Starting from an empty collection keeps repeated calls from piling up duplicate items.
    brackets->Clear();
    InitBracketItems();
    // Relies on InitBracketItems adding the comment bracket first. An override that adds nothing
    // or another order would break this index.
    brackets->Items(0)->SetItemColor(C(cComment));
    if (FDelimitter)
        AddDelimitterBracket();
    brackets->EndUpdate();
}

void TSQLFountain3::AddDelimitterBracket() {
    TFountainBracketItem* item = Brackets()->Add();
    item->SetLeftBracket("'");
    item->SetRightBracket("'");
    item->SetItemColor(C(cDelimitterColor));
}

void TSQLFountain3::SetWords(TStringList& List, const TStringList& Value) {
    AssignWordList(*this, List, Value);
}

void TSQLFountain3::SetWordStrings(TStringList& List, const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetWords(List, words);
}

TFountainParserClass TSQLFountain3::GetParserClass() const {
    return &TFountainParser::Make<TSQLFountain3Parser>;
}

bool TSQLFountain3::BracketIsComment(int) const {
    return true;
}

void TSQLFountain3::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    if (!KeepsOwnColour(PropInfo.name(), {"Verb", "commit", "DML"}))
        TFountain::ApplyColorProp(Instance, PropInfo, Kind);
}

// ---- TSQLFountain3Parser

TSQLFountain3Parser::TSQLFountain3Parser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TSQLFountain3>(Fountain, "TSQLFountain3Parser needs a TSQLFountain3")) {}

void TSQLFountain3Parser::InitMethodTable() {
    // The base fills the tables first, so the entries below replace its handlers instead of being
    // overwritten.
    TFountainParser::InitMethodTable();
    CharTable['<'] = Handler(&TSQLFountain3Parser::LessThanProc);
    CharTable['>'] = Handler(&TSQLFountain3Parser::GreaterThanProc);
    ResumeTable[KindConstantRest] = Handler(&TSQLFountain3Parser::WrappedConstantProc);
    ResumeTable[KindTagName] = Handler(&TSQLFountain3Parser::TagElementResumeProc);
    ResumeTable[KindWorker1] = Handler(&TSQLFountain3Parser::Worker1Proc);
    ResumeTable[KindWorker2] = Handler(&TSQLFountain3Parser::Worker2Proc);
    ResumeTable[KindVerbRest] = Handler(&TSQLFountain3Parser::WrappedVerbProc);
    ResumeTable[KindCommitRest] = Handler(&TSQLFountain3Parser::WrappedCommitProc);
    ResumeTable[KindDMLRest] = Handler(&TSQLFountain3Parser::WrappedDMLProc);
    InitExtraMethods();
}

void TSQLFountain3Parser::InitExtraMethods() {
    CharTable['-'] = Handler(&TSQLFountain3Parser::MinusProc);
    CharTable['/'] = Handler(&TSQLFountain3Parser::SlashProc);
}

void TSQLFountain3Parser::NextTokenProc() {
    if (OpensBracket())
        BracketProc();
    else if (StartsMail())
        MailProc();
    else if (StartsUrl())
        UrlProc();
    else if (IsWorker1Prefix())
        Worker1Proc();
    else if (IsWorker2Prefix())
        Worker2Proc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

unsigned char TSQLFountain3Parser::NextToken() {
    TFountainParser::NextToken();
    // Must come before SubState is updated, because it needs the kind of the token before this
    // one.
    ReclassifyToken();
    // The end marker is not remembered, so SubState still holds the last real token's kind.
    if (TokenKind != KindEnd)
        SubState = TokenKind;
    return TokenKind;
}

void TSQLFountain3Parser::ReclassifyToken() {
    // In "<b>", the "<" leaves SubState at KindTagOpen and ElementIndex at 1, so "b" turns from an
    // identifier into a tag name. A second identifier in the same tag follows another kind and
    // stays KindIdent.
    if (TokenKind == KindIdent && ElementIndex == 1 && SubState == KindTagOpen)
        TokenKind = KindTagName;
}

// A word found in several lists takes the first match, in the same order as TokenToFountainColor,
// so both halves of a wrapped word get one colour. Kind is left alone when no list has the word.
void TSQLFountain3Parser::ClassifyToken(unsigned char& Kind) {
    if (IsCommitWord())
        Kind = KindCommitRest;
    else if (IsDMLWord())
        Kind = KindDMLRest;
    else if (IsReserveWord())
        Kind = KindReserve;
    else if (IsConstantWord())
        Kind = KindConstantRest;
    else if (IsVerbWord())
        Kind = KindVerbRest;
}

bool TSQLFountain3Parser::IsConstantWord() {
    return TokenInList(*this, *FScheme->ConstantWordList());
}

bool TSQLFountain3Parser::IsVerbWord() {
    return TokenInList(*this, *FScheme->VerbWordList());
}

bool TSQLFountain3Parser::IsCommitWord() {
    return TokenInList(*this, *FScheme->CommitWordList());
}

bool TSQLFountain3Parser::IsDMLWord() {
    return TokenInList(*this, *FScheme->DMLWordList());
}

bool TSQLFountain3Parser::IsInTag() const {
    return TokenKind == KindTagOpen || TokenKind == KindTagClose || TokenKind == KindTagName || ElementIndex == 1;
}

bool TSQLFountain3Parser::IsTagElementWord() {
    return IsInTag() && TokenInList(*this, *FScheme->TagElementList());
}

bool TSQLFountain3Parser::TakePrefix(const TStringList& Prefixes) {
    // A length of 0 means no prefix matched; ScanPos then stays put and NextTokenProc can go on to
    // its next test.
    const int length = MatchPrefixList(Prefixes, ScanPos, true);
    ScanPos += length;
    return length > 0;
}

void TSQLFountain3Parser::NewData(const char* Text, const TRowAttributeData& Data) {
    TFountainParser::NewData(Text, Data);
    // The first-byte tables are gathered from the same lists TakePrefix searches. If they fell out
    // of step, MayBegin could reject a byte that does begin a prefix.
    FWorker1Starts.Gather(*FScheme->WorkerList1(), true);
    FWorker2Starts.Gather(*FScheme->WorkerList2(), true);
}

void TSQLFountain3Parser::Worker1Proc() {
    // Also the ResumeTable entry for KindWorker1, where no prefix test comes first: the rest of a
    // wrapped name carries no prefix of its own.
    HyphenWordProc(*this, KindWorker1);
}

void TSQLFountain3Parser::Worker2Proc() {
    HyphenWordProc(*this, KindWorker2);
}

void TSQLFountain3Parser::WrappedConstantProc() {
    // Passes on the kind this handler is registered under, as do the three handlers below, since
    // the remaining fragment alone may match no list.
    RescanAs(*this, KindConstantRest);
}

void TSQLFountain3Parser::WrappedVerbProc() {
    RescanAs(*this, KindVerbRest);
}

void TSQLFountain3Parser::WrappedCommitProc() {
    RescanAs(*this, KindCommitRest);
}

void TSQLFountain3Parser::WrappedDMLProc() {
    RescanAs(*this, KindDMLRest);
}

void TSQLFountain3Parser::TagElementResumeProc() {
    IdentProc();
    // Set after IdentProc so that this kind is the one that stands. ReclassifyToken would not do
    // it, as it only acts right after a "<".
    TokenKind = KindTagName;
}

void TSQLFountain3Parser::MinusProc() {
    // Two hyphens start a comment; a single one, as in "a-1", is a symbol.
    if (ScanPos[1] == '-')
        CommentProc();
    else
        SymbolProc();
}

void TSQLFountain3Parser::LessThanProc() {
    TokenKind = KindTagOpen;
    ++ScanPos;
    // Marks the tag as open for the tokens that follow; GreaterThanProc sets it back to 0.
    ElementIndex = 1;
}

void TSQLFountain3Parser::GreaterThanProc() {
    // At the start of the text there is no byte to look back at, so '\0' stands in and matches
    // neither '=' nor '/'.
    const char before = ScanPos > TextStart ? ScanPos[-1] : '\0';
    // Keeps "=>" and ">=" as operators even while a tag is open, and leaves ElementIndex unchanged
    // for them.
    if (before == '=' || ScanPos[1] == '=' || !IsInTag()) {
        SymbolProc();
        return;
    }
    // In "<br/>" the "/" follows a tag name and is a symbol, then ">" sees it and becomes
    // KindTagName; in "<b>" it becomes KindTagClose. Both end the tag.
    TokenKind = before == '/' ? KindTagName : KindTagClose;
    ++ScanPos;
    ElementIndex = 0;
}

void TSQLFountain3Parser::SlashProc() {
    // Only a "/" directly after "<" begins a closing tag name; elsewhere, as in "a/b", it is a
    // symbol.
    if (ElementIndex != 1 || SubState != KindTagOpen) {
        SymbolProc();
        return;
    }
    TokenKind = KindTagName;
    ++ScanPos;
    // Takes the slash and name as one token: "</h1>" gives "<", "/h1" and ">". An underscore ends
    // the name.
    while (FountainChars::Digits(*ScanPos) || (FountainChars::IdentChars(*ScanPos) && *ScanPos != '_'))
        ++ScanPos;
}

TFountainColor* TSQLFountain3Parser::TokenToFountainColor() {
    TSQLFountain3& s = *FScheme;
    // The lists are asked before the kind, because an ordinary word's kind does not say which list
    // it is in. Keep this order equal to that of ClassifyToken.
    if (IsCommitWord())
        return s.Commit();
    if (IsDMLWord())
        return s.DML();
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord())
        return s.Constant();
    if (IsVerbWord())
        return s.Verb();
    if (IsTagElementWord())
        return s.HTMLTagColor();
    TFountainColor* colour = nullptr;
    // Handles the kinds common to colourings; the switch below covers those left over, including
    // wrapped fragments that no longer match a list.
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), s.Url(), s.Mail()}, colour))
        return colour;
    switch (TokenKind) {
    case KindDoubleQuoted: return s.Str();
    case KindConstantRest: return s.Constant();
    case KindTagOpen:
    case KindTagClose:
    case KindTagName: return s.HTMLTagColor();
    case KindWorker1: return s.Work1();
    case KindWorker2: return s.Work2();
    case KindVerbRest: return s.Verb();
    case KindCommitRest: return s.Commit();
    case KindDMLRest: return s.DML();
    default: return nullptr;
    }
}
