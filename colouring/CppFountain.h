#pragma once
// The C and C++ colouring: case-sensitive reserved words, line and block comments, strings, character
// literals, numbers with hexadecimal ones, pre-processor lines and the access words of a property
// declaration.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace CppKinds {
inline constexpr unsigned char KindHexNumber = 50;    // "0x" or "0X" and hexadecimal digits
inline constexpr unsigned char KindPreProcessor = 51; // from "#" to the end of the row
} // namespace CppKinds

class TCppFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* PreProcessor READ PreProcessor WRITE SetPreProcessor)
    Q_PROPERTY(bool PreComment MEMBER PreComment)
public:
    TCppFountain(TCreateKey Key, QObject* Owner);
    ~TCppFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(PreProcessor)

    // A comment after a pre-processor directive is coloured as a comment. Setting it only stores it.
    bool PreComment = true;

    TFountainParserClass GetParserClass() const override;
    // The block-comment bracket is a comment.
    bool BracketIsComment(int BracketIndex) const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    void CreateFountainColors() override;

private:
    std::unique_ptr<TFountainColor> FAnk, FComment, FDBCS, FInt, FStr, FSymbol, FPreProcessor;
};

class TCppFountainParser : public TFountainParser {
public:
    explicit TCppFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // "property" starts a declaration whose access words are reserved up to its end.
    void IdentProc() override;
    TFountainColor* TokenToFountainColor() override;

    virtual void ZeroProc();
    virtual void CppHexProc();
    virtual void SemicolonProc();
    virtual void CppSlashProc();
    virtual void PreProcessorProc();
    virtual void PreProcessorLineProc();
    // To the end of the row, stopping before a "//" or "/*" comment.
    virtual void PreProcessorNoCommentProc();

private:
    TCppFountain* const FScheme;
};
