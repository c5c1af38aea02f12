#pragma once
// The document editor's search: the find text and options, the walk from hit to hit, whole-text
// searches and the replacements, with the built-in matcher as the engine. The library layer above
// (MorvaEditorOnig.h) replaces the engine's operations when the library is loaded.
#include "editor/MorvaEditorBase.h"
#include "editor/search/SearchEngines.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TMorvaEditorAWK : public TMorvaEditorBase {
    Q_OBJECT
public:
    explicit TMorvaEditorAWK(QWidget* Parent = nullptr);

    // Shown when a search gives up on a pattern too costly to match; the text is unchanged then.
    static const QString& SearchStoppedMessage();
    // Shown when the walk from hit to hit passed lines whose search gave up: how many, and the
    // number of the first.
    static QString SkippedLinesMessage(int Lines, int FirstLine);
    // Tells the user; by default a message box.
    std::function<void(const QString& Message)> OnSearchStopped;

    const std::string& FindString() const { return FFindString; }
    // What the engine in force says of a pattern it refuses under Options, as its own words; empty
    // when it takes the pattern.
    QString PatternRefusal(const std::string& Pattern, TMorvaExSearchOptions Options) const;
    void SetFindString(const std::string& Text);
    TMorvaExSearchOptions ExSearchOptions() const { return FExSearchOptions; }
    void SetExSearchOptions(TMorvaExSearchOptions Options) { ApplySearchOptions(Options); }

    // A second text drawn in the syntax-word colours wherever it stands.
    const std::string& HighlightText() const { return FHighlightText; }
    void SetHighlightText(const std::string& Text);
    bool HighlightEnabled() const { return FHighlightEnabled; }
    void SetHighlightEnabled(bool On);

    // ---- The engine's operations
    virtual void ApplySearchOptions(TMorvaExSearchOptions Options);
    // The hits of the logical line holding Row into FHitList, ascending; their number.
    int CollectRowHits(int Row) override;
    // The first or last match of the text, 1-based; 0 and Length 0 for none.
    virtual int FindInText(std::string_view Text, int& Length);
    virtual int FindLastInText(std::string_view Text, int& Length);
    void ClearHits() override { FHitList.clear(); }
    virtual bool CanSearchByRow(const std::string& Pattern);
    virtual bool ReplaceHit(const std::string& Replacement, bool Regexp);
    // Every hit from the end of the current one (or in the whole text) as one undo step.
    virtual int ReplaceAll(const std::string& Replacement, bool Regexp, bool WholeText);
    virtual int ReplaceAllForward(const std::string& Replacement, bool Regexp, bool FromTop);
    virtual int ReplaceInSelection(const std::string& Replacement);
    virtual std::string ExpandReplacement(std::string_view Text);

    // ---- The framework's operations
    virtual bool FindNext(const std::string& Pattern);
    virtual bool FindPrevious(const std::string& Pattern);
    virtual bool FindNextHit();
    virtual bool FindPrevHit();
    // Writes a replaced text over the selection; its final line break goes unless kept.
    void PutReplacedSelection(std::string Text, bool KeepFinalBreak);


    // The selection as the area that hits must lie in (moSelectAreaSearch), in display rows and columns.
    struct TSearchArea {
        int FirstRow = 0, LastRow = -1, FirstCol = 0, LastCol = 0;
    };
    void StoreSearchArea();
    bool InSearchArea(int Row, int Col) const;

    bool FMultiLinePattern = false;
    TSearchArea FSearchArea;

protected:
    // The matcher of the engine in force for the find text and stored options. Raises for a bad pattern.
    std::unique_ptr<TTextMatcher> MakeMatcher() const { return MatcherFor(FFindString, FExSearchOptions); }
    // The same as the document's own text is searched, where every line ends in CR LF.
    std::unique_ptr<TTextMatcher> MakeDocumentMatcher() const { return MatcherFor(DocumentFindText(), FExSearchOptions); }
    // The find text as the document's text is searched.
    virtual std::string DocumentFindText() const { return FFindString; }
    // The same for any pattern and options.
    virtual std::unique_ptr<TTextMatcher> MatcherFor(const std::string& Pattern, TMorvaExSearchOptions Options) const;
    std::string ReplacementFor(const TTextMatcher& Matcher, const std::string& Replacement);
    // Every match of Matcher in each line of the text replaced by Replacement, the replacements
    // counted in Count; what changed goes in as one edit, one undo step, with the caret after the
    // text, and the rows whose text stays are left alone. With no match nothing changes. False, with
    // nothing done, in the box selection mode, where the replaced text goes in as a box
    // (PutReplacedSelection).
    bool ReplaceEveryLine(TTextMatcher& Matcher, std::string_view Replacement, int& Count);
    // The first hit of the row's line starting after Offset, or the last one starting at or before it.
    virtual const TSearchInfo* HitAfter(int Row, int Offset);
    virtual const TSearchInfo* HitBefore(int Row, int Offset);
    // The hits of the row's line for the walk from hit to hit; false, with no hits, when the line's
    // search gave up, which the walk passes and then tells (TellSkippedLines).
    bool CollectWalkHits(int Row);
    void TellSkippedLines();
    // The caret's byte offset within its logical line.
    int CaretLineOffset() const;
    // Where the shown hit or selection ends, as a document offset; the caret without one.
    int HitEndOffset() const;
    // Caret to byte Start - 1 of the line of Row, the hit shown by the hit style.
    void ShowHit(int Row, int Start, int Length);
    // Runs a search or replacement; a search that gave up is told to the user and gives Failed.
    template <class Result, class Work> Result Guarded(Result Failed, Work&& Run);
    void RefreshFindMark();

    std::string FFindString;
    TMorvaExSearchOptions FExSearchOptions;
    TBuiltInSearch FBuiltIn;
    int FSkippedLines = 0;
    int FFirstSkippedRow = 0;

private:
    // The dialog's search: the row walk, else the whole-text search; the hit becomes a selection.
    bool FindFromDialog(const std::string& Pattern, bool Forward);
    bool SearchTextForward();
    bool SearchTextBackward();
    int ReplaceForwardLoop(const std::string& Replacement, const std::function<bool()>& FindHit);
};

template <class Result, class Work> Result TMorvaEditorAWK::Guarded(Result Failed, Work&& Run) {
    try {
        return Run();
    } catch (const EOnigRetryLimit&) {
        if (OnSearchStopped)
            OnSearchStopped(SearchStoppedMessage());
        return Failed;
    } catch (const std::exception&) {
        return Failed;
    }
}
