#pragma once
// The token scanner of the default colouring.
#include "engine/FountainParser.h"

class TEditorFountain;

namespace FountainKinds {
inline constexpr unsigned char KindQuoted = 26;         // a string in the scheme's Quotation
inline constexpr unsigned char KindControlCode = 27;    // "#" with decimal digits
inline constexpr unsigned char KindHexControlCode = 28; // "#$" with hex digits
} // namespace FountainKinds

class TEditorParser : public TFountainParser {
public:
    explicit TEditorParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Brackets, mail addresses, URLs, the commenter, strings, control codes, hex numbers, then the
    // table: the first that applies.
    void NextTokenProc() override;
    void WrappedTokenSet(TKindSet& Set) override;
    TFountainColor* TokenToFountainColor() override;
    // None of this scanner's tokens outlasts its line; a bracket may, and so may a derived scheme's state.
    bool LinesStartFresh() const override;

    // Each test steps over what it recognised; each answers false without a default colouring.
    bool IsQuotation();
    void QuotationProc();
    bool IsCommenter();
    bool IsHexPrefix();
    bool IsHexControlCode();
    void HexControlCodeProc();
    bool IsControlCode();
    void ControlCodeProc();

private:
    // The first character of the scheme's Quotation: two bytes at a lead byte.
    std::string_view Delimiter() const;

    // The scheme as a default colouring; null when it is another kind of scheme.
    TEditorFountain* const FScheme;
};
