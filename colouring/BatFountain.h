#pragma once
// The batch-file colouring: commands as reserved words, REM comments at the start of a line, label
// lines, percent variables and parameters, strings and numbers. URLs and mail addresses are not looked
// for.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace BatKinds {
inline constexpr unsigned char KindConstantRest = 26; // the rest of a parameter word cut by a wrap
inline constexpr unsigned char KindSharpDecimal = 60; // "#" and decimal digits
inline constexpr unsigned char KindSharpHex = 61;     // "#$" and hexadecimal digits
inline constexpr unsigned char KindAsmBlock = 62;
inline constexpr unsigned char KindLabel = 63;        // a line starting with ":"
inline constexpr unsigned char KindPercentVar = 64;   // "%NAME%", "%1"
} // namespace BatKinds

class TBatFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* AsmBlock READ AsmBlock WRITE SetAsmBlock)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Parc READ Parc WRITE SetParc)
    Q_PROPERTY(TFountainColor* Step READ Step WRITE SetStep)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
public:
    TBatFountain(TCreateKey Key, QObject* Owner);
    ~TBatFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(AsmBlock)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Parc)
    FOUNTAIN_COLOR_PROPERTY(Step)
    FOUNTAIN_COLOR_PROPERTY(Constant)

    // The percent parameters; the setter copies the list and tells every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { AssignWordList(*this, *FConstantWordList, Value); }

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void CreateFountainColors() override;
    void InitReserveWordList() override;
    virtual void InitConstantWordList();

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FAsmBlock, FComment, FDBCS, FInt, FStr, FSymbol, FParc, FStep, FConstant;
    std::unique_ptr<TStringList> FConstantWordList;
};

class TBatFountainParser : public TFountainParser {
public:
    explicit TBatFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    TFountainColor* TokenToFountainColor() override;

    virtual void SharpNumberProc();
    virtual void BatHexProc();
    virtual void BatDecimalProc();
    virtual void DollarHexProc();
    virtual void RemProc();
    virtual void LabelProc();
    virtual bool IsConstantWord();
    virtual void WrappedConstantProc();
    virtual void PercentVarProc();
    // A label line cut by a wrap goes on as a label line on every row it reaches.
    void LabelRestProc();

private:
    TBatFountain* const FScheme;
};
