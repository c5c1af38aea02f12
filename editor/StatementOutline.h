#pragma once
// The statement outline of a document's rows: every row that holds one of the chosen keywords
// (procedures, cursors, commits and the like) standing alone becomes an entry with a short text, its
// row and the keyword. Read from the row list alone, so that it is built the same way with or
// without an editor around the rows.
#include "editor/BytePairSet.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TRowAttributeStringList;

struct TOutlineEntry {
    std::string Text; // Shift-JIS
    int Row = 0;
    int Keyword = 0;  // index in the keyword table
};
using TOutline = std::vector<TOutlineEntry>;

class TStatementOutline {
public:
    enum TOutlineKeyword {
        okProcedure, okFunction, okCursor, okOpenCursor, okCloseCursor, okOpen, okClose, okCommit, okRollback,
        okSelect, okUpdate, okInsert, okDelete, okKeywordCount
    };
    // Every keyword is two characters long at least (the row filter relies on it).
    static constexpr std::array<const char*, okKeywordCount> kOutlineKeywords = {
        "PROCEDURE", "FUNCTION", "CURSOR", "OPEN_CURSOR", "CLOSE_CURSOR", "OPEN", "CLOSE",
        "COMMIT", "ROLLBACK", "SELECT", "UPDATE", "INSERT", "DELETE"};
    using TKeywordChoice = std::array<bool, okKeywordCount>;
    // The characters of the longest keyword.
    static constexpr std::size_t kLongestKeyword = [] {
        std::size_t longest = 0;
        for (const char* keyword : kOutlineKeywords)
            longest = std::max(longest, std::char_traits<char>::length(keyword));
        return longest;
    }();
    // Whether a hit standing alone at byte Start of the text read for row Row counts (the editor's
    // test for comments and strings).
    using THitTest = std::function<bool(int Row, std::string_view Text, std::size_t Start)>;

    // Chooses no keyword yet: the outline is empty until SelectKeywords.
    TStatementOutline() = default;
    // The keywords an outline starts with: PROCEDURE to ROLLBACK.
    static TKeywordChoice DefaultKeywords();

    // The chosen keywords, in table order, make the pattern the outline looks for.
    void SelectKeywords(const TKeywordChoice& Choice);
    const std::string& Pattern() const { return FPattern; }

    // The outline of Rows: each row read where it stands, a wrapped one together with the row that
    // continues it; the first hit of the pattern (fuzzy: letter case and width aside) that stands
    // alone and that Counts, when given, lets count. Empty without a chosen keyword.
    TOutline Build(const TRowAttributeStringList& Rows, const THitTest& Counts = nullptr) const;

private:
    // What a build looks for, made from a choice of keywords on the first build that needs it and
    // shared by the outlines of the same choice: the chosen keywords, each with its characters folded
    // and its index in the keyword table, and the pairs of bytes at which, at a character start, a hit
    // may begin.
    struct TPrepared {
        struct TFoldedKeyword {
            std::vector<std::uint16_t> Codes;
            int Keyword = 0;
        };
        std::vector<TFoldedKeyword> Keywords;
        TBytePairSet StartPairs;
    };
    static std::shared_ptr<const TPrepared> Prepared(std::uint32_t Choice);

    // The first hit in Text that stands between boundaries and that Counts lets count: its start, its
    // end and its keyword's index. False when none counts. Only where a look at the pair of bytes there
    // says a keyword may begin are the characters there compared: a row without keywords costs a table
    // look-up a byte.
    static bool FindKeyword(const TPrepared& Prepared, int Row, std::string_view Text, const THitTest& Counts,
                            std::size_t& Start, std::size_t& End, int& Keyword);

    // The bytes of the longest chosen keyword that, folded, begins at At of Text, read as if a
    // character started there, and its index (Keyword); 0 for none. At a character start, that is the
    // hit the pattern's matcher finds there: the leftmost hit, the longest of those beginning there.
    static std::size_t LongestKeywordAt(const TPrepared& Prepared, std::string_view Text, std::size_t At, int& Keyword);

    std::string FPattern;
    std::uint32_t FChoice = 0; // a bit for each chosen keyword, by its index
};

// The characters before Start and from End on leave the hit at Start..End of Text standing alone:
// the text's edge, a double-byte character or a boundary byte.
bool OutlineHitStandsAlone(std::string_view Text, std::size_t Start, std::size_t End);
// The entry text of a row whose keyword (index Keyword) stands at Start..End of Text.
std::string OutlineEntryText(std::string_view Text, int Keyword, std::size_t Start, std::size_t End);
