/*
 * Gives descendant colourings a common start: default colours, one block-comment bracket and a
 * second word list. Construct creates that list before its virtual filler runs, and a list
 * arriving as strings goes through SetConstantWordList like any other.
 */
#include "colouring/SQLFountain2.h"

TSQLFountain2::TSQLFountain2(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TSQLFountain2::~TSQLFountain2() = default;

void TSQLFountain2::Construct() {
    TFountain::Construct();
    FConstantWordList = CreateFileExtList();
    // Called here and not in the constructor, where a virtual call would not reach a descendant's
    // override.
    InitConstantWordList();
}

void TSQLFountain2::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    // Fills every slot before the SetColorDefault calls below dereference some of them; FAnk,
    // FDBCS, FInt, FStr and FTagAttributeValue get no further default.
    for (auto* color : {&FAnk, &FComment, &FDBCS, &FInt, &FStr, &FSymbol, &FConstant, &FUrl, &FMail,
                        &FTagAttribute, &FTagAttributeValue, &FTagColor, &FTagElement})
        *color = CreateFountainColor();
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FConstant, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FTagAttribute, clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*FTagColor, clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*FTagElement, clFuchsia, TFountainColor::fsBold);
}

void TSQLFountain2::InitBracketItems() {
    AddBracketItem(*this, "/*", "*/");
}

bool TSQLFountain2::BracketIsComment(int) const {
    return true;
}

void TSQLFountain2::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    if (!KeepsOwnColour(PropInfo.name()))
        TFountain::ApplyColorProp(Instance, PropInfo, Kind);
}

void TSQLFountain2::SetConstantWordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}
