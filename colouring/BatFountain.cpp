/*
 * Colours batch files: one class holds the colours and word lists, the other cuts rows into tokens
 * and picks a colour for each. The parser sends the first byte of a token through CharTable to a
 * handler, which moves ScanPos past the token and sets TokenKind. A token cut by a wrap goes on
 * through ResumeTable, looked up by its kind. TokenToFountainColor then tests the token's text
 * against the word lists before it looks at the kind. The parser reads lists and colours through
 * FScheme, so the scheme must be constructed first.
 */
#include "colouring/BatFountain.h"

using namespace FountainKinds;
using namespace BatKinds;

// ---- TBatFountain

TBatFountain::TBatFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TBatFountain::~TBatFountain() = default;

void TBatFountain::Construct() {
    TFountain::Construct();
    // The list must exist before InitConstantWordList, which dereferences it. It comes from the
    // factory for extension lists, so it gets the same list settings.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
}

void TBatFountain::InitFileExtList() {
    FileExtList()->Add(".bat");
}

void TBatFountain::CreateFountainColors() {
    // Reserve is not among the colours made in the loop below, so the base call has to come before
    // its default is set.
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    for (auto* color : {&FAnk, &FAsmBlock, &FComment, &FDBCS, &FInt, &FStr, &FSymbol, &FParc, &FStep, &FConstant})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FStr, clBlack, TFountainColor::fsBold);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FParc, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FStep, clMaroon, TFountainColor::fsBold);
    // Must follow the line that gives Parc its purple bold, or Constant would start with the plain
    // colour.
    FConstant->Assign(FParc.get());
}

void TBatFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(),
             {"ASSOC",    "AT",      "ATTRIB",   "BREAK",   "CACLS",  "CALL",    "CD",      "CHCP",     "CHDIR",
              "CHKDSK",   "CHKNTFS", "CLS",      "CMD",     "COLOR",  "COMP",    "COMPACT", "CONVERT",  "COPY",
              "DATE",     "DEL",     "DIR",      "DISKCOMP", "DISKCOPY", "DOSKEY", "ECHO",   "ENDLOCAL", "ERASE",
              "EXIT",     "FC",      "FIND",     "FINDSTR", "FOR",    "FORMAT",  "FTYPE",   "GOTO",     "GRAFTABL",
              "HELP",     "IF",      "LABEL",    "MD",      "MKDIR",  "MODE",    "MORE",    "MOVE",     "PATH",
              "PAUSE",    "POPD",    "PRINT",    "PROMPT",  "PUSHD",  "RD",      "RECOVER", "REM",      "REN",
              "RENAME",   "REPLACE", "RMDIR",    "SET",     "SETLOCAL", "SHIFT", "SORT",    "START",    "SUBST",
              "TIME",     "TITLE",   "TREE",     "TYPE",    "VER",    "VERIFY",  "VOL",     "XCOPY"});
}

void TBatFountain::InitConstantWordList() {
    AddWords(*FConstantWordList,
             {"%0", "%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8", "%9", "%*", "%ERRORLEVEL%"});
}

void TBatFountain::SetConstantWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}

TFountainParserClass TBatFountain::GetParserClass() const {
    return &TFountainParser::Make<TBatFountainParser>;
}

// ---- TBatFountainParser

TBatFountainParser::TBatFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TBatFountain>(Fountain, "TBatFountainParser needs a TBatFountain")) {}

// The base fills the tables first; the entries below then replace its choices. Reversed, the base
// could overwrite them.
void TBatFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    CharTable[':'] = Handler(&TBatFountainParser::LabelProc);
    CharTable['#'] = Handler(&TBatFountainParser::SharpNumberProc);
    CharTable['$'] = Handler(&TBatFountainParser::DollarHexProc);
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    // The table is indexed by the raw byte, so both cases of the letter need an entry.
    CharTable['R'] = CharTable['r'] = Handler(&TBatFountainParser::RemProc);
    CharTable['%'] = Handler(&TBatFountainParser::PercentVarProc);
    ResumeTable[KindConstantRest] = Handler(&TBatFountainParser::WrappedConstantProc);
    ResumeTable[KindSharpDecimal] = Handler(&TBatFountainParser::BatDecimalProc);
    ResumeTable[KindSharpHex] = Handler(&TBatFountainParser::BatHexProc);
    ResumeTable[KindAsmBlock] = &TFountainParser::IdentProc;
    ResumeTable[KindLabel] = Handler(&TBatFountainParser::LabelRestProc);
}

// At the start of a line ":start" is a label up to the row's end. In "goto :eof" the colon and the
// name after it form one word.
void TBatFountainParser::LabelProc() {
    if (AtLineStart()) {
        LabelRestProc();
        return;
    }
    // Elsewhere the colon begins a word.
    ++ScanPos;
    IdentProc();
}

void TBatFountainParser::LabelRestProc() {
    // The kind is set here and not in LabelProc, because a wrapped row enters this method directly
    // through ResumeTable.
    TokenKind = KindLabel;
    while (!IsRowEnd(*ScanPos))
        ++ScanPos;
}

void TBatFountainParser::RemProc() {
    // The comparisons stop at the first byte that differs, so none reads past the row's zero. A row
    // that goes on with a wrapped line has no line start to stand near.
    const char* p = ScanPos;
    // The word must start within the first four bytes of the row, so "@rem note" (offset 1) is a
    // comment, while in "echo rem x" (offset 5) it is a word. The fourth byte must be a blank, tab
    // or carriage return, which keeps "remove" a word.
    const bool rem = p - TextStart < 4 && RowBeginsLine() && (p[1] == 'E' || p[1] == 'e') &&
                     (p[2] == 'M' || p[2] == 'm') && (p[3] == '\t' || p[3] == '\r' || p[3] == ' ');
    if (rem)
        CommentProc();
    else
        IdentProc();
}

void TBatFountainParser::PercentVarProc() {
    TokenKind = KindPercentVar;
    ++ScanPos;
    // A doubled percent is a token of two bytes: "%%i" gives "%%", and "i" is scanned next.
    if (*ScanPos == '%') {
        ++ScanPos;
        return;
    }
    // A closing percent belongs to the token, a blank does not: "%PATH%;" gives "%PATH%", and "%1
    // x" gives "%1".
    while (!IsRowEnd(*ScanPos) && *ScanPos != ' ' && *ScanPos != '%')
        StepChar();
    if (*ScanPos == '%')
        ++ScanPos;
}

// Steps over the prefix and leaves the digits to a run method: "#$1F" goes to hexadecimal, "#12"
// to decimal. The run methods expect no prefix, as they also resume a number cut by a wrap.
void TBatFountainParser::SharpNumberProc() {
    ++ScanPos;
    if (*ScanPos == '$') {
        ++ScanPos;
        BatHexProc();
    } else {
        BatDecimalProc();
    }
}

void TBatFountainParser::BatHexProc() {
    HexRunProc(*this, KindSharpHex);
}

void TBatFountainParser::BatDecimalProc() {
    DecimalRunProc(*this, KindSharpDecimal);
}

void TBatFountainParser::DollarHexProc() {
    ++ScanPos;
    HexProc();
}

bool TBatFountainParser::IsConstantWord() {
    return TokenInList(*this, *FScheme->ConstantWordList());
}

void TBatFountainParser::WrappedConstantProc() {
    RescanAs(*this, KindConstantRest);
}

TFountainColor* TBatFountainParser::TokenToFountainColor() {
    TBatFountain& s = *FScheme;
    // The text is tested before the kind, so a listed word gets its list's colour whatever handler
    // made the token.
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord())
        return s.Parc();
    TFountainColor* colour = nullptr;
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindHex: return s.Int();
    case KindSingleQuoted:
    case KindDoubleQuoted: return s.Str();
    case KindConstantRest: return s.Constant();
    case KindAsmBlock: return s.AsmBlock();
    case KindLabel: return s.Step();
    case KindPercentVar: return s.Parc();
    default: return nullptr;
    }
}
