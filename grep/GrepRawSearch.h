#pragma once
// A search that does not convert a whole file: for a find text of plain ASCII letters and digits, a
// Shift-JIS or UTF-8 file is searched in its own bytes for lines that may hold the text, and only
// those lines are converted and handed to the matcher. Such a text has the same bytes in both
// encodings; in a UTF-8 file the lines holding a character that converts to a letter or digit in a
// near form ("é" as "e") are converted too. A line without either holds no hit, so the hits are
// those of the whole converted text.
#include "grep/GrepTextSearch.h"
#include "encoding/SearchOptions.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TTextMatcher;

class TRawLiteral {
public:
    // The literal of a find text (Shift-JIS) and options, when the raw search applies to it.
    static std::optional<TRawLiteral> Of(std::string_view FindText, TMorvaExSearchOptions Options);
    // The first place at or after From where the literal stands, or npos.
    std::size_t Find(std::string_view Bytes, std::size_t From) const;
    // The characters of a UTF-8 text that may convert to a letter or digit of the literal.
    struct TNearForms;
    const TNearForms& NearForms() const { return *FNearForms; }

private:
    std::string FLiteral; // lower case when FFold
    bool FFold = false;
    std::shared_ptr<const TNearForms> FNearForms;
};

// The hits of Matcher in a file's bytes Bytes read in editor encoding Encoding; false, with no hits,
// when the raw search does not apply to this file (its text must be converted whole then).
bool SearchRawLines(const QByteArray& Bytes, std::uint8_t Encoding, const TRawLiteral& Literal,
                    TTextMatcher& Matcher, const std::function<bool()>& Cancelled, std::vector<TGrepHit>& Hits);
