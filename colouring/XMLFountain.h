#pragma once
// The XML colouring: tags with element and attribute names (namespace colons, dots, hyphens and
// Japanese characters allowed), quoted values, entities in text, and processing instructions,
// comments and CDATA sections as brackets. Its colours come from the HTML and SQL colourings (the
// loader's DeriveXMLFountainColors).
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace XMLKinds {
inline constexpr unsigned char KindTagOpen = 28;   // "<"
inline constexpr unsigned char KindTagClose = 29;  // ">"
inline constexpr unsigned char KindElement = 30;   // element name
inline constexpr unsigned char KindAttribute = 31; // attribute name
inline constexpr unsigned char KindTagSlash = 62;  // "/" inside a tag
} // namespace XMLKinds

class TXMLFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* Ampersand READ Ampersand WRITE SetAmpersand)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
public:
    TXMLFountain(TCreateKey Key, QObject* Owner);
    ~TXMLFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(Ampersand)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(DBCS)

    TFountainParserClass GetParserClass() const override;

protected:
    void InitFileExtList() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;

private:
    std::unique_ptr<TFountainColor> FTagColor, FTagElement, FTagAttribute, FTagAttributeValue, FAmpersand,
        FSymbol, FAnk, FInt, FDBCS;
};

// Row state: element index 1 inside a tag, 0 outside; sub state the kind of the last token whose kind
// was not 0.
class TXMLFountainParser : public TFountainParser {
public:
    explicit TXMLFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Inside a tag, names; outside, the framework's tokens.
    void IdentProc() override;
    void DBProc() override;
    void DBKanjiProc() override;
    // Strings only inside a tag.
    void SingleQuotationProc() override;
    void DoubleQuotationProc() override;
    unsigned char NextToken() override;
    TFountainColor* TokenToFountainColor() override;

    virtual void LessThanProc();
    virtual void GreaterThanProc();
    virtual void SlashProc();
    virtual void ColonProc();
    // A name from a name-start character over the name characters (kind 30); else one character.
    virtual void NameProc();
    virtual void AttributeNameProc();
    // An entity in text; a symbol inside a tag.
    virtual void AmpersandProc();
    virtual void ReclassifyToken(unsigned char& Kind);

private:
    // Inside a tag: an element name after "<" or "/", an attribute name elsewhere.
    void TagNameProc();
    TXMLFountain* const FScheme;
};
