/*
 * Sets up a colouring scheme and the scanner that serves it. Construct builds the base scheme
 * first and then adds a second word list for constants, filled, like the reserved words, from the
 * tables in OraWordLists. Colours are created first and given their defaults afterwards.
 * GetParserClass hands out a factory for the parser, which relies on TConstantWordParser and sends
 * "#" to its comment handler.
 */
#include "colouring/OraFountain.h"

#include "colouring/OraWordLists.h"

// ---- TOraFountain

TOraFountain::TOraFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TOraFountain::~TOraFountain() = default;

void TOraFountain::Construct() {
    TFountain::Construct();
    // The list must exist before InitConstantWordList, which dereferences it. Until this line the
    // pointer is null, so nothing that runs inside the base Construct may use it.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
}

void TOraFountain::InitFileExtList() {
    FileExtList()->Add(".ora");
}

void TOraFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), OraWordLists::kReserveWords);
}

void TOraFountain::InitConstantWordList() {
    AddWords(*FConstantWordList, OraWordLists::kConstantWords);
}

void TOraFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    // Each pointer must be filled here before SetColorDefault dereferences it below. Ank, DBCS and
    // TagAttributeValue get no default afterwards and stay as CreateFountainColor makes them.
    for (auto* color : {&FAnk, &FComment, &FDBCS, &FInt, &FStr, &FSymbol, &FConstant, &FUrl, &FMail,
                        &FTagAttribute, &FTagAttributeValue, &FTagColor, &FTagElement})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FInt, clFuchsia);
    SetColorDefault(*FStr, clLime);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FConstant, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FTagAttribute, clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*FTagColor, clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*FTagElement, clFuchsia, TFountainColor::fsBold);
}

void TOraFountain::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    if (!KeepsOwnColour(PropInfo.name()))
        TFountain::ApplyColorProp(Instance, PropInfo, Kind);
}

void TOraFountain::SetConstantWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}

TFountainParserClass TOraFountain::GetParserClass() const {
    return &TFountainParser::Make<TOraFountainParser>;
}

// ---- TOraFountainParser

TOraFountainParser::TOraFountainParser(TFountain* Fountain) : TConstantWordParser(Fountain) {
    // The scheme has no bracket items: a bracket never starts a token here.
    FBracketsFirst = false;
}

void TOraFountainParser::InitExtraMethods() {
    CharTable['#'] = Handler(&TOraFountainParser::HashProc);
}
