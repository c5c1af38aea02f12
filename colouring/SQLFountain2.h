#pragma once
// The base of the Visual Basic and Java colourings: reserved words and a second word list, block
// comments, line comments, strings, numbers, URLs and mail addresses. Only its descendants are made;
// each supplies its word lists and routes a few characters to its own handlers.
#include "colouring/ConstantWordParser.h"
#include "engine/Fountain.h"

class TSQLFountain2 : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
public:
    TSQLFountain2(TCreateKey Key, QObject* Owner);
    ~TSQLFountain2() override;

    // Colour setters copy the given colour. The four tag colours are kept for the settings stream only.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(Url)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)

    // The second keyword list; the setter copies the list and tells every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { AssignWordList(*this, *FConstantWordList, Value); }

    // Every bracket item is a comment.
    bool BracketIsComment(int BracketIndex) const override;

protected:
    void Construct() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    // The scheme's own text colours keep their values when a template colour is applied.
    void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) override;
    virtual void InitConstantWordList() {}

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FComment, FDBCS, FInt, FStr, FSymbol, FConstant, FUrl, FMail,
        FTagAttribute, FTagAttributeValue, FTagColor, FTagElement;
    std::unique_ptr<TStringList> FConstantWordList;
};

class TSQLFountain2Parser : public TConstantWordParser<TSQLFountain2> {
public:
    using TConstantWordParser::TConstantWordParser;
    // A plain symbol here; the Java parser makes "//" a comment.
    virtual void SlashProc() { TFountainParser::SymbolProc(); }
};
