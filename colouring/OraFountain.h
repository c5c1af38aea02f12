#pragma once
// The colouring of database parameter and network files (".ora"): parameter names as reserved words,
// network keywords as constant words, "#" comments anywhere on a line, numbers, URLs and mail
// addresses. Its colours are never kept in the registry; only the settings export carries them.
#include "ConstantWordParser.h"
#include "Fountain.h"

class TOraFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
public:
    TOraFountain(TCreateKey Key, QObject* Owner);
    ~TOraFountain() override;

    // Colour setters copy the given colour. The four tag colours are kept for the settings stream only.
    TFountainColor* Ank() const { return FAnk.get(); }
    void SetAnk(const TFountainColor* Value) { FAnk->Assign(Value); }
    TFountainColor* Comment() const { return FComment.get(); }
    void SetComment(const TFountainColor* Value) { FComment->Assign(Value); }
    TFountainColor* Constant() const { return FConstant.get(); }
    void SetConstant(const TFountainColor* Value) { FConstant->Assign(Value); }
    TFountainColor* DBCS() const { return FDBCS.get(); }
    void SetDBCS(const TFountainColor* Value) { FDBCS->Assign(Value); }
    TFountainColor* Int() const { return FInt.get(); }
    void SetInt(const TFountainColor* Value) { FInt->Assign(Value); }
    TFountainColor* Mail() const { return FMail.get(); }
    void SetMail(const TFountainColor* Value) { FMail->Assign(Value); }
    TFountainColor* Str() const { return FStr.get(); }
    void SetStr(const TFountainColor* Value) { FStr->Assign(Value); }
    TFountainColor* Symbol() const { return FSymbol.get(); }
    void SetSymbol(const TFountainColor* Value) { FSymbol->Assign(Value); }
    TFountainColor* Url() const { return FUrl.get(); }
    void SetUrl(const TFountainColor* Value) { FUrl->Assign(Value); }
    TFountainColor* TagAttribute() const { return FTagAttribute.get(); }
    void SetTagAttribute(const TFountainColor* Value) { FTagAttribute->Assign(Value); }
    TFountainColor* TagAttributeValue() const { return FTagAttributeValue.get(); }
    void SetTagAttributeValue(const TFountainColor* Value) { FTagAttributeValue->Assign(Value); }
    TFountainColor* TagColor() const { return FTagColor.get(); }
    void SetTagColor(const TFountainColor* Value) { FTagColor->Assign(Value); }
    TFountainColor* TagElement() const { return FTagElement.get(); }
    void SetTagElement(const TFountainColor* Value) { FTagElement->Assign(Value); }

    // The network keywords; the setter copies the list and tells every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { AssignWordList(*this, *FConstantWordList, Value); }

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitReserveWordList() override;
    void CreateFountainColors() override;
    // The scheme's own text colours keep their values when a template colour is applied.
    void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) override;
    virtual void InitConstantWordList();

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FComment, FDBCS, FInt, FStr, FSymbol, FConstant, FUrl, FMail,
        FTagAttribute, FTagAttributeValue, FTagColor, FTagElement;
    std::unique_ptr<TStringList> FConstantWordList;
};

class TOraFountainParser : public TConstantWordParser<TOraFountain> {
public:
    explicit TOraFountainParser(TFountain* Fountain);
    // "#" starts a comment.
    void InitExtraMethods() override;
    void HashProc() { CommentProc(); }
};
