/*
 * Splits Perl source rows into coloured tokens and carries the open construct from row to row.
 * NextTokenProc usually picks a handler by the byte at ScanPos; the handler moves ScanPos, sets
 * TokenKind, and may change ElementIndex and AuxState, which decide how later bytes are read.
 * NextToken then runs ReclassifyToken, which gives a token the kind of the string, operator, tag
 * or block it lies in, and stores the result in SubState for the next token to consult.
 * UpdateRowAttributeData turns the state left by a row into the starting state of the next, so
 * rows depend on the ones before them. TPerlFountain supplies the colours and word lists that
 * TokenToFountainColor and the word tests use.
 */
#include "colouring/PerlFountain.h"

#include "platform/Cp932.h"
#include "engine/RowAttributeStringList.h"

#include <algorithm>

using namespace FountainKinds;
using namespace FountainChars;
using namespace PerlKinds;

namespace {

// Every printable character that is neither a letter, a digit nor "_".
constexpr TCharClass kPunctuation = detail::Ranges({{'!', '/'}, {':', '@'}, {'[', '^'}, {'`', '`'}, {'{', '~'}});

constexpr unsigned int kNavy = 0x800000;

// Closers count as well as openers, because the delimiter kept in ElementIndex is the closing one:
// after "q(" it is ")".
bool IsBracket(char C) {
    return C == '(' || C == ')' || C == '<' || C == '>' || C == '[' || C == ']' || C == '{' || C == '}';
}

// The range test comes first so that the cast cannot wrap a larger number onto a punctuation byte.
// The small indexes for code, between parts, here-document and POD all give false, while 34, the
// double quote, gives true, so a double-quoted string is handled like an operator with that
// delimiter.
bool IsPunctuationCode(int Element) {
    return Element > 0 && Element < 256 && kPunctuation(static_cast<unsigned char>(Element));
}

} // namespace

// ---- TPerlFountain

TPerlFountain::TPerlFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TPerlFountain::~TPerlFountain() = default;

void TPerlFountain::Construct() {
    TFountain::Construct();
    // The list must exist before InitConstantWordList, which dereferences it to add the words.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
}

void TPerlFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".cgi", ".pl", ".pm", ".pod"});
}

void TPerlFountain::InitOutLineWordList() {
    OutLineWordList()->Add("sub");
}

void TPerlFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), {"cmp", "do", "else", "elsif", "eq", "for", "foreach", "ge", "gt", "if", "le",
                                  "lt", "ne", "package", "require", "return", "sub", "unless", "until", "use",
                                  "while"});
}

void TPerlFountain::InitConstantWordList() {
    // As the lists have always been: a second entry of a word, and a few others, end with a blank.
    AddWords(*FConstantWordList, {
        "abs", "accept", "alarm", "array", "atan2 ", "bind", "bind ", "binmode", "bless ", "caller", "chdir",
        "chmod", "chomp", "chop", "chown", "chr", "chrdir", "chroot", "close", "closedir", "connect", "connect ",
        "cos", "crypt ", "dbmclose", "dbmopen", "defined", "delete", "die", "do", "dump ", "each", "eof", "eval",
        "exec", "exists", "exit", "exp ", "fcntl", "file", "fileno", "flock", "formline ", "getc",
        "gethostbyaddr ", "gethostbyname ", "gethosutbyname", "gethoustbyaddr", "getlogin", "getpeername",
        "getpeername ", "getpgrp", "getpriority", "getservbyname ", "getsockname", "getsockname ", "getsockopt",
        "glob", "gmtime", "goto", "grep", "grep ", "hex", "hex ", "index", "inet_aton ", "inet_ntoa ", "int",
        "ioctl ", "join", "join ", "keys", "kill ", "last", "lc", "lcfirst", "length", "link", "listen",
        "listen ", "local", "localtime", "log", "lstat ", "m//", "map", "math", "mkdir", "msgctl", "my", "my ",
        "next", "no Module ", "oct", "open", "opendir", "ord* ", "other", "pack", "pack*", "pack_sockaddr_in ",
        "package", "package*", "pipe", "pop", "pos", "print", "printf", "push", "push ", "q//", "qq//",
        "quotemeta ", "qw//", "qx//", "rand", "rand*", "read", "readdir", "readlink", "recv", "redo", "ref",
        "rename", "require", "reset", "return", "reverse", "rewinddir", "rindex", "rmdir", "rmdir ", "s///",
        "scalar", "seek", "seekdir", "select", "semctl", "semget", "semop", "send", "setpgrp", "setpriority",
        "setsockopt", "setsockopt ", "shift", "shmctl", "shutdown", "sin", "sleep", "sockaddr_in ", "socket",
        "socket ", "socketpair", "sort", "splice", "split", "sprintf", "sqrt", "srand", "stat", "string",
        "study", "substr", "symlink", "syscall", "sysread", "system", "syswrite", "syswrite ", "tell", "telldir",
        "tie", "tied", "time", "times", "tr///", "truncate ", "uc", "ucfirst", "umask", "undef", "unlink",
        "unpack", "unpack_sockaddr_in", "unshift", "untie", "use", "utime", "utime ", "values", "vec ",
        "waitpid", "wantarray", "warn"
    });
}

void TPerlFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    for (auto* color : {&FAmpersand, &FAnk, &FBackQuotation, &FComment, &FDBCS, &FDoubleQuotation, &FHere, &FInt,
                        &FLiteralQuotation, &FPattern, &FPerlVar, &FSingleQuotation, &FSymbol, &FTagAttribute,
                        &FTagAttributeValue, &FTagColor, &FTagElement, &FConstant})
        *color = CreateFountainColor();
    // This runs after the loop because it dereferences the new colours, and so would an override.
    // Colours it does not name, such as FInt or FPattern, stay as CreateFountainColor made them.
    InitColorDefaults();
}

void TPerlFountain::InitColorDefaults() {
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    SetColorDefault(*FAmpersand, clRed, TFountainColor::fsBold);
    SetColorDefault(*FBackQuotation, clMaroon);
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FDoubleQuotation, clOlive);
    SetColorDefault(*FHere, clGray);
    SetColorDefault(*FPerlVar, clBlack, TFountainColor::fsBold);
    SetColorDefault(*FSingleQuotation, clMaroon);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FTagColor, kNavy, TFountainColor::fsBold);
    SetColorDefault(*FTagElement, kNavy, TFountainColor::fsBold);
    SetColorDefault(*FConstant, clPurple, TFountainColor::fsBold);
}

void TPerlFountain::SetHereHtml(bool Value) {
    // Setting the value it already has sends no change notice.
    if (FHereHtml == Value)
        return;
    FHereHtml = Value;
    ChangeList()->ChangedProc(this);
}

void TPerlFountain::SetConstantWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}

TFountainParserClass TPerlFountain::GetParserClass() const {
    return &TFountainParser::Make<TPerlFountainParser>;
}

// ---- TPerlFountainParser

TPerlFountainParser::TPerlFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TPerlFountain>(Fountain, "TPerlFountainParser needs a TPerlFountain")) {}

void TPerlFountainParser::InitMethodTable() {
    // The base table is filled first so that the entries below replace its own; in the opposite
    // order the Perl handlers could be lost.
    TFountainParser::InitMethodTable();
    // The base class is named here, but these handlers are virtual, so the call through the table
    // still reaches the overrides in TPerlFountainParser.
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['#'] = &TFountainParser::CommentProc;
    CharTable['$'] = Handler(&TPerlFountainParser::ScalarVarProc);
    CharTable['%'] = Handler(&TPerlFountainParser::HashVarProc);
    CharTable['&'] = Handler(&TPerlFountainParser::AmpersandProc);
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['/'] = Handler(&TPerlFountainParser::SlashProc);
    CharTable['<'] = Handler(&TPerlFountainParser::LessThanProc);
    CharTable['='] = Handler(&TPerlFountainParser::EqualsProc);
    CharTable['>'] = Handler(&TPerlFountainParser::GreaterThanProc);
    CharTable['@'] = Handler(&TPerlFountainParser::ArrayVarProc);
    CharTable['\\'] = Handler(&TPerlFountainParser::EscapeProc);
    CharTable['`'] = Handler(&TPerlFountainParser::BackQuoteProc);
    // These letters may start an operator or an ordinary word, so their handlers look at the next
    // bytes and fall back to IdentProc.
    CharTable['m'] = Handler(&TPerlFountainParser::MatchProc);
    CharTable['q'] = Handler(&TPerlFountainParser::QuoteLikeProc);
    CharTable['s'] = Handler(&TPerlFountainParser::SubstituteProc);
    CharTable['t'] = Handler(&TPerlFountainParser::TransliterateProc);
    CharTable['y'] = Handler(&TPerlFountainParser::TransliterateYProc);
    InitResumeEntries();
}

void TPerlFountainParser::InitResumeEntries() {
    // The table is indexed by the kind of the token that the wrap cut. Its handlers start in the
    // middle of a token, so they cannot rely on seeing its first character.
    ResumeTable[KindConstantRest] = Handler(&TPerlFountainParser::WrappedConstantProc);
    ResumeTable[KindTagElement] = Handler(&TPerlFountainParser::TagElementResumeProc);
    ResumeTable[KindTagAttribute] = Handler(&TPerlFountainParser::TagAttributeResumeProc);
    ResumeTable[KindTagValue] = Handler(&TPerlFountainParser::TagAttributeValueProc);
    ResumeTable[KindSubCall] = Handler(&TPerlFountainParser::AmpersandProc);
    ResumeTable[KindBackQuoted] = Handler(&TPerlFountainParser::BackQuoteProc);
    // One handler serves all three variable kinds because it takes the kind from PendingKind; the
    // sigil that would tell them apart is on the row before.
    ResumeTable[KindScalar] = ResumeTable[KindArray] = ResumeTable[KindHash] =
        Handler(&TPerlFountainParser::VarRestProc);
}

// ---- Sets and tests

void TPerlFountainParser::WrappedTokenSet(TKindSet& Set) {
    Set.reset();
    Set.set(KindComment).set(KindSingleQuoted).set(KindBackQuoted);
    // Inside a tag a quoted value is scanned as one token, so its rest has to be resumed.
    // Elsewhere a double-quoted string is carried by ElementIndex instead and is read as many
    // small tokens.
    if (IsInHereDocTag())
        Set.set(KindDoubleQuoted);
}

void TPerlFountainParser::ConstructKindSet(TKindSet& Set) {
    Set.reset();
    for (const unsigned char kind :
         {KindDoubleQuoted, KindQuoteLike, KindPattern, KindSubstFirst, KindSubstSecond, KindTransFirst, KindTransSecond})
        Set.set(kind);
}

// The mapping works both ways: OpenConstruct turns an opener into its closer, and SymbolProc turns
// the stored closer back into the opener to count nesting. A delimiter such as "/" maps to itself.
char TPerlFountainParser::ClosingDelimiter(char C) const {
    switch (C) {
    case '(': return ')';
    case ')': return '(';
    case '<': return '>';
    case '>': return '<';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    default: return C;
    }
}

bool TPerlFountainParser::IsInHereDocTag() const {
    // AuxState means "inside a tag" only together with the here-document index; in an operator the
    // same value 1 is the outermost nesting depth.
    return ElementIndex == PerlElements::HereDoc && AuxState == 1;
}

bool TPerlFountainParser::IsReserveWord() {
    return ElementIndex == PerlElements::Code && TFountainParser::IsReserveWord();
}

void TPerlFountainParser::ClassifyToken(unsigned char& Kind) {
    // The reserved list is tested first because the two default lists share words: "do",
    // "package", "require", "return" and "use" take the reserved kind. A word in neither list
    // keeps the kind it came with.
    if (IsReserveWord())
        Kind = KindReserve;
    else if (IsConstantWord())
        Kind = KindConstantRest;
}

bool TPerlFountainParser::IsConstantWord() {
    return ElementIndex == PerlElements::Code && TokenInList(*this, *FScheme->ConstantWordList());
}

// ---- Helpers

void TPerlFountainParser::OpenConstruct(int Length, unsigned char Kind) {
    // Lands on the delimiter itself, which the next line reads. For "qw(" with Length 3 it moves
    // two bytes to "(", stores ")" as the element index, and then steps past the "(".
    ScanPos += Length - 1;
    ElementIndex = static_cast<unsigned char>(ClosingDelimiter(*ScanPos));
    ++ScanPos;
    AuxState = 1;
    TokenKind = Kind;
}

void TPerlFountainParser::SigilVarProc(unsigned char Kind) {
    if (ElementIndex != PerlElements::Code || !IdentChars(ScanPos[1])) {
        SymbolProc();
        return;
    }
    TokenKind = Kind;
    const TCharClass& run = Digits(ScanPos[1]) ? Digits : IdentChars;
    ++ScanPos;
    while (run(*ScanPos))
        ++ScanPos;
}

void TPerlFountainParser::QuotedToProc(char Quote, unsigned char Kind) {
    TokenKind = Kind;
    // On a resumed row the opening quote is already behind, so a quote standing first is the
    // closing one. Skipping it would run the string on to the next quote or the row end.
    if (!Resumed && *ScanPos == Quote)
        ++ScanPos;
    while (!IsRowEnd(*ScanPos)) {
        if (*ScanPos == Quote) {
            ++ScanPos;
            return;
        }
        StepChar();
    }
}

void TPerlFountainParser::AmpersandWordProc() {
    if (!IdentChars(ScanPos[1])) {
        SymbolProc();
        // Set after SymbolProc, which writes a kind of its own. The mark tells AmpersandProc, when
        // a wrap falls between the two, that the "&" opening the next row is the second of a pair.
        TokenKind = KindAmpersandPair;
        return;
    }
    TokenKind = KindIdent;
    ++ScanPos;
    while (IdentChars(*ScanPos))
        ++ScanPos;
    if (*ScanPos == '\'')
        ++ScanPos;
}

void TPerlFountainParser::VarRestProc() {
    TokenKind = PendingKind;
    while (IdentChars(*ScanPos))
        ++ScanPos;
}

void TPerlFountainParser::TakeLetters(std::string_view Letters) {
    while (*ScanPos != '\0' && Letters.find(*ScanPos) != std::string_view::npos)
        ++ScanPos;
}

const char* TPerlFountainParser::RowEndFrom(const char* From) {
    // No row end lies between FRowEndFrom and FRowEnd, so a start within that span has the same
    // answer. If a search from offset 5 found the end at 80, one from offset 20 returns 80 without
    // scanning.
    if (!(FRowEndFrom && From >= FRowEndFrom && From <= FRowEnd)) {
        FRowEndFrom = From;
        FRowEnd = From;
        while (!IsRowEnd(*FRowEnd))
            ++FRowEnd;
    }
    return FRowEnd;
}

// ---- Handlers

void TPerlFountainParser::ScalarVarProc() {
    const unsigned char next = ByteAt(ScanPos + 1);
    // ByteAt gives an unsigned value, so double-byte characters fall under the last test. The
    // "next <= ' '" test also covers the terminating null, and "${" leaves the "$" as a plain
    // symbol.
    if (ElementIndex != PerlElements::Code || next <= ' ' || next == '{' || next == '}' || next >= 127) {
        SymbolProc();
        return;
    }
    TokenKind = KindScalar;
    ++ScanPos;
    // A punctuation variable is exactly two bytes. Taking the second byte here keeps the "/" of
    // "$/" from opening a pattern and the quote of a variable like it from opening a string. "$_"
    // goes on to the name run, as "_" is not in kPunctuation.
    if (kPunctuation(next)) {
        ++ScanPos;
        return;
    }
    // After a digit only digits belong to the variable: "$1a" gives "$1", and "a" starts the next
    // token.
    const TCharClass& run = Digits(next) ? Digits : IdentChars;
    while (run(*ScanPos))
        ++ScanPos;
}

void TPerlFountainParser::ArrayVarProc() {
    SigilVarProc(KindArray);
}

void TPerlFountainParser::HashVarProc() {
    SigilVarProc(KindHash);
}

void TPerlFountainParser::CommentProc() {
    // Outside code a "#" is content or a delimiter, as in s#a#b#, so SymbolProc has to see it to
    // end the part.
    if (ElementIndex != PerlElements::Code)
        SymbolProc();
    else
        TFountainParser::CommentProc();
}

void TPerlFountainParser::EscapeProc() {
    const char next = ScanPos[1];
    // This refuses the terminating null, so a backslash at the end of the text does not step past
    // it, and also bytes of 0x80 and above, whether char is signed or not.
    if (next < '!' || next > '~') {
        SymbolProc();
        return;
    }
    TokenKind = KindEscape;
    // Taking the backslash and the next byte together hides an escaped delimiter from SymbolProc:
    // in q(a\)b) the first ")" leaves the depth at 1 and the second one closes the operator.
    ScanPos += 2;
    if (next == '0') {
        while (*ScanPos >= '0' && *ScanPos <= '7')
            ++ScanPos;
    } else if (next == 'x') {
        while (HexDigits(*ScanPos))
            ++ScanPos;
    }
}

void TPerlFountainParser::DoubleQuotationProc() {
    // In code only the opening quote is taken here. The contents follow as separate tokens that
    // ReclassifyToken paints as the string, and SymbolProc ends it when it meets the quote stored
    // in ElementIndex.
    if (ElementIndex == PerlElements::Code && !Resumed) {
        TokenKind = KindDoubleQuoted;
        ++ScanPos;
        ElementIndex = PerlElements::DoubleQuoted;
        AuxState = 1;
    } else if (IsInHereDocTag()) {
        QuotedToProc('"', KindDoubleQuoted);
    } else {
        SymbolProc();
    }
}

void TPerlFountainParser::SingleQuotationProc() {
    if (ElementIndex != PerlElements::Code && !IsInHereDocTag())
        SymbolProc();
    else
        QuotedToProc('\'', KindSingleQuoted);
}

void TPerlFountainParser::BackQuoteProc() {
    if (ElementIndex != PerlElements::Code)
        SymbolProc();
    else
        QuotedToProc('`', KindBackQuoted);
}

void TPerlFountainParser::IntegerProc() {
    if (ScanPos[0] == '0' && ScanPos[1] == 'x') {
        ScanPos += 2;
        HexProc();
    } else {
        TFountainParser::IntegerProc();
    }
}

void TPerlFountainParser::QuoteLikeProc() {
    if (ElementIndex == PerlElements::Code) {
        const char next = ScanPos[1];
        // The delimiter must follow directly: "q (" stays a word, and so does "q_x", since "_" is
        // not punctuation here.
        if (kPunctuation(next)) {
            OpenConstruct(2, KindQuoteLike);
            return;
        }
        if ((next == 'q' || next == 'r' || next == 'w' || next == 'x') && kPunctuation(ScanPos[2])) {
            // "qr" gets the pattern kind, which makes SymbolProc take flag letters after the
            // closing delimiter, as in qr/ab/i; the other forms take none.
            OpenConstruct(3, next == 'r' ? KindPattern : KindQuoteLike);
            return;
        }
    }
    IdentProc();
}

void TPerlFountainParser::MatchProc() {
    if (ElementIndex == PerlElements::Code && kPunctuation(ScanPos[1]))
        OpenConstruct(2, KindPattern);
    else
        IdentProc();
}

void TPerlFountainParser::SubstituteProc() {
    if (ElementIndex == PerlElements::Code && kPunctuation(ScanPos[1]))
        OpenConstruct(2, KindSubstFirst);
    else
        IdentProc();
}

void TPerlFountainParser::TransliterateYProc() {
    if (ElementIndex == PerlElements::Code && kPunctuation(ScanPos[1]))
        OpenConstruct(2, KindTransFirst);
    else
        IdentProc();
}

void TPerlFountainParser::TransliterateProc() {
    if (ElementIndex == PerlElements::Code && ScanPos[1] == 'r' && kPunctuation(ScanPos[2]))
        OpenConstruct(3, KindTransFirst);
    else
        IdentProc();
}

void TPerlFountainParser::SlashProc() {
    const char next = ScanPos[1];
    // The byte after the slash decides: before a blank, a comma or a digit it stays a symbol, as
    // in "$a / $b" or "$n/2", and otherwise it opens a pattern.
    if (ElementIndex == PerlElements::Code && next != ',' && next != ' ' && !Digits(next)) {
        OpenConstruct(1, KindPattern);
    } else if (IsInHereDocTag() && SubState == KindTagOpen) {
        TokenKind = KindTagElement;
        ++ScanPos;
        while ((*ScanPos >= 'A' && *ScanPos <= 'Z') || (*ScanPos >= 'a' && *ScanPos <= 'z'))
            ++ScanPos;
    } else {
        SymbolProc();
    }
}

void TPerlFountainParser::SymbolProc() {
    const int element = ElementIndex;
    if (element == PerlElements::BetweenParts) {
        const char c = *ScanPos;
        if (c == '(' || c == '<' || c == '[' || c == '{') {
            ElementIndex = static_cast<unsigned char>(ClosingDelimiter(c));
            AuxState = 1;
            // SubState already holds the second part's kind. It was set when the first part
            // closed, and ReclassifyToken repeats it for whatever stands between the parts. The
            // new bracket need not match the first pair: s{a}(b) works.
            TokenKind = SubState;
            ++ScanPos;
        } else {
            TFountainParser::SymbolProc();
        }
        return;
    }
    if (!IsPunctuationCode(element)) {
        TFountainParser::SymbolProc();
        return;
    }
    const char delimiter = static_cast<char>(element);
    const char c = *ScanPos;
    TokenKind = KindSymbol;
    // The stored delimiter is the closer, so its counterpart is a nested opener. For q(a(b)c) the
    // depth goes 1, 2, 1, 0, and the operator ends only at the last ")".
    if (IsBracket(delimiter) && c == ClosingDelimiter(delimiter)) {
        ++AuxState;
        ++ScanPos;
        return;
    }
    if (c != delimiter) {
        StepChar();
        return;
    }
    ++ScanPos;
    if (--AuxState != 0)
        return;
    switch (SubState) {
    case KindSubstFirst:
    case KindTransFirst:
        // Brackets need a new opener for the second part, so the scan waits between parts. In
        // s/a/b/ the middle "/" ends one part and starts the other, and ElementIndex stays "/".
        if (IsBracket(delimiter))
            ElementIndex = PerlElements::BetweenParts;
        // The depth has just reached 0 and must be 1 again, or the delimiter that ends the second
        // part would take it to -1 and the operator would stay open.
        AuxState = 1;
        TokenKind = SubState == KindSubstFirst ? KindSubstSecond : KindTransSecond;
        break;
    case KindSubstSecond:
    case KindTransSecond:
        ElementIndex = PerlElements::Code;
        // Set here because ElementIndex is already code when ReclassifyToken runs, so it would not
        // give the closing delimiter and its flags the operator's kind.
        TokenKind = SubState;
        TakeLetters(SubState == KindSubstSecond ? "egimosx" : "cds");
        break;
    default:
        ElementIndex = PerlElements::Code;
        TokenKind = SubState;
        if (SubState == KindPattern)
            TakeLetters("imosx");
        break;
    }
}

std::string TPerlFountainParser::ExtractHereDocTerminator(const char* Text) {
    if (ByteAt(Text) < ' ')
        return {};
    // Quotes around the terminator are dropped, so EOT, "EOT" and 'EOT' all give EOT, the text
    // that the ending line is compared with.
    while (*Text == '"' || *Text == '\'' || *Text == '`')
        ++Text;
    const char* end = Text;
    while (IdentChars(*end))
        ++end;
    return std::string(Text, end);
}

void TPerlFountainParser::LessThanProc() {
    if (ElementIndex == PerlElements::Code && ScanPos[1] == '<' && !IsRowEnd(ScanPos[2]) && ScanPos[2] != '<') {
        // The start runs to a ";" that ends the row.
        const char* end = RowEndFrom(ScanPos + 3);
        // At least one byte must stand between "<<" and ";", so "<<A;" passes with 4 and "<<;"
        // does not. With "<<EOT;" the token takes the rest of the row, and the terminator becomes
        // EOT.
        if (end - ScanPos >= 4 && end[-1] == ';') {
            TokenKind = KindHereText;
            DataString = ExtractHereDocTerminator(ScanPos + 2);
            ScanPos = end;
            ElementIndex = PerlElements::HereDoc;
            AuxState = 0;
            return;
        }
    } else if (ElementIndex == PerlElements::HereDoc && FScheme->HereHtml()) {
        TokenKind = KindTagOpen;
        ++ScanPos;
        AuxState = 1;
        return;
    }
    SymbolProc();
}

void TPerlFountainParser::GreaterThanProc() {
    if (IsInHereDocTag()) {
        TokenKind = KindTagClose;
        ++ScanPos;
        AuxState = 0;
    } else {
        SymbolProc();
    }
}

void TPerlFountainParser::EqualsProc() {
    if (IsInHereDocTag() && SubState == KindTagAttribute) {
        TokenKind = KindTagEquals;
        ++ScanPos;
        return;
    }
    if (!AtLineStart()) {
        SymbolProc();
        return;
    }
    ++ScanPos;
    // If none of the tests below applies, the "=" just passed remains a one-byte symbol.
    TokenKind = KindSymbol;
    if (ElementIndex == PerlElements::Code) {
        for (const std::string_view word : {"head1", "head2", "over", "item", "back", "for", "begin", "end", "pod"})
            if (MatchIdent(word)) {
                ElementIndex = PerlElements::Pod;
                TokenKind = KindComment;
                if (!IsRowEnd(*ScanPos))
                    StepChar();
                return;
            }
    } else if (ElementIndex == PerlElements::Pod && MatchIdent("cut")) {
        // The index goes back to code before the rest of the "=cut" row is taken as a comment, so
        // that what follows is read as code again.
        ElementIndex = PerlElements::Code;
        TFountainParser::CommentProc();
    }
}

void TPerlFountainParser::AmpersandProc() {
    // Used for names and for entities; a ";" directly after the run belongs to the token. In a
    // here-document "&#169;" is one token, while quotes and "_" end the run there.
    const auto takeRun = [this](bool Quotes, bool Underscore) {
        while (Digits(*ScanPos) || (*ScanPos >= 'A' && *ScanPos <= 'Z') || (*ScanPos >= 'a' && *ScanPos <= 'z') ||
               *ScanPos == '#' || (Quotes && *ScanPos == '\'') || (Underscore && *ScanPos == '_'))
            ++ScanPos;
        if (*ScanPos == ';')
            ++ScanPos;
    };
    TokenKind = KindSubCall;
    if (ElementIndex == PerlElements::HereDoc && FScheme->HereHtml()) {
        if (!Resumed && *ScanPos == '&')
            ++ScanPos;
        takeRun(false, false);
        return;
    }
    // False when the rest of a name cut by the wrap is resumed, since its "&" is on the row
    // before; the run then starts at the first byte.
    const bool own = *ScanPos == '&';
    // At the start of a row the "&" before is the last byte of the row before, which a wrap cut.
    const bool afterAmpersand =
        ScanPos > TextStart ? ScanPos[-1] == '&' : PrevRowAttribute == 1 && SubState == KindAmpersandPair;
    // Both halves of a pair must be recognised: in "&&foo" the first "&" sees the one after it and
    // becomes a symbol, and the second sees the one before it and makes "&foo" a plain word rather
    // than a sub call.
    const bool pair = own && (ScanPos[1] == '&' || afterAmpersand);
    if (pair) {
        AmpersandWordProc();
        return;
    }
    if (own)
        ++ScanPos;
    takeRun(true, true);
}

void TPerlFountainParser::TagAttributeValueProc() {
    // Quoted values go through the table to the quote handlers, which inside a tag read up to the
    // closing quote in one token, blanks and ">" included.
    if (*ScanPos == '"' || *ScanPos == '\'') {
        (this->*CharTable[ByteAt(ScanPos)])();
        return;
    }
    TokenKind = KindTagValue;
    // The ">" is left for GreaterThanProc, which has to see it to end the tag.
    while (!IsRowEnd(*ScanPos) && *ScanPos != '\t' && *ScanPos != ' ' && *ScanPos != '>')
        ++ScanPos;
}

void TPerlFountainParser::TagElementResumeProc() {
    IdentProc();
    TokenKind = KindTagElement;
}

void TPerlFountainParser::TagAttributeResumeProc() {
    IdentProc();
    TokenKind = KindTagAttribute;
}

void TPerlFountainParser::WrappedConstantProc() {
    RescanAs(*this, KindConstantRest);
}

// ---- Driving

void TPerlFountainParser::NextTokenProc() {
    if (OpensBracket())
        BracketProc();
    else if (IsInHereDocTag() && SubState == KindTagEquals)
        TagAttributeValueProc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

void TPerlFountainParser::ReclassifyToken() {
    TKindSet constructs;
    ConstructKindSet(constructs);
    // Contents of a string or operator take the kind kept in SubState, so "a" and "1" in q(a 1)
    // are both painted as quote-like. A token that a handler already gave an operator kind keeps
    // it, such as the delimiter that starts a second part.
    if ((ElementIndex == PerlElements::BetweenParts || IsPunctuationCode(ElementIndex)) &&
        !constructs.test(TokenKind) && constructs.test(SubState)) {
        TokenKind = SubState;
    }
    if (IsInHereDocTag()) {
        // SubState is still the kind of the previous token here. For <a href="x"> the kinds run
        // tag open, element, attribute, equals, double-quoted, tag close; a token after the value
        // becomes an attribute again.
        switch (SubState) {
        case KindTagOpen:
            if (TokenKind == KindIdent)
                TokenKind = KindTagElement;
            break;
        case KindSingleQuoted:
        case KindDoubleQuoted:
        case KindTagElement:
        case KindTagValue: TokenKind = KindTagAttribute; break;
        case KindTagAttribute:
            if (TokenKind != KindTagEquals)
                TokenKind = KindTagAttribute;
            break;
        default: break;
        }
    } else if (ElementIndex == PerlElements::HereDoc) {
        // GreaterThanProc has already set AuxState to 0, so the ">" arrives in this branch and
        // must be spared, as must entities. Everything else outside a tag is here-document text.
        if (TokenKind != KindTagClose && TokenKind != KindSubCall)
            TokenKind = KindHereText;
    } else if (ElementIndex == PerlElements::Pod) {
        TokenKind = KindComment;
    }
}

unsigned char TPerlFountainParser::NextToken() {
    // Saved before the scan because the handlers may change both, and UpdateRowAttributeData needs
    // the earlier values when the token turns out to belong to the next row.
    FAuxBefore = AuxState;
    FDataBefore = DataString;
    TFountainParser::NextToken();
    FScannedKind = TokenKind;
    FConstantRest = Resumed && TokenKind == KindConstantRest;
    // At the end of the text SubState and FLastKind keep the kind of the last real token, which
    // the row state is built from.
    if (TokenKind != KindEnd) {
        ReclassifyToken();
        SubState = TokenKind;
        FLastKind = TokenKind;
    }
    return TokenKind;
}

void TPerlFountainParser::NewData(const char* Text, const TRowAttributeData& Data) {
    TFountainParser::NewData(Text, Data);
    // The cached pointers point into the previous text and must not be compared with positions in
    // the new one.
    FRowEndFrom = FRowEnd = nullptr;
    FScannedKind = FLastKind = 0;
    FRowScanned = true;
}

bool TPerlFountainParser::LineMayStartHereDoc(const TRowAttributeStringList& Rows, int Index) {
    std::size_t read = 0;
    // The byte count is tested before a row is read, so the row that crosses the limit is still
    // searched in full.
    for (int k = Index; k >= 0 && read <= kReadAheadReach; --k) {
        const std::string_view row = Rows.Text(k);
        if (row.find("<<") != std::string_view::npos || (!row.empty() && row.back() == '<'))
            return true;
        read += row.size();
        // An attribute of 1 on the row before means that it wraps into this one; any other value
        // makes row k the first of its line, and the walk stops.
        if (k == 0 || Rows.GetRowAttribute(k - 1) != 1)
            break;
    }
    return false;
}

int TPerlFountainParser::RowsReadAhead(const TRowAttributeStringList& Rows, int Index) const {
    const int ahead = TFountainParser::RowsReadAhead(Rows, Index);
    // A result of 0 from the framework is passed on as it is; otherwise its number is only ever
    // raised, to reach the line's end.
    if (ahead == 0 || !LineMayStartHereDoc(Rows, Index))
        return ahead;
    return std::max(ahead, RowsToLineEnd(Rows, Index));
}

void TPerlFountainParser::UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                                 TRowAttributeData& Data) {
    const std::string_view row = Rows.Text(Index);
    // Data holds the state at the start of this row on entry and the next row's state on return.
    // The comparison waits for the last row of the line, when the whole line can be compared with
    // the terminator.
    if (Data.ElementIndex == PerlElements::HereDoc && Data.RowAttribute == 0 &&
        LineReads(Rows, Index, Data.DataString.str(), false)) {
        // The terminator line, whichever rows the wrap made of it: code again from the next row.
        Data.ElementIndex = PerlElements::Code;
        Data.WrappedKind = 0;
        Data.WrappedLength = 0;
        Data.DataString.clear();
        return;
    }
    // NewData sets this flag, so it must be cleared before the base pass; if it is still false
    // afterwards the row was not scanned, and the parser's members describe some earlier text.
    FRowScanned = false;
    TFountainParser::UpdateRowAttributeData(Index, Rows, Data);
    if (!FRowScanned) {
        // A row inside a comment from the row before, or a blank one. The blank row that the store
        // makes after a line that fills its last row exactly still ends that line and its string.
        if (Data.RowAttribute == 0 && Data.ElementIndex == PerlElements::DoubleQuoted) {
            Data.ElementIndex = PerlElements::Code;
            Data.AuxState = 0;
        }
        return;
    }
    // The framework stops before a token that lies wholly in the next row: that row starts in the
    // state before it.
    const bool stoppedBefore = TokenKind != KindEnd && SourcePos() >= static_cast<int>(row.size());
    // Without the saved values such a token would count twice: a "(" lying in the next row that
    // raised the depth from 1 to 2 would raise it again when that row is scanned, and the operator
    // would not close at its ")".
    Data.AuxState = stoppedBefore ? FAuxBefore : AuxState;
    Data.DataString = stoppedBefore ? FDataBefore : DataString;
    if (Data.WrappedKind == KindTagAttribute && Data.WrappedLength == 0 &&
        (FScannedKind == KindDoubleQuoted || FScannedKind == KindSingleQuoted)) {
        // A quoted value painted as an attribute (it follows another value in its tag) that the wrap cut:
        // the next row scans its rest as the quoted value it is, up to its closing quote.
        Data.WrappedKind = FScannedKind;
    }
    // AmpersandProc relies on this mark at the first byte of the next row, so it is kept only when
    // the "&" is this row's very last byte.
    if (Data.SubState == KindAmpersandPair && (row.empty() || row.back() != '&'))
        Data.SubState = FountainKinds::KindSymbol; // blanks or a cut token come between it and the next row

    // The kind is tested too because an operator may use the same delimiter: m"..." also has 34 as
    // its index, but its last kind is a pattern, and it goes on over the line end.
    if (Data.RowAttribute == 0 && FLastKind == KindDoubleQuoted && Data.ElementIndex == PerlElements::DoubleQuoted) {
        // A double-quoted string ends at the end of its line.
        Data.ElementIndex = PerlElements::Code;
        Data.AuxState = 0;
    }
}

TFountainColor* TPerlFountainParser::TokenToFountainColor() {
    TPerlFountain& s = *FScheme;
    // The word tests come before the kinds, and FConstantRest covers a word's rest whose kind
    // ReclassifyToken has replaced.
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord() || FConstantRest)
        return s.Constant();
    TFountainColor* colour = nullptr;
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindHex: return s.Int();
    case KindConstantRest: return s.Constant();
    case KindSingleQuoted: return s.SingleQuotation();
    case KindDoubleQuoted: return s.DoubleQuotation();
    case KindTagOpen:
    case KindTagClose:
    case KindTagEquals: return s.TagColor();
    case KindTagElement: return s.TagElement();
    case KindTagAttribute: return s.TagAttribute();
    case KindTagValue: return s.TagAttributeValue();
    case KindAmpersandPair: return s.Symbol();
    case KindSubCall: return s.Ampersand();
    case KindScalar:
    case KindArray:
    case KindHash: return s.PerlVar();
    case KindBackQuoted: return s.BackQuotation();
    case KindQuoteLike: return s.LiteralQuotation();
    case KindPattern:
    case KindSubstFirst:
    case KindSubstSecond:
    case KindTransFirst:
    case KindTransSecond: return s.Pattern();
    case KindHereText: return s.Here();
    // KindEscape has no case above. Within a string or operator this does not matter, since
    // ReclassifyToken has already given the escape the construct's kind.
    default: return nullptr;
    }
}
