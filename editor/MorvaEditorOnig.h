#pragma once
// The search layer every document editor stands on: the run-time regular-expression library when
// it can be loaded, with patterns that span lines, capture groups and back-references; without the
// library every operation is the built-in matcher's.
#include "editor/MorvaEditorAWK.h"

#include <memory>

class TMorvaEditorOnig : public TMorvaEditorAWK {
    Q_OBJECT
    Q_PROPERTY(int FindLineFeedCount READ FindLineFeedCount WRITE SetFindLineFeedCount)
public:
    explicit TMorvaEditorOnig(QWidget* Parent = nullptr);

    bool OnigLoaded() const { return FOnig != nullptr; }
    // Logical lines joined into one window for patterns that span lines; values below 1 are ignored.
    int FindLineFeedCount() const { return FFindLineFeedCount; }
    void SetFindLineFeedCount(int Count);

    void ApplySearchOptions(TMorvaExSearchOptions Options) override;
    int CollectRowHits(int Row) override;
    // The hits of the highlight text in the row's logical line into FHighlightHits.
    int CollectHighlightHits(int Row, const std::string& HighlightText);
    int CollectHighlightHits(int Row) override { return CollectHighlightHits(Row, FHighlightText); }
    bool CanSearchByRow(const std::string& Pattern) override;
    bool FindNextHit() override;
    bool FindPrevHit() override;
    bool FindNext(const std::string& Pattern) override;
    bool FindPrevious(const std::string& Pattern) override;
    bool ReplaceHit(const std::string& Replacement, bool Regexp) override;
    int ReplaceAll(const std::string& Replacement, bool Regexp, bool WholeText) override;
    int ReplaceAllForward(const std::string& Replacement, bool Regexp, bool FromTop) override;
    // The replacement for the current hit: escapes, and with a regular expression its groups.
    std::string ExpandReplacement(std::string_view Text) override;
    bool IsMultiLinePattern() const;
    std::string GetOnigVersion() const { return FOnig ? FOnig->Version() : std::string(); }
    std::string GetOnigNotice() const { return FOnig ? FOnig->Notice() : std::string(); }

    TSearchInfo FCurrentHit;   // the last hit of the row walk, with its groups
    TSearchInfo FMultiLineHit; // the last hit of a search across lines

protected:
    std::unique_ptr<TTextMatcher> MatcherFor(const std::string& Pattern, TMorvaExSearchOptions Options) const override;
    std::string DocumentFindText() const override;
    const TSearchInfo* HitAfter(int Row, int Offset) override;
    const TSearchInfo* HitBefore(int Row, int Offset) override;

private:
    // The engine with the editor's find text and options.
    TOnigSearch& Engine();
    // FindLineFeedCount logical lines from the line of Row, each ended by CR LF but a last one without.
    std::string WindowFrom(int Row) const;
    int LineStartOffset(int Row) const { return RowColToOffset(0, FirstRowOfLine(Row), 0); }
    bool FindNextAcrossLines();
    bool FindPrevAcrossLines();
    bool LastInWindow(int Row, const std::string& Window, int From, TSearchInfo& Hit);
    // Whether the hit in the window from Row can be selected: it neither starts nor ends between the
    // CR and the LF of a line break, and with moSelectAreaSearch it starts or ends in the stored
    // search area.
    bool SelectableWindowHit(int Row, const std::string& Window, const TSearchInfo& Hit) const;
    // The row and line offset of a window offset: the first row of its line and the offset in it.
    std::pair<int, int> WindowPosition(int Row, int Offset) const;
    // The whole document in one replacement, one undo step.
    int ReplaceAllInDocument(const std::string& Replacement);
    // Hit by hit from the caret to the end of the text.
    int ReplaceFromCaret(const std::string& Replacement);
    // The whole document for the hits inside the stored search area only, line by line.
    int ReplaceAllInSearchArea(const std::string& Replacement);
    // The area test of the hits in the logical line of Row.
    std::function<bool(int Offset)> SearchAreaOfLine(int Row) const;

    const TOnigLibrary* FLib = nullptr;
    std::unique_ptr<TOnigSearch> FOnig;
    int FFindLineFeedCount = 5;
};
