#pragma once
// The CSS colouring: element selectors and at-rules, "#" ID and "." class selectors, property names,
// colour names and "#" colour values inside declaration blocks, the braces, comments and URLs.
//
// Row state: element index 1 inside a declaration block (between "{" and "}"), 0 outside.
#include "colouring/HyphenFountain.h"
#include "colouring/SchemeKit.h"

namespace CSSKinds {
inline constexpr unsigned char KindOpenBrace = 28;    // "{"
inline constexpr unsigned char KindCloseBrace = 29;   // "}"
inline constexpr unsigned char KindIDSelector = 60;   // "#" and a name outside a block
inline constexpr unsigned char KindClass = 61;        // "." and a name
inline constexpr unsigned char KindColorValue = 62;   // "#" and a value inside a block; a cut colour name
inline constexpr unsigned char KindReserve2Rest = 63; // the rest of a property name cut by a wrap
} // namespace CSSKinds

class TCSSFountain : public THyphenFountain {
    Q_OBJECT
    // A colour here, in place of the default colouring's switch of the same name.
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* CssClass READ CssClass WRITE SetCssClass)
    Q_PROPERTY(TFountainColor* CssID READ CssID WRITE SetCssID)
    Q_PROPERTY(TFountainColor* Reserve2 READ Reserve2 WRITE SetReserve2)
    Q_PROPERTY(QStringList ReserveWordList2 READ ReserveWordList2Strings WRITE SetReserveWordList2Strings)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* CSSColor READ CSSColor WRITE SetCSSColor)
    Q_PROPERTY(QStringList CSSColorWordList READ CSSColorWordListStrings WRITE SetCSSColorWordListStrings)
public:
    TCSSFountain(TCreateKey Key, QObject* Owner);
    ~TCSSFountain() override;

    // Colour setters copy the given colour. CssClass paints ID selectors and CssID class selectors.
    FOUNTAIN_COLOR_PROPERTY(Url)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(CssClass)
    FOUNTAIN_COLOR_PROPERTY(CssID)
    FOUNTAIN_COLOR_PROPERTY(Reserve2)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(CSSColor)
    // Property names (entries with "()" never match a token) and colour names.
    FOUNTAIN_WORD_LIST_PROPERTY(ReserveWordList2)
    FOUNTAIN_WORD_LIST_PROPERTY(CSSColorWordList)

    TFountainParserClass GetParserClass() const override;
    bool BracketIsComment(int BracketIndex) const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    void InitReserveWordList2();
    void InitCSSColorWordList();

private:
    std::unique_ptr<TFountainColor> FUrl, FStr, FCssClass, FCssID, FReserve2, FSymbol, FCSSColor;
    std::unique_ptr<TStringList> FReserveWordList2, FCSSColorWordList;
};

class TCSSFountainParser : public THyphenFountainParser {
public:
    explicit TCSSFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Brackets, URLs, then the table.
    void NextTokenProc() override;
    TFountainColor* TokenToFountainColor() override;
    // A property or colour name cut by a wrap goes on in its list's colour.
    void ClassifyToken(unsigned char& Kind) override;

    virtual void CloseBraceProc();
    virtual void OpenBraceProc();
    virtual void HashProc();
    virtual void CssIDProc();
    virtual void CssClassProc();
    virtual void ColorValueProc();
    virtual bool IsReserve2Word();
    virtual bool IsCSSColorWord();

private:
    void Reserve2ResumeProc() { RescanAs(*this, CSSKinds::KindReserve2Rest); }
    // Steps over the name characters: digits, letters, "_" and "}" (so a glued brace joins the name).
    void NameRun();
    TCSSFountain* const FScheme;
};
