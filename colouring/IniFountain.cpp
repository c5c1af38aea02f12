/*
 * Sets up the colours, words and outline pattern for INI text and splits its rows into section
 * headers, equals signs and comments. The scheme owns the colours and the word list, and the
 * parser keeps a pointer to it. Scanning methods leave their result in TokenKind and ScanPos, from
 * which TokenToFountainColor picks a colour. Stored settings are read through a wrapper that puts
 * six of the colours back afterwards.
 */
#include "colouring/IniFountain.h"

using namespace FountainKinds;
using namespace IniKinds;

// ---- TIniFountain

TIniFountain::TIniFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TIniFountain::~TIniFountain() = default;

void TIniFountain::Construct() {
    TFountain::Construct();
    // The list must exist before InitConstantWordList adds to it. That call is virtual, and from
    // the constructor it would not reach a derived class's override.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
    SchemeMark = 1;
}

void TIniFountain::InitFileExtList() {
    FileExtList()->Add(".ini");
}

void TIniFountain::InitOutLineWordList() {
    // Needs a "[" in the first column and at least one character before the "]": "[main]" matches,
    // "[]" and " [main]" do not.
    OutLineWordList()->Add("^(\\[.+\\])");
}

void TIniFountain::InitConstantWordList() {
    FConstantWordList->Add("=");
}

void TIniFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    for (auto* color : {&FAnk, &FComment, &FDBCS, &FInt, &FStr, &FSymbol, &FConstant, &FUrl, &FMail, &FSubject,
                        &FTagAttribute, &FTagAttributeValue, &FTagColor, &FTagElement})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FConstant, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FSubject, clBlue, TFountainColor::fsBold);
    SetColorDefault(*FTagAttribute, clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*FTagColor, clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*FTagElement, clFuchsia, TFountainColor::fsBold);
}

void TIniFountain::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    if (!KeepsOwnColour(PropInfo.name(), {"Subject"}))
        TFountain::ApplyColorProp(Instance, PropInfo, Kind);
}

void TIniFountain::SetConstantWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}

bool TIniFountain::KeepingFixedColours(const std::function<bool()>& Read) {
    // The stream reader fills a colour property's own object, never calling its setter.
    TFountainColor* const fixed[] = {FAnk.get(), FDBCS.get(), FInt.get(), FSymbol.get(), FUrl.get(), FMail.get()};
    // Values are copied, not pointers, because Read overwrites the very objects that fixed points
    // to.
    std::vector<std::unique_ptr<TFountainColor>> kept;
    for (const TFountainColor* color : fixed) {
        kept.push_back(std::make_unique<TFountainColor>());
        kept.back()->Assign(color);
    }
    const bool read = Read();
    // Runs whatever Read returned, so a read that fails midway leaves these colours unchanged too;
    // kept[i] belongs to fixed[i].
    for (std::size_t i = 0; i < kept.size(); ++i)
        fixed[i]->Assign(kept[i].get());
    return read;
}

bool TIniFountain::ReadIni(const QString& FileName, const QString& Section, const QString& Name) {
    return KeepingFixedColours([&] { return TFountain::ReadIni(FileName, Section, Name); });
}

bool TIniFountain::ReadReg(const QString& Root, const QString& Key, const QString& Name) {
    return KeepingFixedColours([&] { return TFountain::ReadReg(Root, Key, Name); });
}

TFountainParserClass TIniFountain::GetParserClass() const {
    return &TFountainParser::Make<TIniFountainParser>;
}

// ---- TIniFountainParser

TIniFountainParser::TIniFountainParser(TFountain* Fountain)
    : TFountainParser(Fountain),
      FScheme(SchemeOfClass<TIniFountain>(Fountain, "TIniFountainParser needs a TIniFountain")) {}

void TIniFountainParser::InitMethodTable() {
    TFountainParser::InitMethodTable();
    CharTable['['] = Handler(&TIniFountainParser::SectionProc);
    CharTable['='] = Handler(&TIniFountainParser::IniEqualsProc);
    CharTable[';'] = Handler(&TIniFountainParser::IniCommentProc);
    ResumeTable[KindEquals] = Handler(&TIniFountainParser::WrappedConstantProc);
    ResumeTable[KindSection] = Handler(&TIniFountainParser::SectionProc);
}

// There is no test for the line start, so in "a=[x]y" the token "[x]" is a section as well.
// Without a "]" the token runs to the row end.
void TIniFountainParser::SectionProc() {
    TokenKind = KindSection;
    // A header that a wrap cut goes on to its "]" on this row.
    if (!Resumed)
        ++ScanPos;
    // A trail byte may be "]": step by characters.
    while (!IsRowEnd(*ScanPos) && *ScanPos != ']')
        StepChar();
    if (*ScanPos == ']')
        ++ScanPos;
}

void TIniFountainParser::IniEqualsProc() {
    TokenKind = KindEquals;
    ++ScanPos;
}

void TIniFountainParser::IniCommentProc() {
    CommentProc();
}

bool TIniFountainParser::IsConstantWord() {
    return TokenInList(*this, *FScheme->ConstantWordList());
}

void TIniFountainParser::WrappedConstantProc() {
    // The letters left after a wrap need not match a listed word, so this kind is what brings them
    // the Constant colour.
    RescanAs(*this, KindEquals);
}

TFountainColor* TIniFountainParser::TokenToFountainColor() {
    TIniFountain& s = *FScheme;
    // Words are tested before the kind, so a listed word wins over whatever kind it was scanned
    // as, and a word in both lists takes Reserve.
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord())
        return s.Constant();
    switch (TokenKind) {
    case KindBracket: return BracketColor(*this);
    case KindComment: return s.Comment();
    case KindReserve: return s.Reserve();
    // Keeps "=" in the Constant colour even when the word list no longer holds it.
    case KindEquals: return s.Constant();
    case KindSection: return s.Subject();
    default: return nullptr;
    }
}
