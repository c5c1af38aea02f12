#pragma once
// The installer-script colouring: section names and brace comments as brackets over rows, directive
// and parameter names, flag words, the keywords of the code section, ";" comments and "#" directives
// at the start of a line, "//" comments, strings, mail addresses and URLs.
#include "colouring/ConstantWordParser.h"
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace IssKinds {
inline constexpr unsigned char KindPreProcessor = 61; // a line starting with "#"
inline constexpr unsigned char KindUnused = 62;       // resumed as the rest of a constant word
} // namespace IssKinds

class TIssFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* CodeKeyword READ CodeKeyword WRITE SetCodeKeyword)
    Q_PROPERTY(QStringList CodeKeywordList READ CodeKeywordListStrings WRITE SetCodeKeywordListStrings)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Quotation READ Quotation WRITE SetQuotation)
    Q_PROPERTY(TFountainColor* Script READ Script WRITE SetScript)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
public:
    TIssFountain(TCreateKey Key, QObject* Owner);
    ~TIssFountain() override;

    // Colour setters copy the given colour. Str is kept for the settings stream only.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(CodeKeyword)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(Quotation)
    FOUNTAIN_COLOR_PROPERTY(Script)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Url)

    // The flag and value words, and the keywords of the code section; the setters copy the list and
    // tell every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { AssignWordList(*this, *FConstantWordList, Value); }
    TStringList* CodeKeywordList() const { return FCodeKeywordList.get(); }
    void SetCodeKeywordList(const TStringList& Value) { AssignWordList(*this, *FCodeKeywordList, Value); }

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    // The scheme's own text colours keep their values when a template colour is applied.
    void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) override;
    virtual void InitConstantWordList();
    virtual void InitCodeKeywordList();

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);
    QStringList CodeKeywordListStrings() const { return ToStrings(*FCodeKeywordList); }
    void SetCodeKeywordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FCodeKeyword, FComment, FConstant, FDBCS, FInt, FMail, FQuotation, FScript,
        FStr, FSymbol, FUrl;
    std::unique_ptr<TStringList> FConstantWordList, FCodeKeywordList;
};

// Brackets first, then mail addresses before URLs, then the table; a reserved or constant word cut by a
// wrap keeps its kind (8 or 26) on the next row.
class TIssFountainParser : public TConstantWordParser<TIssFountain> {
public:
    using TConstantWordParser::TConstantWordParser;
    void InitExtraMethods() override;
    TFountainColor* TokenToFountainColor() override;

    bool IsCodeKeyword() { return TokenInList(*this, *FScheme->CodeKeywordList()); }
    // ";" at the start of a row begins a comment, elsewhere it is a symbol.
    void IssCommentProc();
    // "#" at the start of a row begins a directive line, elsewhere it is a symbol.
    void IssPreProcessorProc();
    void IssSlashProc() { SlashCommentProc(*this); }
    // A directive line cut by a wrap goes on as one on every row it reaches.
    void PreProcessorRestProc();
};
