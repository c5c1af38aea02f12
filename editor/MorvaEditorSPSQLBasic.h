#pragma once
// The document editor's statement outline: every row that holds one of the chosen keywords
// (procedures, cursors, commits and the like) becomes an entry with a short text, its row and the
// keyword. The owner is told when the outline changes.
#include "editor/MorvaEditorSP.h"
#include "editor/StatementOutline.h"

#include <cstddef>
#include <string>
#include <string_view>

class TMorvaEditorSPSQLBasic : public TMorvaEditorSP {
    Q_OBJECT
public:
    using enum TStatementOutline::TOutlineKeyword;
    static constexpr auto kOutlineKeywords = TStatementOutline::kOutlineKeywords;
    using TKeywordChoice = TStatementOutline::TKeywordChoice;

    explicit TMorvaEditorSPSQLBasic(QWidget* Parent = nullptr);

    bool FOutlineEnabled = true;
    // A keyword counts only where the colouring scheme sees no comment or string.
    bool FKeywordTokenTest = false;

    // The chosen keywords, in table order, make the pattern the outline looks for.
    void SelectOutlineKeywords(const TKeywordChoice& Choice);
    const std::string& OutlinePattern() const { return FRules.Pattern(); }

    // Builds the current outline from the rows (StatementOutline); nothing while disabled, while a
    // key repeats, without a colouring scheme or without a chosen keyword.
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
    // The parser's token kind at byte Index of the row's text; 0 when no token covers it.
    int TokenKindAt(int Row, std::string_view Text, std::size_t Index) const;

    TStatementOutline FRules;
    TOutline FOutline, FPublishedOutline;
    int FCheckedLineCount = -1;
};
