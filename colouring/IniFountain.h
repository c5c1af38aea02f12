#pragma once
// The colouring of INI files: section headers, the equals sign between key and value, and ";"
// comments. The colours of the text kinds it does not paint are fixed: their setters ignore the value,
// and so does a stored stream. Its colours are never kept in the registry; only the settings export
// carries them.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

#include <functional>

namespace IniKinds {
inline constexpr unsigned char KindEquals = 26;  // "=" (and the rest of a constant word cut by a wrap)
inline constexpr unsigned char KindSection = 61; // "[" to the next "]" or the row end
} // namespace IniKinds

class TIniFountain : public TFountain {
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
    Q_PROPERTY(TFountainColor* Subject READ Subject WRITE SetSubject)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
public:
    TIniFountain(TCreateKey Key, QObject* Owner);
    ~TIniFountain() override;

    // These setters ignore the value; the colours themselves can still be changed.
    TFountainColor* Ank() const { return FAnk.get(); }
    void SetAnk(const TFountainColor*) {}
    TFountainColor* DBCS() const { return FDBCS.get(); }
    void SetDBCS(const TFountainColor*) {}
    TFountainColor* Int() const { return FInt.get(); }
    void SetInt(const TFountainColor*) {}
    TFountainColor* Symbol() const { return FSymbol.get(); }
    void SetSymbol(const TFountainColor*) {}
    TFountainColor* Url() const { return FUrl.get(); }
    void SetUrl(const TFountainColor*) {}
    TFountainColor* Mail() const { return FMail.get(); }
    void SetMail(const TFountainColor*) {}
    // These copy the given colour. Str and the tag colours are kept for the settings stream only.
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(Subject)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)

    // Words painted in the Constant colour ("="); the setter copies the list and tells every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { AssignWordList(*this, *FConstantWordList, Value); }

    // A stored stream leaves the colours whose setters ignore values as they were.
    bool ReadIni(const QString& FileName, const QString& Section, const QString& Name) override;
    bool ReadReg(const QString& Root, const QString& Key, const QString& Name) override;

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void CreateFountainColors() override;
    // The scheme's own text colours and Subject keep their values when a template colour is applied.
    void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) override;
    virtual void InitConstantWordList();

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);
    // Runs Read and puts the fixed colours back as they were before it.
    bool KeepingFixedColours(const std::function<bool()>& Read);

    std::unique_ptr<TFountainColor> FAnk, FComment, FDBCS, FInt, FStr, FSymbol, FConstant, FUrl, FMail, FSubject,
        FTagAttribute, FTagAttributeValue, FTagColor, FTagElement;
    std::unique_ptr<TStringList> FConstantWordList;
};

class TIniFountainParser : public TFountainParser {
public:
    explicit TIniFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    TFountainColor* TokenToFountainColor() override;

    virtual bool IsConstantWord();
    virtual void WrappedConstantProc();
    virtual void IniCommentProc();
    void SectionProc();
    void IniEqualsProc();

private:
    TIniFountain* const FScheme;
};
