/*
 * Colours Object Pascal text with a scheme, which holds three word lists and the colours, and a
 * parser, which cuts a row into tokens and chooses their colours. ElementIndex holds the mode
 * between tokens: "property" and "asm" leave dmCode, a semicolon ends a property declaration, and
 * "end" closes an assembler block. The handlers for words, numbers and symbols consult the mode
 * and mark assembler tokens as KindAsm. TokenToFountainColor looks the token up in the word lists
 * first and falls back on its kind.
 */
#include "colouring/DelphiFountain.h"

#include "colouring/SchemeKit.h"

using namespace FountainKinds;
using namespace DelphiKinds;

// ---- TDelphiFountain

TDelphiFountain::TDelphiFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TDelphiFountain::~TDelphiFountain() = default;

void TDelphiFountain::Construct() {
    // Both extra lists are still null while the base call runs, so an override it reaches must not
    // use them.
    TFountain::Construct();
    // CreateFileExtList serves here simply as the maker of a word list. Each list must exist
    // before its Init method, which dereferences it.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
    FVariableWordList = CreateFileExtList();
    InitVariableWordList();
}

void TDelphiFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".pas", ".dpr", ".inc", ".dfm"});
}

// Both items are comments, which is why BracketIsComment need not look at the index. The "//" form
// is no bracket item and goes through SlashProc.
void TDelphiFountain::InitBracketItems() {
    AddBracketItem(*this, "{", "}", WinColors::clGreen);
    AddBracketItem(*this, "(*", "*)", WinColors::clGreen);
}

void TDelphiFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(),
             {"begin", "case", "const", "constructor", "destructor", "do", "else", "end", "except", "finalization",
              "finally", "for", "function", "if", "implementation", "initialization", "interface", "private",
              "procedure", "property", "protected", "public", "published", "repeat", "then", "try", "type",
              "unit", "until", "uses", "var", "while", "with"});
}

// "asm" is in this list, so the word that opens an assembler block is painted as a constant word,
// while the "end" that closes it is a reserved word.
void TDelphiFountain::InitConstantWordList() {
    AddWords(*FConstantWordList,
             {"absolute", "abstract", "and", "array", "as", "asm", "assembler", "automated", "cdecl", "class",
              "default", "dispid", "dispinterface", "div", "downto", "dynamic", "export", "exports", "external",
              "far", "file", "forward", "goto", "in", "inherited", "inline", "is", "label", "library", "message",
              "mod", "near", "nil", "nodefault", "not", "object", "of", "or", "out", "overload", "override",
              "packed", "pascal", "program", "raise", "readonly", "record", "register", "resident",
              "resourcestring", "result", "safecall", "set", "shl", "shr", "stdcall", "stored", "threadvar", "to",
              "virtual", "writeonly", "xor"});
}

void TDelphiFountain::InitVariableWordList() {
    AddWords(*FVariableWordList,
             {"boolean", "char", "integer", "longword", "string", "widechar", "widestring", "word", "tcanvas",
              "tcolor", "tcomponent", "tcreateparams", "tdatetime", "tform", "thintinfo", "tmessage",
              "tnotifyevent", "tobject", "tpoint", "tshiftstate", "tsize", "tstringlist", "twincontrol"});
}

void TDelphiFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    // These nine are created before any default is set on them; Reserve() already exists after the
    // base call.
    for (auto* color : {&FAnk, &FAsmBlock, &FComment, &FDBCS, &FInt, &FStr, &FSymbol, &FConstant, &FVariable})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    // Strings differ from the default by style alone, as no colour is set for them.
    FStr->SetStyle(TFountainColor::fsBold);
    SetColorDefault(*FConstant, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FVariable, clMaroon, TFountainColor::fsBold);
}

void TDelphiFountain::SetConstantWordList(const TStringList& Value) {
    AssignWordList(*this, *FConstantWordList, Value);
}

void TDelphiFountain::SetVariableWordList(const TStringList& Value) {
    AssignWordList(*this, *FVariableWordList, Value);
}

// Property writes go through the public setter, so they reach the editors just as a direct call
// does. The temporary list dies on return, which is fine only because the setter copies it.
void TDelphiFountain::SetConstantWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}

void TDelphiFountain::SetVariableWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetVariableWordList(words);
}

TFountainParserClass TDelphiFountain::GetParserClass() const {
    return &TFountainParser::Make<TDelphiFountainParser>;
}

bool TDelphiFountain::BracketIsComment(int) const {
    return true;
}

// ---- TDelphiFountainParser

TDelphiFountainParser::TDelphiFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TDelphiFountain>(Fountain, "TDelphiFountainParser needs a TDelphiFountain")) {}

void TDelphiFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    CharTable['#'] = Handler(&TDelphiFountainParser::CharCodeProc);
    CharTable['$'] = Handler(&TDelphiFountainParser::DollarProc);
    CharTable[';'] = Handler(&TDelphiFountainParser::SemicolonProc);
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['/'] = Handler(&TDelphiFountainParser::SlashProc);
    // A cut character code resumes in the digit handlers, not in CharCodeProc, since its prefix
    // was taken before the cut.
    ResumeTable[KindCharCode] = Handler(&TDelphiFountainParser::CharCodeDecProc);
    ResumeTable[KindCharCodeHex] = Handler(&TDelphiFountainParser::CharCodeHexProc);
    // IdentProc gives KindAsm again only while ElementIndex is still dmAsm, so the mode has to
    // outlast the cut.
    ResumeTable[KindAsm] = Handler(&TDelphiFountainParser::IdentProc);
}

bool TDelphiFountainParser::IsReserveWord() {
    // A word inside a block that is spelled like a reserved word keeps the assembler colour. The
    // closing "end" has KindIdent, not KindAsm, and so still counts as reserved.
    return TokenKind != KindAsm && TFountainParser::IsReserveWord();
}

bool TDelphiFountainParser::IsConstantWord() {
    return TokenInList(*this, *FScheme->ConstantWordList());
}

bool TDelphiFountainParser::IsVariableWord() {
    return TokenInList(*this, *FScheme->VariableWordList());
}

// "#13" loses its "#" and is read as decimal; "#$0D" loses both signs and is read as hexadecimal.
// The two kinds stay apart so that each resumes with its own digits.
void TDelphiFountainParser::CharCodeProc() {
    if (*ScanPos == '#')
        ++ScanPos;
    if (*ScanPos == '$') {
        ++ScanPos;
        CharCodeHexProc();
    } else {
        CharCodeDecProc();
    }
}

void TDelphiFountainParser::CharCodeHexProc() {
    HexRunProc(*this, KindCharCodeHex);
}

void TDelphiFountainParser::CharCodeDecProc() {
    DecimalRunProc(*this, KindCharCode);
}

void TDelphiFountainParser::DollarProc() {
    if (*ScanPos == '$')
        ++ScanPos;
    HexProc();
}

void TDelphiFountainParser::SemicolonProc() {
    // Only a property declaration ends here. In an assembler block the semicolon leaves the mode
    // alone, and SymbolProc marks it as KindAsm.
    if (ElementIndex == TDelphiFountain::dmProperty)
        ElementIndex = TDelphiFountain::dmCode;
    SymbolProc();
}

void TDelphiFountainParser::SlashProc() {
    SlashCommentProc(*this);
}

void TDelphiFountainParser::SymbolProc() {
    // The base call comes first because it sets the kind that the assembler kind then replaces.
    TFountainParser::SymbolProc();
    if (ElementIndex == TDelphiFountain::dmAsm)
        TokenKind = KindAsm;
}

// Plain numbers follow the same pattern as SymbolProc; DollarProc and CharCodeProc make no such
// change of kind.
void TDelphiFountainParser::IntegerProc() {
    TFountainParser::IntegerProc();
    if (ElementIndex == TDelphiFountain::dmAsm)
        TokenKind = KindAsm;
}

void TDelphiFountainParser::IdentProc() {
    // The branches that match a mode word skip the base IdentProc, so the kind must be set
    // beforehand. In "asm mov eax, 1 end;" the word "asm" stays KindIdent and sets dmAsm, the
    // tokens from "mov" to "1" become KindAsm, "end" is KindIdent again and restores dmCode, and
    // the semicolon is an ordinary symbol.
    TokenKind = KindIdent;
    switch (ElementIndex) {
    case TDelphiFountain::dmCode:
        // The first-letter test, in either case, spares other words the full comparison.
        if ((*ScanPos == 'a' || *ScanPos == 'A') && MatchIdent("asm"))
            ElementIndex = TDelphiFountain::dmAsm;
        else if ((*ScanPos == 'p' || *ScanPos == 'P') && MatchIdent("property"))
            ElementIndex = TDelphiFountain::dmProperty;
        else
            TFountainParser::IdentProc();
        break;
    case TDelphiFountain::dmProperty:
        // These words end a declaration that no semicolon has closed; other words are read as
        // usual.
        if (!PropertyWordProc(*this, {"end", "function", "private", "procedure", "protected", "public", "published"}))
            TFountainParser::IdentProc();
        break;
    case TDelphiFountain::dmAsm:
        if (MatchIdent("end")) {
            ElementIndex = TDelphiFountain::dmCode;
        } else {
            TFountainParser::IdentProc();
            // Must follow the base call, which would otherwise overwrite the kind.
            TokenKind = KindAsm;
        }
        break;
    default:
        TFountainParser::IdentProc();
    }
}

TFountainColor* TDelphiFountainParser::TokenToFountainColor() {
    // The order decides for a word that stands in several lists: constant wins over variable, and
    // variable over reserved. The default lists share no word, but the extra lists can be replaced
    // through their setters.
    if (IsConstantWord())
        return FScheme->Constant();
    if (IsVariableWord())
        return FScheme->Variable();
    if (IsReserveWord())
        return FScheme->Reserve();
    TDelphiFountain& s = *FScheme;
    TFountainColor* colour = nullptr;
    // The null entries are the URL and mail colours, which this scheme lacks.
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), nullptr, nullptr},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindHex: return s.Int();
    case KindSingleQuoted:
    case KindCharCode:
    case KindCharCodeHex: return s.Str();
    // Reached by assembler tokens that neither extra list has claimed.
    case KindAsm: return s.AsmBlock();
    default: return nullptr;
    }
}
