#pragma once
// The Object Pascal colouring: reserved words, directives and operators, common type names, three
// comment forms, strings, character codes after "#", hexadecimal numbers after "$", the access words
// of property declarations and the body of assembler blocks.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace DelphiKinds {
inline constexpr unsigned char KindCharCode = 60;    // "#" and decimal digits
inline constexpr unsigned char KindCharCodeHex = 61; // "#$" and hexadecimal digits
inline constexpr unsigned char KindAsm = 62;         // a word, number or symbol in an assembler block
} // namespace DelphiKinds

class TDelphiFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* AsmBlock READ AsmBlock WRITE SetAsmBlock)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
    Q_PROPERTY(TFountainColor* Variable READ Variable WRITE SetVariable)
    Q_PROPERTY(QStringList VariableWordList READ VariableWordListStrings WRITE SetVariableWordListStrings)
public:
    // The scheme's modes, kept in the element index.
    enum TMode { dmCode = 0, dmProperty = 1, dmAsm = 2 };

    TDelphiFountain(TCreateKey Key, QObject* Owner);
    ~TDelphiFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(AsmBlock)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(Variable)

    // Directives and operators, and type names; the setters copy the list and tell every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value);
    TStringList* VariableWordList() const { return FVariableWordList.get(); }
    void SetVariableWordList(const TStringList& Value);

    TFountainParserClass GetParserClass() const override;
    // Pascal code is not indented by the editor's guess.
    bool SmartIndentEnabled() const override { return false; }
    // Every bracket item is a comment.
    bool BracketIsComment(int BracketIndex) const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    void CreateFountainColors() override;
    virtual void InitConstantWordList();
    void InitVariableWordList();

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);
    QStringList VariableWordListStrings() const { return ToStrings(*FVariableWordList); }
    void SetVariableWordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FAsmBlock, FComment, FDBCS, FInt, FStr, FSymbol, FConstant, FVariable;
    std::unique_ptr<TStringList> FConstantWordList;
    std::unique_ptr<TStringList> FVariableWordList;
};

class TDelphiFountainParser : public TFountainParser {
public:
    explicit TDelphiFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Never inside an assembler block.
    bool IsReserveWord() override;
    // The framework's number and symbol, of kind 62 inside an assembler block.
    void IntegerProc() override;
    void SymbolProc() override;
    // Words that switch the mode: "asm", "property", the words that end a declaration, "end".
    void IdentProc() override;
    TFountainColor* TokenToFountainColor() override;

    virtual void CharCodeProc();
    virtual void CharCodeHexProc();
    virtual void CharCodeDecProc();
    virtual void DollarProc();
    virtual void SemicolonProc();
    virtual void SlashProc();
    virtual bool IsConstantWord();
    virtual bool IsVariableWord();

private:
    TDelphiFountain* const FScheme;
};
