#pragma once
// The JSP colouring: the tag machine of HTMLTagParser with Java words coloured inside "<% ... %>"
// islands, strings in either quote inside tags and islands, character references everywhere, and
// two lists of SQL words coloured wherever they stand but as attribute names.
#include "engine/Fountain.h"
#include "colouring/HTMLTagParser.h"
#include "colouring/SchemeKit.h"

class TJSPFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ampersand READ Ampersand WRITE SetAmpersand)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* Script READ Script WRITE SetScript)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(TFountainColor* Verb READ Verb WRITE SetVerb)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
    Q_PROPERTY(QStringList VerbWordList READ VerbWordListStrings WRITE SetVerbWordListStrings)
    Q_PROPERTY(TFountainColor* Kana READ Kana WRITE SetKana)
    Q_PROPERTY(TFountainColor* PlatformDependent READ PlatformDependent WRITE SetPlatformDependent)
public:
    TJSPFountain(TCreateKey Key, QObject* Owner);
    ~TJSPFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ampersand)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)
    FOUNTAIN_COLOR_PROPERTY(Url)
    FOUNTAIN_COLOR_PROPERTY(Script)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(Verb)
    FOUNTAIN_COLOR_PROPERTY(Kana)
    FOUNTAIN_COLOR_PROPERTY(PlatformDependent)
    // The comment colour; setting it also colours the "<!--" and "<%--" bracket items, which have no
    // colour of their own before.
    TFountainColor* Comment() const { return FComment.get(); }
    void SetComment(const TFountainColor* Value);

    FOUNTAIN_WORD_LIST_PROPERTY(ConstantWordList)
    FOUNTAIN_WORD_LIST_PROPERTY(VerbWordList)

    // Always true: a stored false has no effect.
    bool GetHTMLMenuFlag() const override { return true; }
    TFountainParserClass GetParserClass() const override;
    bool BracketIsComment(int BracketIndex) const override;

protected:
    // The Java words compare with regard to case.
    void Construct() override;
    void InitFileExtList() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    virtual void InitConstantWordList();
    virtual void InitVerbWordList();

private:
    std::unique_ptr<TFountainColor> FAmpersand, FMail, FStr, FTagAttribute, FTagAttributeValue, FTagColor,
        FTagElement, FUrl, FScript, FComment, FSymbol, FConstant, FVerb, FKana, FPlatformDependent;
    std::unique_ptr<TStringList> FConstantWordList, FVerbWordList;
};

class TJSPFountainParser : public THTMLTagParser {
public:
    explicit TJSPFountainParser(TFountain* Fountain);

    // Quotes start strings inside tags and islands.
    void InitMethodTable() override;
    // Java words count only inside islands.
    bool IsReserveWord() override;
    TFountainColor* TokenToFountainColor() override;

    virtual bool IsConstantWord();
    virtual bool IsVerbWord();
    // A reference in every state: "&", then "#", digits and letters, and a ";" right after them.
    void AmpersandProc() override;

private:
    TJSPFountain* const FScheme;
};
