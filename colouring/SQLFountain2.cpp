#include "SQLFountain2.h"

TSQLFountain2::TSQLFountain2(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TSQLFountain2::~TSQLFountain2() = default;

void TSQLFountain2::Construct() {
    TFountain::Construct();
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
}

void TSQLFountain2::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    for (auto& color : FColors)
        color = CreateFountainColor();
    SetColorDefault(*C(cComment), clGreen);
    SetColorDefault(*C(cSymbol), clBlue);
    SetColorDefault(*C(cConstant), clPurple, TFountainColor::fsBold);
    SetColorDefault(*C(cUrl), clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*C(cMail), clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*C(cTagAttribute), clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*C(cTagColor), clFuchsia, TFountainColor::fsBold);
    SetColorDefault(*C(cTagElement), clFuchsia, TFountainColor::fsBold);
}

void TSQLFountain2::InitBracketItems() {
    TFountainBracketItem* item = Brackets()->Add();
    item->SetLeftBracket("/*");
    item->SetRightBracket("*/");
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
