#pragma once
// The tag machine the HTML-like colourings share: tags with element names, attribute names, "=" and
// values, character entities, "<% ... %>" code islands with "//" and "/* */" comments inside, JSP
// action words, vendor characters, URLs and mail addresses. A page colouring derives its parser from
// this one, names the kind its island text takes, and adds its word tests and colours.
//
// The row state it keeps (and nothing else):
//   element index 0 text, 1 inside a tag, 2 inside a code island, 3 inside a "/*" comment in an island;
//   sub state     the kind of the last token whose kind was not 0;
//   aux state     1 when the row before wraps into this one inside an island comment and ends with "*",
//                 so that a "/" at the start of this row closes the comment.
#include "engine/FountainParser.h"

namespace HTMLTagKinds {
inline constexpr unsigned char KindTagOpen = 28;    // "<" that opens a tag
inline constexpr unsigned char KindTagClose = 29;   // ">" that closes a tag
inline constexpr unsigned char KindElement = 30;    // element name, "/" included in an end tag
inline constexpr unsigned char KindAttribute = 31;  // attribute name
inline constexpr unsigned char KindEquals = 32;     // "=" after an attribute name
inline constexpr unsigned char KindValue = 33;      // unquoted attribute value
inline constexpr unsigned char KindHTMLIsland = 61; // code-island text of the HTML colouring
inline constexpr unsigned char KindJSPIsland = 60;  // code-island text of the JSP colouring

// Element index values.
inline constexpr int InText = 0;
inline constexpr int InTag = 1;
inline constexpr int InIsland = 2;
inline constexpr int InIslandComment = 3;
} // namespace HTMLTagKinds

// The colours a page colouring paints the tag machine's kinds in; a null one leaves the editor's own.
struct THTMLTagColours {
    TFountainColor* Symbol;
    TFountainColor* Comment;
    TFountainColor* Reserve;
    TFountainColor* Kana;
    TFountainColor* Url;
    TFountainColor* Mail;
    TFountainColor* Str;
    TFountainColor* TagColor;
    TFountainColor* TagElement;
    TFountainColor* TagAttribute;
    TFountainColor* TagAttributeValue;
    TFountainColor* Ampersand;
    TFountainColor* PlatformDependent;
    TFountainColor* Script;
};

class THTMLTagParser : public TFountainParser {
public:
    // IslandKind: the kind code-island text is given.
    THTMLTagParser(TFountain* Fountain, unsigned char IslandKind);

    void InitMethodTable() override;
    // Inside a tag the JSP action words stand alone; otherwise a run of identifier characters.
    void IdentProc() override;
    // Strings inside tags and islands; a plain symbol in text.
    void SingleQuotationProc() override;
    void DoubleQuotationProc() override;
    // Brackets, URLs, mail addresses, the value after "=", then the table.
    void NextTokenProc() override;
    // The framework's token, reclassified by the state; the sub state follows every token but blanks.
    unsigned char NextToken() override;
    // The framework's row state, and the aux state above.
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data) override;
    // A word inside an island comment, or a string taken for another kind, that a wrap cuts goes on as
    // what it was scanned as: the next row neither takes the word for a line comment nor ends the
    // string before its closing quote.
    void ClassifyToken(unsigned char& Kind) override;

    virtual void AmpersandProc();
    virtual void PercentProc();
    virtual void SlashProc();
    virtual void EqualsProc();
    virtual void TagAttributeResumeProc();
    virtual void TagAttributeValueProc();
    virtual void TagElementResumeProc();
    virtual void GreaterThanProc();
    virtual void LessThanProc();
    // The kind a token takes from where it stands (tag, island, island comment).
    virtual void ReclassifyToken(unsigned char& Kind);

    // Whether a token of Kind is an element name: one carried over a wrap under another kind counts too.
    virtual bool IsElementKind(unsigned char Kind) const { return Kind == HTMLTagKinds::KindElement; }

    // Text of the token with a leading "/" dropped (an end tag's name), or empty when there is none.
    std::string EndTagName() const;

protected:
    // The colour of the current token by its kind; false for a kind the tag machine does not make.
    bool TagKindColour(const THTMLTagColours& Colours, TFountainColor*& Colour) const;

    const unsigned char IslandKind;
    // An address taken as island text goes on over a wrap as the address it was scanned as, so that the
    // next row takes its rest as an address and not as script, in which its "//" would open a comment:
    // sets Kind to it and tells whether it did.
    bool KeepsIslandAddress(unsigned char& Kind) const;

private:
    // Inside an island a tag character is island text, inside an island comment comment: one character.
    // False elsewhere, taking nothing.
    bool IslandCharProc();
    // A quoted string up to the next Quote (no escape, no doubling), or to the row end.
    void QuotedProc(char Quote, unsigned char Kind);
    // The kind the handler gave the current token, before ReclassifyToken.
    unsigned char FScannedKind = 0;
};
