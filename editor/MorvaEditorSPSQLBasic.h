#pragma once
// The document editor's statement outline: every row that holds one of the chosen keywords
// (procedures, cursors, commits and the like) becomes an entry with a short text, its row and the
// keyword. The owner is told when the outline changes.
#include "editor/search/AWKStrEx.h"
#include "editor/MorvaEditorSP.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TOutlineEntry {
    std::string Text; // Shift-JIS
    int Row = 0;
    int Keyword = 0;  // index in the keyword table
};
using TOutline = std::vector<TOutlineEntry>;

class TMorvaEditorSPSQLBasic : public TMorvaEditorSP {
    Q_OBJECT
public:
    enum TOutlineKeyword {
        okProcedure, okFunction, okCursor, okOpenCursor, okCloseCursor, okOpen, okClose, okCommit, okRollback,
        okSelect, okUpdate, okInsert, okDelete, okKeywordCount
    };
    static constexpr std::array<const char*, okKeywordCount> kOutlineKeywords = {
        "PROCEDURE", "FUNCTION", "CURSOR", "OPEN_CURSOR", "CLOSE_CURSOR", "OPEN", "CLOSE",
        "COMMIT", "ROLLBACK", "SELECT", "UPDATE", "INSERT", "DELETE"};
    using TKeywordChoice = std::array<bool, okKeywordCount>;

    explicit TMorvaEditorSPSQLBasic(QWidget* Parent = nullptr);

    bool FOutlineEnabled = true;
    // A keyword counts only where the colouring scheme sees no comment or string.
    bool FKeywordTokenTest = false;

    // The chosen keywords, in table order, make the pattern the outline looks for.
    void SelectOutlineKeywords(const TKeywordChoice& Choice);
    const std::string& OutlinePattern() const { return FPattern; }

    // Builds the current outline; nothing while disabled, while a key repeats, without a colouring
    // scheme or without a chosen keyword.
    void RebuildOutline();
    // With the outline on and someone listening: when the line count changed or the outline differs
    // from the published one (by text and keyword), publishes it and fires OnOutLineChange.
    void CheckOutlineChanged();
    const TOutline& CurrentOutline() const { return FOutline; }
    const TOutline& PublishedOutline() const { return FPublishedOutline; }

protected:
    // The control's spare slot is where the owner's timer asks for the check.
    void SpareHook() override { CheckOutlineChanged(); }
    void DoReadEnd() override;

private:
    // The first hit in Text that stands between boundaries (and, with the token test, outside comments
    // and strings): its start and end. False when none counts.
    bool FindKeyword(int Row, std::string_view Text, std::size_t& Start, std::size_t& End);
    // The parser's token kind at byte Index of the row's text; 0 when no token covers it.
    int TokenKindAt(int Row, std::string_view Text, std::size_t Index) const;

    TKeywordChoice FChoice{};
    std::string FPattern;
    TAWKStrEx FMatcher;
    TOutline FOutline, FPublishedOutline;
    // The text of a wrapped line while the outline is built.
    std::string FJoinedRows;
    int FCheckedLineCount = -1;
};

// The entry text of a row whose keyword (index Keyword) stands at Start..End of Text.
std::string OutlineEntryText(std::string_view Text, int Keyword, std::size_t Start, std::size_t End);
// The keyword's index in the table by a comparison that ignores letter case and width; -1 for none.
int OutlineKeywordIndex(std::string_view Word);
