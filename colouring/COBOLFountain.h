#pragma once
// The COBOL colouring in the fixed reference format: the sequence number area of columns 1 to 6,
// comment lines with "*" in column 7 and inline "*>" comments, reserved words, procedure verbs,
// hyphenated names, numbers and quoted literals. Columns are byte offsets in the display row.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace COBOLKinds {
inline constexpr unsigned char KindSequence = 60; // the sequence number area
inline constexpr unsigned char KindVerbRest = 61; // the rest of a verb cut by a wrap
} // namespace COBOLKinds

class TCOBOLFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Sequence READ Sequence WRITE SetSequence)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Verb READ Verb WRITE SetVerb)
    Q_PROPERTY(QStringList VerbList READ VerbListStrings WRITE SetVerbListStrings)
public:
    TCOBOLFountain(TCreateKey Key, QObject* Owner);
    ~TCOBOLFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Sequence)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Verb)

    // Procedure verbs. The setter copies the list and tells nobody: editors see it at their next scan.
    TStringList* VerbList() const { return FVerbList.get(); }
    void SetVerbList(const TStringList& Value) { FVerbList->Assign(Value); }

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitReserveWordList() override;
    void CreateFountainColors() override;
    virtual void InitVerbList();

private:
    QStringList VerbListStrings() const { return ToStrings(*FVerbList); }
    void SetVerbListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FComment, FDBCS, FInt, FSequence, FStr, FSymbol, FVerb;
    std::unique_ptr<TStringList> FVerbList;
};

class TCOBOLFountainParser : public TFountainParser {
public:
    explicit TCOBOLFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    bool IsReserveWord() override { return TFountainParser::IsReserveWord(); }
    // In the sequence area a digit starts the area's token, after it a number.
    void IntegerProc() override;
    // Letters, digits and hyphens; "_" is no name character here.
    void IdentProc() override;
    // A reserved word cut by a wrap goes on as one, else a verb as kind 61.
    void ClassifyToken(unsigned char& Kind) override;
    TFountainColor* TokenToFountainColor() override;

    // "*" in column 7, or "*>": a comment to the end of the row; else a symbol.
    virtual void AsteriskProc();
    virtual void SequenceProc();
    virtual TFountainColor* GetReserveColor();
    // The token text is a verb (whatever its kind).
    virtual bool IsVerbWord();
    virtual TFountainColor* GetVerbColor();
    virtual void WrappedVerbProc();

private:
    static constexpr int kSequenceEnd = 6; // byte offset of column 7

    TCOBOLFountain* const FScheme;
};
