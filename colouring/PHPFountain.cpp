/*
 * Defines a scheme that holds word lists, prefixes and colours, and a scanner that reads them
 * through FScheme to split mixed HTML and PHP rows into coloured tokens. NextTokenProc chooses a
 * handler, which moves ScanPos and sets TokenKind; NextToken then lets ReclassifyToken correct the
 * kind from its context and stores it in SubState for the following token. ElementIndex tells code
 * from page text and AuxState tells whether a tag is open. UpdateRowAttributeData passes the state
 * from one row to the next, and TokenToFountainColor turns the finished token into a colour.
 */
#include "colouring/PHPFountain.h"

#include "colouring/PHPWordLists.h"
#include "engine/RowAttributeStringList.h"

using namespace FountainKinds;
using namespace PHPKinds;

// ---- TPHPFountain

TPHPFountain::TPHPFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TPHPFountain::~TPHPFountain() = default;

void TPHPFountain::Construct() {
    TFountain::Construct();
    // Both arrays must be filled before the calls below, which dereference their lists; during the
    // base Construct they are still null. Keyword list 5 and prefix list 2 start out empty.
    for (auto& list : FReserveLists)
        list = CreateFileExtList();
    for (auto& list : FWorkerLists)
        list = CreateFileExtList();
    InitReserveWordList2();
    InitReserveWordList3();
    InitReserveWordList4();
    // This prefix makes variables: for "$total", IsWorker1 steps over the "$" and Worker1Proc
    // takes the word after it.
    WorkerList(1)->Add("$");
    SetHTMLMenuFlag(true);
}

void TPHPFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".php", ".phps"});
}

void TPHPFountain::InitOutLineWordList() {
    OutLineWordList()->Add("function");
}

void TPHPFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    for (auto* color : {&FReserve2, &FReserve3, &FReserve4, &FReserve5, &FAnk, &FComment, &FDBCS, &FInt, &FSymbol,
                        &FUrl, &FMail, &FSingleQuotation, &FWork1, &FWork2, &FTagColor, &FTagAttribute})
        *color = CreateFountainColor();
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    SetColorDefault(*FReserve2, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FReserve3, clMaroon, TFountainColor::fsBold);
    SetColorDefault(*FReserve5, clRed, TFountainColor::fsBold);
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FWork1, 0x004080FF, TFountainColor::fsBold);
    SetColorDefault(*FWork2, 0x00808040, TFountainColor::fsBold);
    SetColorDefault(*FTagAttribute, clBlue);
    // These two copies must follow the default set on Reserve above, or they would take its
    // earlier look.
    FTagColor->Assign(Reserve());
    FReserve4->Assign(Reserve());
}

void TPHPFountain::InitBracketItems() {
    // NextTokenProc tries brackets before the character table; otherwise SlashProc and
    // LessThanProc would get the first characters of these openers.
    AddBracketItem(*this, "/*", "*/", WinColors::clGreen);
    AddBracketItem(*this, "<!--", "-->", WinColors::clGreen);
}

void TPHPFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), PHPWordLists::kReserveWords);
}

void TPHPFountain::InitReserveWordList2() {
    AddWords(*ReserveWordListN(2), PHPWordLists::kReserveWords2);
}

void TPHPFountain::InitReserveWordList3() {
    AddWords(*ReserveWordListN(3), PHPWordLists::kReserveWords3);
}

void TPHPFountain::InitReserveWordList4() {
    AddWords(*ReserveWordListN(4), PHPWordLists::kReserveWords4);
}

void TPHPFountain::SetWords(TStringList& List, const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    AssignWordList(*this, List, words);
}

bool TPHPFountain::BracketIsComment(int) const {
    // The index can be ignored while every item in InitBracketItems is a comment. An item of
    // another sort would have to be told apart here.
    return true;
}

TFountainParserClass TPHPFountain::GetParserClass() const {
    return &TFountainParser::Make<TPHPFountainParser>;
}

// ---- TPHPFountainParser

TPHPFountainParser::TPHPFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TPHPFountain>(Fountain, "TPHPFountainParser needs a TPHPFountain")) {}

void TPHPFountainParser::InitMethodTable() {
    // The base fills its tables first, so the entries below replace its choices; called last, it
    // could overwrite them.
    TFountainParser::InitMethodTable();
    CharTable['<'] = Handler(&TPHPFountainParser::LessThanProc);
    CharTable['>'] = Handler(&TPHPFountainParser::GreaterThanProc);
    CharTable['/'] = Handler(&TPHPFountainParser::SlashProc);
    CharTable['?'] = Handler(&TPHPFountainParser::QuestionProc);
    // A pointer to a virtual method still calls the override, so a double quote ends up in this
    // class's SymbolProc version, and the words of a double-quoted string are scanned like code.
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['='] = Handler(&TPHPFountainParser::EqualsProc);
    ResumeTable[KindTagElement] = Handler(&TPHPFountainParser::TagElementResumeProc);
    ResumeTable[KindTagAttribute] = Handler(&TPHPFountainParser::TagAttributeResumeProc);
    ResumeTable[KindTagValue] = Handler(&TPHPFountainParser::TagAttributeValueProc);
    ResumeTable[KindReserve2] = Handler(&TPHPFountainParser::Reserve2ResumeProc);
    ResumeTable[KindReserve3] = Handler(&TPHPFountainParser::Reserve3ResumeProc);
    ResumeTable[KindReserve4] = Handler(&TPHPFountainParser::Reserve4ResumeProc);
    // Keyword list 5 has no part in this: the Reserve5 name goes with the colour that delimiters
    // use.
    ResumeTable[KindDelimiter] = Handler(&TPHPFountainParser::Reserve5ResumeProc);
    ResumeTable[KindQuotation] = Handler(&TPHPFountainParser::QuotationProc);
    ResumeTable[KindWorker1] = Handler(&TPHPFountainParser::Worker1Proc);
    ResumeTable[KindWorker2] = Handler(&TPHPFountainParser::Worker2Proc);
}

void TPHPFountainParser::NextTokenProc() {
    // The order decides which rule wins. IsWorker1, IsWorker2, IsCommenter and IsQuotation move
    // ScanPos past what they match, so their handlers start behind the prefix; when they fail they
    // leave ScanPos alone, which the next test depends on.
    if (OpensBracket())
        BracketProc();
    else if (StartsMail())
        MailProc();
    else if (IsWorker1())
        Worker1Proc();
    else if (IsWorker2())
        Worker2Proc();
    else if (StartsUrl())
        UrlProc();
    else if (IsCommenter())
        CommentProc();
    else if (IsQuotation())
        QuotationProc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

unsigned char TPHPFountainParser::NextToken() {
    TFountainParser::NextToken();
    // ReclassifyToken needs SubState to be the kind of the token before, so it must run before the
    // assignment below. The end of the text leaves SubState as it was.
    ReclassifyToken();
    if (TokenKind != KindEnd) {
        SubState = TokenKind;
        if (FRowLength >= 0) {
            // The state handed on: that after this token, unless the token lies wholly in the next row,
            // which starts in the state before it.
            const bool next = SourcePos() + TokenLength() > FRowLength && SourcePos() >= FRowLength;
            // With a row length of 10, a token at 8 of length 4 crosses the end and still counts
            // for this row, while one at 10 of length 3 belongs to the next row and leaves FOutAux
            // alone.
            if (!next)
                FOutAux = AuxState;
        }
    }
    return TokenKind;
}

void TPHPFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                                TRowAttributeData& Data) {
    FRowLength = static_cast<int>(Rows.Text(Index).size());
    // Starting from the incoming state means that a row without tokens of its own passes that
    // state on. FRowLength switches on the recording in NextToken for the base call and must go
    // back to -1 afterwards, so that ordinary scanning records nothing.
    FOutAux = Data.AuxState;
    TFountainParser::UpdateRowAttributeData(Index, Rows, Data);
    FRowLength = -1;
    Data.AuxState = FOutAux;
    // A "=>" or "->" that the wrap cuts: the next row's ">" is told by the byte before it.
    const std::string_view row = Rows.Text(Index);
    // If a row ends in "=" and the next begins with ">", Before returns the kept "=" and
    // GreaterThanProc makes a symbol instead of closing a tag. In the other cases the string is
    // cleared, so that no old byte is carried along.
    const bool cutsArrow = Data.RowAttribute == 1 && !row.empty() && (row.back() == '=' || row.back() == '-');
    Data.DataString = cutsArrow ? std::string(1, row.back()) : std::string();
}

void TPHPFountainParser::NewData(const char* Text, const TRowAttributeData& Data) {
    TFountainParser::NewData(Text, Data);
    // The first bytes are gathered anew on each call, so a change to a prefix list reaches the two
    // tests below with the next NewData.
    FWorker1Starts.Gather(*FScheme->WorkerList(1), true);
    FWorker2Starts.Gather(*FScheme->WorkerList(2), true);
}

// ---- Tests

bool TPHPFountainParser::IsWorker1() {
    // The first-byte check spares most positions the search through the list. A match length of 0
    // leaves ScanPos unmoved.
    if (!FWorker1Starts.MayBegin(ScanPos))
        return false;
    const int length = MatchPrefixList(*FScheme->WorkerList(1), ScanPos, true);
    ScanPos += length;
    return length > 0;
}

bool TPHPFountainParser::IsWorker2() {
    if (!FWorker2Starts.MayBegin(ScanPos))
        return false;
    const int length = MatchPrefixList(*FScheme->WorkerList(2), ScanPos, true);
    ScanPos += length;
    return length > 0;
}

bool TPHPFountainParser::IsCommenter() {
    const QByteArray& commenter = FScheme->Commenter;
    // An empty commenter switches line comments of this form off, and testing for it first keeps
    // the index 0 valid.
    if (commenter.isEmpty() || *ScanPos != commenter[0] ||
        !TextBeginsWith(ScanPos, std::string_view(commenter.constData(), commenter.size())))
        return false;
    ScanPos += commenter.size();
    return true;
}

bool TPHPFountainParser::IsQuotation() {
    const QByteArray& quotation = FScheme->Quotation;
    // Just the first character counts: with a Quotation of "%%", a single "%" opens the string.
    if (quotation.isEmpty() || *ScanPos != quotation[0])
        return false;
    ++ScanPos;
    return true;
}

bool TPHPFountainParser::IsReserve2Word() {
    return TokenInList(*this, *FScheme->ReserveWordListN(2));
}

bool TPHPFountainParser::IsReserve3Word() {
    return TokenInList(*this, *FScheme->ReserveWordListN(3));
}

bool TPHPFountainParser::IsReserve4Word() {
    // AuxState is also 1 after "<?", so the words of list 4 can be recognised in PHP code and not
    // just in HTML tags.
    const bool inTag = TokenKind == KindTagOpen || TokenKind == KindTagClose || AuxState == 1;
    return inTag && TokenInList(*this, *FScheme->ReserveWordListN(4));
}

// ---- Handlers

void TPHPFountainParser::CommentProc() {
    if (ElementIndex != ElementPHP) {
        SymbolProc();
        return;
    }
    TokenKind = KindComment;
    // Stopping in front of "?>" leaves it to QuestionProc, which ends the PHP code. A lone "?"
    // stays part of the comment.
    while (!IsRowEnd(*ScanPos) && !(ScanPos[0] == '?' && ScanPos[1] == '>'))
        ++ScanPos;
}

void TPHPFountainParser::QuotationProc() {
    TokenKind = KindQuotation;
    const QByteArray& quotation = FScheme->Quotation;
    if (!quotation.isEmpty()) {
        // ScanPos is already behind the opening character, or at the start of a row that continues
        // the string, so the scan looks just for the closing one.
        ScanQuoted(std::string_view(quotation.constData(), 1));
        return;
    }
    // The quotation was cleared while a string was open: the string takes the rest of the row.
    while (!IsRowEnd(*ScanPos))
        StepChar();
}

void TPHPFountainParser::LessThanProc() {
    AuxState = 1;
    if (ScanPos[1] != '?') {
        TokenKind = KindTagOpen;
        ++ScanPos;
        return;
    }
    TokenKind = KindDelimiter;
    ElementIndex = ElementPHP;
    ScanPos += 2;
    // "php" belongs to the delimiter only as a whole word. "<?php echo" gives a token of 5
    // characters; in "<?phpinfo" the character after is "i", so the token is "<?" and the word is
    // scanned by itself. The "x" stands for no match and fails the test below.
    const char after = TextBeginsWithFolded(ScanPos, "php") ? ScanPos[3] : 'x';
    if (IsRowEnd(after) || after == '\t' || after == ' ')
        ScanPos += 3;
}

void TPHPFountainParser::GreaterThanProc() {
    const char before = Before();
    // The ">" of "=>", "->" and ">=" is an operator, so it must leave AuxState and ElementIndex as
    // they are.
    if (before == '=' || before == '-' || ScanPos[1] == '=') {
        SymbolProc();
        return;
    }
    // In "<?>" LessThanProc has already taken "<?", so this ">" alone completes the closing
    // delimiter and ends the PHP code.
    if (before == '?') {
        TokenKind = KindDelimiter;
        ElementIndex = 0;
    } else {
        TokenKind = KindTagClose;
    }
    ++ScanPos;
    AuxState = 0;
}

void TPHPFountainParser::QuestionProc() {
    // A "?" that neither follows "<" nor precedes ">", as in a conditional expression, is a plain
    // symbol. For "?>" both characters form one token.
    const bool closes = ScanPos[1] == '>';
    if (Before() != '<' && !closes) {
        SymbolProc();
        return;
    }
    TokenKind = KindDelimiter;
    ++ScanPos;
    if (closes) {
        ++ScanPos;
        ElementIndex = 0;
    }
}

void TPHPFountainParser::SlashProc() {
    // CommentProc makes a symbol of this outside PHP code. A single slash counts as part of a tag
    // only directly after its "<", which SubState shows.
    if (ScanPos[1] == '/') {
        CommentProc();
    } else if (AuxState == 1 && SubState == KindTagOpen) {
        TokenKind = KindTagElement;
        ++ScanPos;
    } else {
        SymbolProc();
    }
}

void TPHPFountainParser::EqualsProc() {
    if (AuxState == 1 && SubState == KindTagAttribute) {
        TokenKind = KindTagEquals;
        ++ScanPos;
    } else {
        SymbolProc();
    }
}

void TPHPFountainParser::TagElementResumeProc() {
    // The kind is set after IdentProc so that it replaces whatever kind that call leaves.
    IdentProc();
    TokenKind = KindTagElement;
}

void TPHPFountainParser::TagAttributeResumeProc() {
    IdentProc();
    TokenKind = KindTagAttribute;
}

void TPHPFountainParser::TagAttributeValueProc() {
    if (*ScanPos == '"') {
        DoubleQuotationProc();
    } else if (*ScanPos == '\'') {
        SingleQuotationProc();
    } else {
        TokenKind = KindTagValue;
        // A "?" ends the value as well, so in "10?>" the value is "10" and the delimiter is still
        // found.
        while (!IsRowEnd(*ScanPos) && *ScanPos != '\t' && *ScanPos != ' ' && *ScanPos != '>' && *ScanPos != '?')
            StepChar();
    }
}

void TPHPFountainParser::Reserve2ResumeProc() {
    RescanAs(*this, KindReserve2);
}

void TPHPFountainParser::Reserve3ResumeProc() {
    RescanAs(*this, KindReserve3);
}

void TPHPFountainParser::Reserve4ResumeProc() {
    RescanAs(*this, KindReserve4);
}

void TPHPFountainParser::Reserve5ResumeProc() {
    RescanAs(*this, KindDelimiter);
}

void TPHPFountainParser::Worker1Proc() {
    HyphenWordProc(*this, KindWorker1);
}

void TPHPFountainParser::Worker2Proc() {
    HyphenWordProc(*this, KindWorker2);
}

// ---- Kinds and colours

void TPHPFountainParser::ReclassifyToken() {
    // For a ">" that closes a tag, GreaterThanProc has already set AuxState to 0, so it returns
    // here and keeps its kind even right after an attribute.
    if (TokenKind == KindEnd || AuxState != 1)
        return;
    const unsigned char s = SubState;
    // After a quoted value, a word from list 4 becomes an attribute name. The "=" behind it then
    // gets KindTagEquals from EqualsProc, which the last branch leaves alone.
    if ((s == KindSingleQuoted || s == KindDoubleQuoted || s == KindTagValue) && IsReserve4Word())
        TokenKind = KindTagAttribute;
    else if (s == KindTagOpen && TokenKind == KindIdent && IsReserve4Word())
        TokenKind = KindTagElement;
    else if (s == KindTagAttribute && TokenKind != KindTagEquals && TokenKind != KindDelimiter)
        TokenKind = KindTagAttribute;
}

void TPHPFountainParser::ClassifyToken(unsigned char& Kind) {
    // The first list that has the word wins, and Kind is left unchanged if none has it.
    // TokenToFountainColor asks the lists in the same order; keep the two in step.
    if (IsReserveWord())
        Kind = KindReserve;
    else if (IsReserve2Word())
        Kind = KindReserve2;
    else if (IsReserve3Word())
        Kind = KindReserve3;
    else if (IsReserve4Word())
        Kind = KindReserve4;
}

void TPHPFountainParser::WrappedTokenSet(TKindSet& Set) {
    Set.reset();
    Set.set(KindComment).set(KindSingleQuoted).set(KindDoubleQuoted).set(KindQuotation);
}

TFountainColor* TPHPFountainParser::TokenToFountainColor() {
    TPHPFountain& s = *FScheme;
    // The text is tested before the kind, so an element name found in list 4 gets Reserve4 and not
    // TagColor. By default both are copies of Reserve.
    if (IsReserveWord())
        return s.Reserve();
    if (IsReserve2Word())
        return s.Reserve2();
    if (IsReserve3Word())
        return s.Reserve3();
    if (IsReserve4Word())
        return s.Reserve4();
    TFountainColor* colour = nullptr;
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), s.Url(), s.Mail()},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindSingleQuoted:
    case KindDoubleQuoted:
    case KindQuotation: return s.SingleQuotation();
    case KindTagOpen:
    case KindTagClose:
    case KindTagElement: return s.TagColor();
    case KindTagAttribute: return s.TagAttribute();
    // These three cases serve tokens whose own text is in no list, such as the rest of a keyword
    // resumed with its kind.
    case KindReserve2: return s.Reserve2();
    case KindReserve3: return s.Reserve3();
    case KindReserve4: return s.Reserve4();
    case KindDelimiter: return s.Reserve5();
    case KindWorker1: return s.Work1();
    case KindWorker2: return s.Work2();
    default: return nullptr;
    }
}
