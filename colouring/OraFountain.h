#pragma once
// The colouring of database parameter and network files (".ora"): parameter names as reserved words,
// network keywords as constant words, "#" comments anywhere on a line, numbers, URLs and mail
// addresses. Its colours are never kept in the registry; only the settings export carries them.
#include "colouring/ConstantWordParser.h"
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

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
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Url)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)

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
