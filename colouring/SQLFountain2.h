#pragma once
// The base of the Visual Basic and Java colourings: reserved words and a second word list, block
// comments, line comments, strings, numbers, URLs and mail addresses. Only its descendants are made;
// each supplies its word lists and routes a few characters to its own handlers.
#include "ConstantWordParser.h"
#include "Fountain.h"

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
    TFountainColor* Ank() const { return C(cAnk); }
    void SetAnk(const TFountainColor* Value) { C(cAnk)->Assign(Value); }
    TFountainColor* Comment() const { return C(cComment); }
    void SetComment(const TFountainColor* Value) { C(cComment)->Assign(Value); }
    TFountainColor* DBCS() const { return C(cDBCS); }
    void SetDBCS(const TFountainColor* Value) { C(cDBCS)->Assign(Value); }
    TFountainColor* Int() const { return C(cInt); }
    void SetInt(const TFountainColor* Value) { C(cInt)->Assign(Value); }
    TFountainColor* Str() const { return C(cStr); }
    void SetStr(const TFountainColor* Value) { C(cStr)->Assign(Value); }
    TFountainColor* Symbol() const { return C(cSymbol); }
    void SetSymbol(const TFountainColor* Value) { C(cSymbol)->Assign(Value); }
    TFountainColor* Constant() const { return C(cConstant); }
    void SetConstant(const TFountainColor* Value) { C(cConstant)->Assign(Value); }
    TFountainColor* Url() const { return C(cUrl); }
    void SetUrl(const TFountainColor* Value) { C(cUrl)->Assign(Value); }
    TFountainColor* Mail() const { return C(cMail); }
    void SetMail(const TFountainColor* Value) { C(cMail)->Assign(Value); }
    TFountainColor* TagAttribute() const { return C(cTagAttribute); }
    void SetTagAttribute(const TFountainColor* Value) { C(cTagAttribute)->Assign(Value); }
    TFountainColor* TagAttributeValue() const { return C(cTagAttributeValue); }
    void SetTagAttributeValue(const TFountainColor* Value) { C(cTagAttributeValue)->Assign(Value); }
    TFountainColor* TagColor() const { return C(cTagColor); }
    void SetTagColor(const TFountainColor* Value) { C(cTagColor)->Assign(Value); }
    TFountainColor* TagElement() const { return C(cTagElement); }
    void SetTagElement(const TFountainColor* Value) { C(cTagElement)->Assign(Value); }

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
    enum TColorItem {
        cAnk, cComment, cDBCS, cInt, cStr, cSymbol, cConstant, cUrl, cMail, cTagAttribute, cTagAttributeValue,
        cTagColor, cTagElement, cColorCount
    };
    TFountainColor* C(TColorItem Which) const { return FColors[Which].get(); }
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);

    std::array<std::unique_ptr<TFountainColor>, cColorCount> FColors;
    std::unique_ptr<TStringList> FConstantWordList;
};

class TSQLFountain2Parser : public TConstantWordParser<TSQLFountain2> {
public:
    using TConstantWordParser::TConstantWordParser;
    // A plain symbol here; the Java parser makes "//" a comment.
    virtual void SlashProc() { TFountainParser::SymbolProc(); }
};
