/*
 * Colours Ruby source: a scheme holding word lists and colours, and a parser that cuts rows into
 * tokens and maps them to those colours. NextTokenProc dispatches on ElementIndex, the state that
 * outlives a token: plain code, a name due after "def" or "class", a comment block, a
 * here-document, or the closing delimiter of an open literal. SubState keeps the kind of the last
 * token, which tells an open string from an open regular expression. UpdateRowAttributeData stores
 * this state at the end of a row so that the next row, whether a new line or a wrapped one, can go
 * on from it.
 */
#include "colouring/RubyFountain.h"

#include "platform/Cp932.h"
#include "engine/RowAttributeStringList.h"

#include <algorithm>

using namespace FountainKinds;
using namespace FountainChars;
using namespace RubyKinds;

namespace {

// The characters a method name may consist of after "def", operators included: "==" and "empty?"
// are taken whole, while "." and "(" end the name.
constexpr TCharClass kOperatorName =
    detail::Ranges({{'!', '!'}, {'$', '&'}, {'*', '+'}, {'-', '-'}, {'/', '9'}, {'<', '?'}, {'A', 'Z'},
                    {'_', '_'}, {'a', 'z'}, {'|', '|'}});
// Differs from kOperatorName by "@" alone, which the last operator range here takes in.
constexpr TCharClass kSymbolName =
    detail::Ranges({{'!', '!'}, {'$', '&'}, {'*', '+'}, {'-', '-'}, {'/', '9'}, {'<', '@'}, {'A', 'Z'},
                    {'_', '_'}, {'a', 'z'}, {'|', '|'}});

bool IsUpper(char C) {
    return C >= 'A' && C <= 'Z';
}

bool IsLetter(char C) {
    return IsUpper(C) || (C >= 'a' && C <= 'z');
}

} // namespace

// ---- TRubyFountainConfig

void TRubyFountainConfig::Assign(const TRubyFountainConfig& Source) {
    // Changed() follows both copies, so whoever it notifies finds the two flags already in step.
    NestedString = Source.NestedString;
    NestedRegexp = Source.NestedRegexp;
    Changed();
}

// ---- TRubyFountain

TRubyFountain::TRubyFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TRubyFountain::~TRubyFountain() = default;

void TRubyFountain::Construct() {
    TFountain::Construct();
    FConfig = std::make_unique<TRubyFountainConfig>();
    // A change of the configuration is passed on as a change of the scheme itself. Capturing this
    // is sound because the scheme owns the configuration.
    FConfig->OnChange = [this](QObject*) { ChangeList()->ChangedProc(this); };
    FUserKeyWordList = CreateFileExtList();
    InitUserKeyWordList();
}

void TRubyFountain::InitUserKeyWordList() {
    // Words that differ just by case count as duplicates in a list that ignores case, so they have
    // to be accepted here; ListHoldsWithCase then tells them apart.
    FUserKeyWordList->SetDuplicates(dupAccept);
}

void TRubyFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".rb", ".wrb"});
}

void TRubyFountain::InitOutLineWordList() {
    AddWords(*OutLineWordList(), {"def", "class", "module"});
}

void TRubyFountain::InitReserveWordList() {
    // "BEGIN" and "END" equal "begin" and "end" without regard to case: the list keeps one of each.
    AddWords(*ReserveWordList(),
             {"alias", "and",   "begin", "BEGIN", "break",  "case",   "class", "def",  "defined", "do",
              "else",  "elsif", "end",   "END",   "ensure", "false",  "for",   "if",   "in",      "module",
              "next",  "nil",   "not",   "or",    "redo",   "rescue", "retry", "return", "self",  "super",
              "then",  "true",  "undef", "unless", "until", "when",   "while", "yield"});
}

void TRubyFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    // These colours must exist before the defaults below are set, as SetColorDefault is given the
    // objects themselves. Those without a default of their own here keep what CreateFountainColor
    // gave them.
    for (auto* color : {&FAnk, &FComment, &FInt, &FStr, &FSymbol, &FGlobalVar, &FInstanceVar, &FClassVar,
                        &FConstant, &FRubySymbol, &FRegexp, &FDefinition, &FUserKeyWord})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FGlobalVar, clMaroon);
    SetColorDefault(*FClassVar, clMaroon);
    SetColorDefault(*FConstant, clMaroon);
    SetColorDefault(*FDefinition, clMaroon);
    SetColorDefault(*FUserKeyWord, clPurple, TFountainColor::fsBold);
}

void TRubyFountain::SetUserKeyWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetUserKeyWordList(words);
}

TFountainParserClass TRubyFountain::GetParserClass() const {
    return &TFountainParser::Make<TRubyFountainParser>;
}

// Tests for a word in its exact case in a list that is searched without regard to case. Find gives
// a place in the run of entries equal but for case, and the loop walks on from there: with "Foo"
// and "foo" in the list, a search for "foo" passes the first and stops at the second. The first
// entry that differs by more than case ends the run, so equal entries must stand next to each
// other.
bool ListHoldsWithCase(const TStringList& List, const std::string& Word) {
    int index = 0;
    if (!List.Find(Word, index))
        return false;
    for (; index < List.Count(); ++index) {
        const std::string entry = List.Strings(index);
        if (entry == Word)
            return true;
        if (CompareListText(entry, Word, false) != 0)
            return false;
    }
    return false;
}

// ---- TRubyFountainParser

TRubyFountainParser::TRubyFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TRubyFountain>(Fountain, "TRubyFountainParser needs a TRubyFountain")) {}

// Fills three tables of handlers: CharTable by the first character of a token, ResumeTable by the
// kind of a token that the wrap cut, and ElementTable by the state in ElementIndex. The base class
// goes first because the Ruby entries replace some of its own.
void TRubyFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    CharTable['\''] = Handler(&TRubyFountainParser::SingleQuoteProc);
    CharTable['"'] = Handler(&TRubyFountainParser::DoubleQuoteProc);
    CharTable['<'] = Handler(&TRubyFountainParser::HereDocProc);
    CharTable['#'] = Handler(&TRubyFountainParser::SharpProc);
    CharTable['@'] = Handler(&TRubyFountainParser::AtProc);
    CharTable['$'] = Handler(&TRubyFountainParser::GlobalVarProc);
    CharTable[':'] = Handler(&TRubyFountainParser::ColonProc);
    CharTable['='] = Handler(&TRubyFountainParser::BeginCommentProc);
    CharTable['/'] = Handler(&TRubyFountainParser::RubySlashProc);
    CharTable['%'] = Handler(&TRubyFountainParser::PercentProc);

    ResumeTable[KindConstant] = Handler(&TRubyFountainParser::ConstantProc);
    ResumeTable[KindGlobalVar] = Handler(&TRubyFountainParser::GlobalVarProc);
    ResumeTable[KindClassVar] = Handler(&TRubyFountainParser::ClassVarProc);
    ResumeTable[KindInstanceVar] = Handler(&TRubyFountainParser::InstanceVarProc);
    ResumeTable[KindRubySymbol] = Handler(&TRubyFountainParser::ColonProc);
    ResumeTable[KindDefName] = Handler(&TRubyFountainParser::DefNameProc);
    ResumeTable[KindClassName] = Handler(&TRubyFountainParser::ClassNameProc);
    ResumeTable[KindString] = ResumeTable[KindStringEscaped] = Handler(&TRubyFountainParser::StringBodyProc);
    ResumeTable[KindRegexp] = ResumeTable[KindRegexpEscaped] = Handler(&TRubyFountainParser::RegexpBodyProc);
    ResumeTable[KindHereDoc] = Handler(&TRubyFountainParser::HereDocBodyProc);
    ResumeTable[KindUserKeyWord] = Handler(&TRubyFountainParser::WrappedUserKeyWordProc);

    using namespace RubyElements;
    // An open literal stores its closing delimiter as the element, so nearly any byte value can
    // turn up as an index. The whole table therefore starts as OpenLiteralProc, and the named
    // states are written over it afterwards; filling later would wipe them out.
    ElementTable.fill(Handler(&TRubyFountainParser::OpenLiteralProc));
    for (const int element : {Code, 8, 9})
        ElementTable[static_cast<std::size_t>(element)] = Handler(&TRubyFountainParser::PlainTokenProc);
    ElementTable[BeginComment] = Handler(&TRubyFountainParser::BeginCommentBodyProc);
    ElementTable[DefName] = Handler(&TRubyFountainParser::DefNameProc);
    ElementTable[ClassName] = Handler(&TRubyFountainParser::ClassNameProc);
    ElementTable[HereDoc] = ElementTable[IndentedHereDoc] = Handler(&TRubyFountainParser::HereDocBodyProc);
    ElementTable[HereDocComment] = ElementTable[IndentedHereDocComment] =
        Handler(&TRubyFountainParser::HereDocCommentProc);
    // Slots 256 to 259 lie beyond the byte values and are out of reach of NextTokenProc.
    // OpenLiteralProc picks one by SubState, which needs KindString, KindStringEscaped, KindRegexp
    // and KindRegexpEscaped to be consecutive in that order.
    ElementTable[256] = ElementTable[257] = Handler(&TRubyFountainParser::StringBodyProc);
    ElementTable[258] = ElementTable[259] = Handler(&TRubyFountainParser::RegexpBodyProc);
}

// ---- Tests

bool TRubyFountainParser::MatchWord(std::string_view Word) {
    // The character after the word has to end it, so "def" does not match in "define". ScanPos
    // stays put on a failure, which lets callers try one word after another.
    if (!TextBeginsWith(ScanPos, Word) || IdentChars(ScanPos[Word.size()]))
        return false;
    ScanPos += Word.size();
    return true;
}

bool TRubyFountainParser::IsReserveWord() {
    // The rest of a wrapped token is not a word in its own right. Just after "def", "class" or
    // "module" the element is no longer Code, so this returns false for them too;
    // TokenToFountainColor still colours them through KindReserve.
    if (Resumed || ElementIndex != RubyElements::Code || TokenKind == KindEnd || TokenKind == KindBracket ||
        TokenKind == KindComment)
        return false;
    return ListHoldsWithCase(*Fountain->ReserveWordList(), TokenString());
}

bool TRubyFountainParser::IsUserKeyWord() {
    if (Resumed || ElementIndex != RubyElements::Code || TokenKind == KindEnd || TokenKind == KindBracket ||
        TokenKind == KindComment)
        return false;
    return ListHoldsWithCase(*FScheme->UserKeyWordList(), TokenString());
}

void TRubyFountainParser::ClassifyToken(unsigned char& Kind) {
    TFountainParser::ClassifyToken(Kind);
    // A word found in both lists stays a reserved word, the same precedence as in
    // TokenToFountainColor.
    if (Kind != KindReserve && IsUserKeyWord())
        Kind = KindUserKeyWord;
}

void TRubyFountainParser::WrappedTokenSet(TKindSet& Set) {
    Set.reset();
    for (const unsigned char kind : {KindComment, KindSingleQuoted, KindDoubleQuoted, KindString, KindRegexp, KindHereDoc})
        Set.set(kind);
}

// ---- Words and names

void TRubyFountainParser::IdentProc() {
    // Capitals are tested first, so a word such as "Class" becomes a constant and never reaches
    // the keyword tests. "def", "class" and "module" also set the element, which sends the next
    // token to DefNameProc or ClassNameProc: in "def run", "run" is scanned as a method name.
    if (IsUpper(*ScanPos)) {
        ConstantProc();
    } else if (MatchWord("def")) {
        TokenKind = KindReserve;
        ElementIndex = RubyElements::DefName;
    } else if (MatchWord("class") || MatchWord("module")) {
        TokenKind = KindReserve;
        ElementIndex = RubyElements::ClassName;
    } else {
        TFountainParser::IdentProc();
    }
}

void TRubyFountainParser::ConstantProc() {
    TFountainParser::IdentProc();
    // Set after the base scan so that this kind has the last word.
    TokenKind = KindConstant;
}

void TRubyFountainParser::TakeOperatorName() {
    while (kOperatorName(*ScanPos))
        ++ScanPos;
}

void TRubyFountainParser::DefNameProc() {
    // Returning to Code at once limits the state to a single token. In "def self.run" the name is
    // therefore "self", and ".run" is read as ordinary code.
    ElementIndex = RubyElements::Code;
    TokenKind = KindDefName;
    TakeOperatorName();
}

void TRubyFountainParser::ClassNameProc() {
    ElementIndex = RubyElements::Code;
    TokenKind = KindClassName;
    // The rest of a wrapped name need not begin with a capital, so it is scanned as a plain
    // identifier and the tests below are left out.
    if (Resumed) {
        TFountainParser::IdentProc();
        TokenKind = KindClassName;
        return;
    }
    // Handles the form "class << self": the "<<" and the blanks after it are passed, and as "self"
    // has no capital, the token ends before it as a symbol. With "class Foo" the capital leads to
    // a class name.
    if (ScanPos[0] == '<' && ScanPos[1] == '<')
        ScanPos += 2;
    while (ByteAt(ScanPos) != 0 && ByteAt(ScanPos) <= ' ' && *ScanPos != '\t')
        ++ScanPos;
    if (IsUpper(*ScanPos)) {
        while (IdentChars(*ScanPos))
            ++ScanPos;
    } else {
        TokenKind = FountainKinds::KindSymbol;
    }
}

void TRubyFountainParser::WrappedUserKeyWordProc() {
    RescanAs(*this, KindUserKeyWord);
}

// ---- Variables and symbols

void TRubyFountainParser::GlobalVarProc() {
    static constexpr std::string_view kSpecial = "!\"$&'*+,./:;<=>?@\\`~";
    static constexpr std::string_view kAfterSpecial = " ).=[";
    static constexpr std::string_view kOption = "FIOadipvw";
    TokenKind = KindGlobalVar;
    if (Resumed) {
        while (IdentChars(*ScanPos))
            ++ScanPos;
        return;
    }
    const char next = ScanPos[1];
    if (IdentChars(next)) {
        ++ScanPos;
        while (IdentChars(*ScanPos))
            ++ScanPos;
    } else if (next != '\0' && kSpecial.find(next) != std::string_view::npos) {
        const char after = ScanPos[2];
        // "$" with a special character counts as a variable when the row ends there or one of
        // kAfterSpecial follows: "$!)" starts with a variable, whereas "$!x" starts with a symbol.
        // The token is two characters long in both cases.
        if (!(IsRowEnd(after) || kAfterSpecial.find(after) != std::string_view::npos))
            TokenKind = FountainKinds::KindSymbol;
        ScanPos += 2;
    } else if (next == '-' && ScanPos[2] != '\0' && kOption.find(ScanPos[2]) != std::string_view::npos) {
        ScanPos += 3;
    } else {
        SymbolProc();
    }
}

void TRubyFountainParser::AtProc() {
    if (ScanPos[1] == '@')
        ClassVarProc();
    else
        InstanceVarProc();
}

void TRubyFountainParser::ClassVarProc() {
    TokenKind = KindClassVar;
    // A resumed row begins inside the name, without its "@@"; skipping there would jump over two
    // characters of the name.
    if (!Resumed)
        ScanPos += 2;
    while (IdentChars(*ScanPos))
        ++ScanPos;
}

void TRubyFountainParser::InstanceVarProc() {
    TokenKind = KindInstanceVar;
    if (!Resumed)
        ++ScanPos;
    while (IdentChars(*ScanPos))
        ++ScanPos;
}

void TRubyFountainParser::ColonProc() {
    // A colon opens a symbol when an identifier character follows. "::" is taken as one token
    // below, or its second colon would turn "Foo::bar" into "Foo", ":" and the symbol ":bar".
    if (Resumed || (ScanPos[0] == ':' && IdentChars(ScanPos[1]))) {
        TokenKind = KindRubySymbol;
        if (!Resumed)
            ++ScanPos;
        while (kSymbolName(*ScanPos))
            ++ScanPos;
    } else if (ScanPos[1] == ':') {
        TokenKind = FountainKinds::KindSymbol;
        ScanPos += 2;
    } else {
        SymbolProc();
    }
}

// ---- Comments

void TRubyFountainParser::SharpProc() {
    CommentProc();
}

void TRubyFountainParser::BeginCommentProc() {
    // "=begin" opens a comment block at the start of a line and nowhere else; elsewhere "=" is an
    // operator. MatchWord also turns down longer words such as "=beginning".
    if (AtLineStart() && MatchWord("=begin")) {
        TokenKind = KindComment;
        ElementIndex = RubyElements::BeginComment;
    } else {
        SymbolProc();
    }
}

void TRubyFountainParser::BeginCommentBodyProc() {
    // The state goes back to Code before the row is scanned, yet CommentProc still takes this row,
    // so the "=end" line is coloured as a comment and the code starts after it. The index 4 is the
    // length of "=end".
    if (AtLineStart() && TextBeginsWith(ScanPos, "=end") && !IdentChars(ScanPos[4]))
        ElementIndex = RubyElements::Code;
    CommentProc();
}

// ---- Strings, literals and regular expressions

void TRubyFountainParser::OpenLiteral(char Delimiter, int Skip) {
    // The closing delimiter itself becomes the element, which is how a later row knows what ends
    // the literal. Going through unsigned char keeps bytes above 127 from turning into negative
    // table indexes. Skip is the length of the opening, 0 when the literal is being resumed.
    ElementIndex = static_cast<unsigned char>(Delimiter);
    FClosingDelimiter = Delimiter;
    ScanPos += Skip;
}

void TRubyFountainParser::DoubleQuoteProc() {
    OpenLiteral('"', Resumed ? 0 : 1);
    StringBodyProc();
}

void TRubyFountainParser::SingleQuoteProc() {
    OpenLiteral('\'', Resumed ? 0 : 1);
    StringBodyProc();
}

void TRubyFountainParser::PercentProc() {
    const char type = ScanPos[1];
    const bool typed = type == 'Q' || type == 'q' || type == 'r' || type == 'x';
    const char delimiter = typed ? ScanPos[2] : '\0';
    // The delimiter will be stored in ElementIndex, where low values stand for states, so bytes
    // below 10 are refused, among them the null at the end of the text. After "%r" a letter or
    // digit is refused as well, which leaves the "%" of "%rate" an operator.
    if (typed && ByteAt(ScanPos + 2) >= 10 && !(type == 'r' && (Digits(delimiter) || IsLetter(delimiter)))) {
        char closing = delimiter;
        switch (delimiter) {
        case '(': closing = ')'; break;
        case '<': closing = '>'; break;
        case '[': closing = ']'; break;
        case '{': closing = '}'; break;
        default: break;
        }
        // Brackets close with their counterpart, other delimiters with themselves. "%q(a b)" skips
        // the three characters "%q(" and then runs to ")".
        OpenLiteral(closing, 3);
        if (type == 'r')
            RegexpBodyProc();
        else
            StringBodyProc();
        return;
    }
    SymbolProc();
}

void TRubyFountainParser::RubySlashProc() {
    // A slash before a blank or the end of the text is a division, as in "a / b"; before anything
    // else it opens a regular expression.
    if (ScanPos[1] == '\0' || ScanPos[1] == ' ') {
        SymbolProc();
        return;
    }
    OpenLiteral('/', 1);
    RegexpBodyProc();
}

void TRubyFountainParser::OpenLiteralProc() {
    // The element gives the delimiter but not what it delimits, so the kind comes from SubState:
    // KindRegexp leads to slot 258 and so to RegexpBodyProc. Any SubState outside the four kinds
    // is read as a string.
    if (SubState >= KindString && SubState <= KindRegexpEscaped)
        (this->*ElementTable[static_cast<std::size_t>(256 + SubState - KindString)])();
    else
        StringBodyProc();
}

// Scans a literal up to and including its closing delimiter, or to the end of the row. In the
// second case ElementIndex keeps the delimiter, so the literal is still open for the next row.
// FEscapeAt and FClosedAt record where the last backslash and the closing delimiter stood, for
// UpdateRowAttributeData.
void TRubyFountainParser::LiteralBodyProc(unsigned char Kind, unsigned char Escaped) {
    TokenKind = Kind;
    if (ElementIndex < RubyElements::FirstDelimiter)
        return;
    FClosingDelimiter = static_cast<char>(ElementIndex);
    const char* first = ScanPos;
    while (!IsRowEnd(*ScanPos)) {
        const char c = *ScanPos;
        // The character after a backslash is stepped over unseen, so the inner quote in "a\"b"
        // does not close the string.
        if (c == '\\') {
            FEscapeAt = ScanPos;
            ++ScanPos;
            // With the Escaped sub-state the backslash was the last character of the row before,
            // so a delimiter in first place here is text.
            StepChar();
        } else if (c == FClosingDelimiter && !(ScanPos == first && SubState == Escaped)) {
            FClosedAt = ScanPos;
            ++ScanPos;
            ElementIndex = RubyElements::Code;
            return;
        } else {
            StepChar();
        }
    }
}

void TRubyFountainParser::StringBodyProc() {
    LiteralBodyProc(KindString, KindStringEscaped);
}

void TRubyFountainParser::RegexpBodyProc() {
    LiteralBodyProc(KindRegexp, KindRegexpEscaped);
    // The element is Code again once the closing delimiter was found, and the option letters
    // directly behind it join the token: "/ab/ix" is one token of six characters.
    if (ElementIndex == RubyElements::Code)
        while (*ScanPos != '\0' && std::string_view("eimnosux").find(*ScanPos) != std::string_view::npos)
            ++ScanPos;
}

// ---- Here-documents

void TRubyFountainParser::HereDocProc() {
    // Opens a here-document at "<<" followed by a word, optionally after "-" and optionally in
    // quotes. In "<<-EOS.strip" the dash makes it indented, the terminator is "EOS", and scanning
    // goes on at ".strip". Without a word, as in "a << b", the "<" is an ordinary symbol.
    if (ScanPos[1] != '<' || IsRowEnd(ScanPos[2]) || ScanPos[2] == '<') {
        SymbolProc();
        return;
    }
    const char* p = ScanPos + 2;
    const bool indented = *p == '-';
    if (indented)
        ++p;
    std::string terminator;
    const char* after = p;
    if (*p == '"' || *p == '\'' || *p == '`') {
        const char quote = *p;
        const char* end = p + 1;
        // Two-byte characters are stepped over whole, because the second byte of one can equal a
        // backtick. The test for a null keeps the step from passing the end of the text.
        while (!IsRowEnd(*end) && *end != quote)
            end += cp932::IsLeadByte(ByteAt(end)) && end[1] != '\0' ? 2 : 1;
        // The quote has to close on the same row and hold at least one character; otherwise the
        // terminator stays empty and no here-document is opened.
        if (*end == quote && end > p + 1) {
            terminator.assign(p + 1, end);
            FClosingDelimiter = quote;
            after = end + 1;
        }
    } else if (Digits(*p) || IsLetter(*p)) {
        const char* end = p;
        while (IdentChars(*end))
            ++end;
        terminator.assign(p, end);
        after = end;
    }
    if (terminator.empty()) {
        FClosingDelimiter = 0;
        SymbolProc();
        return;
    }
    DataString = std::move(terminator);
    ScanPos = after;
    ElementIndex = indented ? RubyElements::IndentedHereDoc : RubyElements::HereDoc;
    HereDocBodyProc();
}

void TRubyFountainParser::HereDocBodyProc() {
    TokenKind = KindHereDoc;
    while (!IsRowEnd(*ScanPos)) {
        if (*ScanPos == '#') {
            // "#{", "#$" and "#@" are interpolations and stay text. Any other "#" ends the text
            // token and moves the state to the comment variant. Adding the difference works for
            // the plain and the indented form alike, provided both comment elements lie equally
            // far from their text elements.
            const char next = ScanPos[1];
            // "#" at the end of the line stays text, so that the terminator test of the next line is made.
            if (next != '$' && next != '@' && next != '{' && !IsRowEnd(next)) {
                ElementIndex += RubyElements::HereDocComment - RubyElements::HereDoc;
                return;
            }
        }
        StepChar();
    }
}

void TRubyFountainParser::HereDocCommentProc() {
    CommentProc();
    // Undoes the shift made in HereDocBodyProc, so the scan goes on in here-document text after
    // the comment.
    ElementIndex -= RubyElements::HereDocComment - RubyElements::HereDoc;
}

// ---- Driving

void TRubyFountainParser::NewData(const char* Text, const TRowAttributeData& Data) {
    TFountainParser::NewData(Text, Data);
    // Tells UpdateRowAttributeData, which clears the flag beforehand, that the base class really
    // did scan the row.
    FRowScanned = true;
}

void TRubyFountainParser::PlainTokenProc() {
    // The call has to name the base class: an unqualified one would come back to this class's
    // NextTokenProc and, through ElementTable, here again without end.
    TFountainParser::NextTokenProc();
}

void TRubyFountainParser::NextTokenProc() {
    const int element = ElementIndex;
    if (element >= 0 && element < 256)
        (this->*ElementTable[static_cast<std::size_t>(element)])();
    else
        PlainTokenProc();
}

unsigned char TRubyFountainParser::NextToken() {
    TFountainParser::NextToken();
    // The end of a row must not replace the kind of the last real token, since OpenLiteralProc
    // needs it to go on with an open literal.
    if (TokenKind != KindEnd)
        SubState = TokenKind;
    return TokenKind;
}

int TRubyFountainParser::RowsReadAhead(const TRowAttributeStringList& Rows, int Index) const {
    const int ahead = TFountainParser::RowsReadAhead(Rows, Index);
    const std::string_view row = Rows.Text(Index);
    // A here-document's word may be cut by the wrap, so a row with "<<" is read on to the end of
    // its line. A final "<" counts as well, because the second one may open the next row. Where
    // the base class reads nothing ahead, neither does this.
    if (ahead == 0 || (row.find("<<") == std::string_view::npos && (row.empty() || row.back() != '<')))
        return ahead;
    return std::max(ahead, RowsToLineEnd(Rows, Index));
}

void TRubyFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                                 TRowAttributeData& Data) {
    using namespace RubyElements;
    const std::string_view row = Rows.Text(Index);
    // The terminator is a line of its own, whichever rows the wrap made of it (the line that opened the
    // here-document never reads as its word).
    if (Data.RowAttribute == 0 && (Data.ElementIndex == HereDoc || Data.ElementIndex == IndentedHereDoc) &&
        LineReads(Rows, Index, Data.DataString.str(), Data.ElementIndex == IndentedHereDoc)) {
        // The terminator line: code again from the next row.
        Data.ElementIndex = Code;
        Data.WrappedKind = 0;
        Data.WrappedLength = 0;
        Data.DataString.clear();
        return;
    }
    // Both pointers refer to the text of one scan, so those left by an earlier row must not be
    // compared with this row's TextStart.
    FEscapeAt = nullptr;
    FClosedAt = nullptr;
    FRowScanned = false;
    TFountainParser::UpdateRowAttributeData(Index, Rows, Data);
    if (!FRowScanned)
        return; // a row inside a comment from the row before, or a blank one
    // The terminator travels with the row data while a here-document is open, so that later rows
    // can compare their line with it.
    if (Data.ElementIndex >= HereDoc && Data.ElementIndex <= IndentedHereDocComment)
        Data.DataString = DataString;
    if (Data.WrappedKind == KindHereDoc && Data.ElementIndex >= HereDocComment) {
        // The text of a here-document line that the wrap cut before its comment: the next row rescans
        // the rest of that text and finds the comment again, so it starts in the here-document itself.
        Data.ElementIndex -= HereDocComment - HereDoc;
    }
    if (Data.WrappedKind != KindString && Data.WrappedKind != KindRegexp)
        return;
    // The scan can run past the end of the row into text read ahead. A closing delimiter at or
    // beyond TextStart + row.size() belongs to a later row, so for this one the literal is still
    // open.
    if (Data.ElementIndex == Code && !(FClosedAt && FClosedAt >= TextStart + row.size())) {
        // The literal closed on this row (or the row took it on by its length): only a regexp's options go
        // on, and the next row takes them by their length rather than as a literal opened again.
        Data.WrappedLength = SourcePos() + TokenLength() - static_cast<int>(row.size());
        return;
    }
    // A string or regular expression cut by the wrap: the next row rescans its rest, so it starts inside
    // it again, escaped when the wrap cut an escape.
    if (Data.ElementIndex == Code)
        Data.ElementIndex = static_cast<unsigned char>(FClosingDelimiter);
    // True when the backslash is the row's last character, such as index 19 of 20. The Escaped
    // kind then makes LiteralBodyProc treat a delimiter at the start of the next row as text.
    const bool escaped = FEscapeAt && FEscapeAt == TextStart + row.size() - 1;
    if (Data.WrappedKind == KindString)
        Data.SubState = escaped ? KindStringEscaped : KindString;
    else
        Data.SubState = escaped ? KindRegexpEscaped : KindRegexp;
}

TFountainColor* TRubyFountainParser::TokenToFountainColor() {
    TRubyFountain& s = *FScheme;
    // The word lists come before the kind, because a scanned word such as "end" may still carry
    // the kind of a plain identifier. Kinds not listed below yield a null pointer.
    if (IsReserveWord())
        return s.Reserve();
    if (IsUserKeyWord())
        return s.UserKeyWord();
    switch (TokenKind) {
    case FountainKinds::KindSymbol: return s.Symbol();
    case KindInteger:
    case KindReal:
    case KindHex: return s.Int();
    case KindBracket: return BracketColor(*this);
    case KindComment: return s.Comment();
    case KindReserve: return s.Reserve();
    case KindIdent: return s.Ank();
    case KindConstant: return s.Constant();
    case KindGlobalVar: return s.GlobalVar();
    case KindClassVar: return s.ClassVar();
    case KindInstanceVar: return s.InstanceVar();
    case KindRubySymbol: return s.RubySymbol();
    case KindDefName:
    case KindClassName: return s.Definition();
    case KindString:
    case KindHereDoc: return s.Str();
    case KindRegexp: return s.Regexp();
    case KindUserKeyWord: return s.UserKeyWord();
    default: return nullptr;
    }
}
