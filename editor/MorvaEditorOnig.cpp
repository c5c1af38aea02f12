/*
 * Runs the editor's find, highlight and replace through a TOnigSearch, falling back to
 * TMorvaEditorAWK where FOnig is null. Engine() hands over the current find text and options just
 * before a find or replace, so both must be set by then. A pattern within one line uses the
 * inherited row walk, which leaves its hit in FCurrentHit; one that spans lines is searched in
 * windows of joined logical lines, and the forward search leaves it in FMultiLineHit. Replacing a
 * single hit reads its groups from there, so a find comes first. Hit.Start counts from 1, window
 * and line offsets from 0.
 */
#include "editor/MorvaEditorOnig.h"

#include "platform/Cp932.h"
#include "platform/OnigLibrary.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/SjisChars.h"

TMorvaEditorOnig::TMorvaEditorOnig(QWidget* Parent) : TMorvaEditorAWK(Parent), FLib(TOnigLibrary::Get()) {
    if (FLib)
        FOnig = std::make_unique<TOnigSearch>(*FLib);
}

void TMorvaEditorOnig::SetFindLineFeedCount(int Count) {
    if (Count < 1)
        return;
    // This copy sizes the windows in WindowFrom and is kept even without the library; the engine
    // is given its own.
    FFindLineFeedCount = Count;
    if (FOnig)
        FOnig->SetFindLineFeedCount(Count);
}

// Needs FOnig: callers test it first or arrive by way of IsMultiLinePattern(), which is false
// without it.
TOnigSearch& TMorvaEditorOnig::Engine() {
    FOnig->SetFindString(FFindString);
    FOnig->SetOptions(FExSearchOptions);
    return *FOnig;
}

std::unique_ptr<TTextMatcher> TMorvaEditorOnig::MatcherFor(const std::string& Pattern,
                                                           TMorvaExSearchOptions Options) const {
    if (!FOnig)
        return TMorvaEditorAWK::MatcherFor(Pattern, Options);
    Options = ReduceSearchOptions(Options, true);
    // moEscSeq is tested on the reduced options, so if the reduction drops it the pattern stays as
    // typed.
    return MakeTextMatcher((Options & moEscSeq) ? ExpandEscapes(Pattern) : Pattern, Options, FLib);
}

std::string TMorvaEditorOnig::DocumentFindText() const {
    // Every line ends in CR LF here: a line-break escape stands for the whole break.
    return FOnig && (FExSearchOptions & moEscSeq) ? ExpandLineBreakEscapes(FFindString) : FFindString;
}

void TMorvaEditorOnig::ApplySearchOptions(TMorvaExSearchOptions Options) {
    if (!FOnig) {
        TMorvaEditorAWK::ApplySearchOptions(Options);
        return;
    }
    // Compared in reduced form, so a request that differs only in options the reduction drops does
    // not refresh the find mark.
    const TMorvaExSearchOptions kept = ReduceSearchOptions(Options, true);
    if (kept == FExSearchOptions)
        return;
    FExSearchOptions = kept;
    RefreshFindMark();
}

// False without the library, which lets FindNextHit and FindPrevHit go on to the base class with
// no test of FOnig.
bool TMorvaEditorOnig::IsMultiLinePattern() const {
    return FOnig && TOnigSearch::SpansLines(FFindString, FExSearchOptions);
}

int TMorvaEditorOnig::CollectRowHits(int Row) {
    if (!FOnig)
        return TMorvaEditorAWK::CollectRowHits(Row);
    ClearHits();
    if (FFindString.empty() || IsMultiLinePattern() || Row < 0 || Row >= GetRowCount())
        return 0;
    return Engine().CollectLineHits(LineTextOfRow(Row), FHitList, SearchAreaOfLine(Row));
}

// An empty function means no restriction. Otherwise the result holds this and Row, so it must not
// outlive the editor or a change of row numbers.
std::function<bool(int Offset)> TMorvaEditorOnig::SearchAreaOfLine(int Row) const {
    if (!(FExSearchOptions & moSelectAreaSearch))
        return {};
    return [this, Row](int Offset) { return InSearchArea(Row, Offset); };
}

int TMorvaEditorOnig::CollectHighlightHits(int Row, const std::string& HighlightText) {
    FHighlightHits.clear();
    if (!FOnig || HighlightText.empty() || Row < 0 || Row >= GetRowCount())
        return 0;
    // Unlike in CollectRowHits, the subject here carries the line's CR LF, so the break takes part
    // in the match.
    std::string subject = LineTextOfRow(Row);
    if (LineHasBreak(Row))
        subject += "\r\n";
    return FOnig->CollectHighlightHits(subject, HighlightText, FHighlightHits);
}

// With the library the answer depends on FFindString and the stored options; Pattern is read only
// on the built-in path.
bool TMorvaEditorOnig::CanSearchByRow(const std::string& Pattern) {
    if (!FOnig)
        return TMorvaEditorAWK::CanSearchByRow(Pattern);
    return !IsMultiLinePattern();
}

const TSearchInfo* TMorvaEditorOnig::HitAfter(int Row, int Offset) {
    const TSearchInfo* hit = TMorvaEditorAWK::HitAfter(Row, Offset);
    // Copied with its groups, so that ExpandReplacement can read them later without the pointer. A
    // miss leaves the earlier hit in place.
    if (hit)
        FCurrentHit = *hit;
    return hit;
}

const TSearchInfo* TMorvaEditorOnig::HitBefore(int Row, int Offset) {
    const TSearchInfo* hit = TMorvaEditorAWK::HitBefore(Row, Offset);
    if (hit)
        FCurrentHit = *hit;
    return hit;
}

std::string TMorvaEditorOnig::WindowFrom(int Row) const {
    std::string window;
    const int count = GetRowCount();
    // The count is of logical lines, not screen rows: a line wrapped over rows 3 to 5 is added
    // once and the walk goes on at row 6. Near the end of the text the window simply holds fewer
    // lines.
    for (int n = 0; n < FFindLineFeedCount && Row < count; ++n) {
        window += LineTextOfRow(Row);
        if (LineHasBreak(Row))
            window += "\r\n";
        Row = LastRowOfLine(Row) + 1;
    }
    return window;
}

bool TMorvaEditorOnig::FindNextAcrossLines() {
    // Cleared first, so a failed search leaves no groups of an earlier hit behind.
    FMultiLineHit = {};
    const int count = GetRowCount();
    const bool selected = HasSelection();
    int row = FirstRowOfLine(std::min(selected ? SelStrStartRow() : Row(), count - 1));
    if (row < 0)
        return false;
    const int caretOffset = GetSelStart() - LineStartOffset(row);
    std::string window = WindowFrom(row);
    std::size_t from = std::max(caretOffset, 0);
    // With a selection the search resumes one character after its start, not at its end, so the
    // same hit is not found again but one overlapping it can be. A CP932 lead byte means a step of
    // 2, as stopping on the trail byte would split the character.
    if (selected && from < window.size())
        from += cp932::IsLeadByte(static_cast<unsigned char>(window[from])) ? 2 : 1;
    while (row < count) {
        TSearchInfo hit;
        if (from <= window.size() && Engine().FindInWindow(window, from, hit)) {
            if (!SelectableWindowHit(row, window, hit)) {
                // Retry in the same window, one whole character past the start of the refused hit.
                // Once from exceeds the window's size, the test above sends the walk to the next
                // line.
                from = std::size_t(hit.Start - 1) + CharLengthAt(window, hit.Start - 1);
                continue;
            }
            // Start 3 in a window whose first line begins at offset 10 selects from 10 + 3 - 1 =
            // 12.
            SetSelStart(LineStartOffset(row) + hit.Start - 1);
            SetSelLength(hit.Length);
            FMultiLineHit = std::move(hit);
            return true;
        }
        row = LastRowOfLine(row) + 1;
        if (row < count)
            window = WindowFrom(row);
        from = 0;
    }
    return false;
}

// Each line passed takes its text length plus 2 for CR LF. With lines "abc" and "de", offset 4 is
// still in the first line (4 < 5), while offset 6 becomes offset 1 of the second. The last line
// keeps whatever offset remains.
std::pair<int, int> TMorvaEditorOnig::WindowPosition(int Row, int Offset) const {
    const int count = GetRowCount();
    for (;;) {
        const int length = int(LineTextOfRow(Row).size());
        const int next = LastRowOfLine(Row) + 1;
        if (Offset < length + 2 || next >= count)
            return {Row, Offset};
        Offset -= length + 2;
        Row = next;
    }
}

bool TMorvaEditorOnig::SelectableWindowHit(int Row, const std::string& Window, const TSearchInfo& Hit) const {
    const auto insideBreak = [&](std::size_t at) {
        // In "ab\r\ncd" only offset 3 is inside the break; 2 and 4, on either side of it, are
        // accepted.
        return at > 0 && at < Window.size() && Window[at - 1] == '\r' && Window[at] == '\n';
    };
    if (insideBreak(Hit.Start - 1) || insideBreak(Hit.Start - 1 + Hit.Length))
        return false;
    if (!(FExSearchOptions & moSelectAreaSearch))
        return true;
    const auto [startRow, startCol] = WindowPosition(Row, Hit.Start - 1);
    const auto [endRow, endCol] = WindowPosition(Row, Hit.Start - 1 + Hit.Length);
    return InSearchArea(startRow, startCol) || InSearchArea(endRow, endCol);
}

bool TMorvaEditorOnig::LastInWindow(int Row, const std::string& Window, int From, TSearchInfo& Hit) {
    // Forward from the window's start, keeping the last hit that starts at or before From: the
    // library's backward search passes over a hit that ends beyond its start point.
    bool found = false;
    std::size_t next = 0;
    TSearchInfo hit;
    while (next <= Window.size() && Engine().FindInWindow(Window, next, hit) && hit.Start - 1 <= From) {
        // Steps by one character rather than by the hit's length, so overlapping hits count: "aa"
        // in "aaa" with From 1 gives the hit at offset 1, not the one at 0. Read before the hit is
        // moved from below.
        next = std::size_t(hit.Start - 1) + CharLengthAt(Window, hit.Start - 1);
        if (SelectableWindowHit(Row, Window, hit)) {
            Hit = std::move(hit);
            found = true;
        }
    }
    return found;
}

bool TMorvaEditorOnig::FindPrevAcrossLines() {
    const int count = GetRowCount();
    int row = FirstRowOfLine(std::min(HasSelection() ? SelStrStartRow() : Row(), count - 1));
    if (row < 0)
        return false;
    // A hit must start before the caret or selection: at offset 5 of the line, from is 4.
    int from = GetSelStart() - LineStartOffset(row) - 1;
    if (from < 0) {
        // At the start of a line the search starts at the end of the previous one.
        if (row == 0)
            return false;
        row = FirstRowOfLine(row - 1);
        // The text length is the offset of the line's CR, so a hit that begins with the break
        // itself is still in reach.
        from = int(LineTextOfRow(row).size());
    }
    // Walks up one logical line at a time. Each window still runs downwards, so a hit may end in
    // later lines, but it has to start in this one.
    while (row >= 0) {
        const std::string window = WindowFrom(row);
        TSearchInfo hit;
        if (LastInWindow(row, window, from, hit)) {
            SetSelStart(LineStartOffset(row) + hit.Start - 1);
            SetSelLength(hit.Length);
            return true;
        }
        if (row == 0)
            break;
        row = FirstRowOfLine(row - 1);
        from = int(LineTextOfRow(row).size());
    }
    return false;
}

bool TMorvaEditorOnig::FindNextHit() {
    if (IsMultiLinePattern())
        return FindNextAcrossLines();
    return TMorvaEditorAWK::FindNextHit();
}

bool TMorvaEditorOnig::FindPrevHit() {
    if (IsMultiLinePattern())
        return FindPrevAcrossLines();
    return TMorvaEditorAWK::FindPrevHit();
}

// With the library the search takes its text from FFindString, so the caller must have set that;
// Pattern serves only the fallback.
bool TMorvaEditorOnig::FindNext(const std::string& Pattern) {
    if (!FOnig)
        return TMorvaEditorAWK::FindNext(Pattern);
    return Guarded(false, [&] { return FindNextHit(); });
}

bool TMorvaEditorOnig::FindPrevious(const std::string& Pattern) {
    if (!FOnig)
        return TMorvaEditorAWK::FindPrevious(Pattern);
    return Guarded(false, [&] { return FindPrevHit(); });
}

std::string TMorvaEditorOnig::ExpandReplacement(std::string_view Text) {
    if (!FOnig)
        return TMorvaEditorAWK::ExpandReplacement(Text);
    // Chosen by the same test as in FindNextHit, so the find text and options must not change
    // between finding a hit and replacing it.
    const TSearchInfo& hit = IsMultiLinePattern() ? FMultiLineHit : FCurrentHit;
    return Engine().ExpandReplacement(Text, hit.Groups);
}

bool TMorvaEditorOnig::ReplaceHit(const std::string& Replacement, bool Regexp) {
    if (!FOnig)
        return TMorvaEditorAWK::ReplaceHit(Replacement, Regexp);
    return Guarded(false, [&] {
        CommitHitSelection();
        if (!GetSelected())
            return false;
        SetSelText(ExpandReplacement(Replacement));
        return true;
    });
}

int TMorvaEditorOnig::ReplaceAllInSearchArea(const std::string& Replacement) {
    TReplaceInfo info;
    info.ReplaceText = Replacement;
    std::string result;
    int count = 0;
    const int rows = GetRowCount();
    // Nothing is written until the loop ends, so the row count, the row numbers and the area tests
    // all refer to the unchanged text.
    for (int row = 0; row < rows; row = LastRowOfLine(row) + 1) {
        count += Engine().ReplaceInLine(LineTextOfRow(row), info, SearchAreaOfLine(row));
        result += info.LineText;
        result += "\r\n";
    }
    if (count > 0) {
        SelectAll();
        PutReplacedSelection(result, EndsWithLineBreak());
    }
    return count;
}

// Picks one of four routes: line by line within the search area, hit by hit for a spanning pattern
// within the area, line by line over the whole text, or a rebuild of the document as one string.
int TMorvaEditorOnig::ReplaceAllInDocument(const std::string& Replacement) {
    if (FExSearchOptions & moSelectAreaSearch) {
        if (!IsMultiLinePattern())
            return ReplaceAllInSearchArea(Replacement);
        // The search across lines tests the area hit by hit.
        SetSelStart(0);
        // Selection and caret go to the top because ReplaceFromCaret only works forwards.
        SetSelLength(0);
        return ReplaceFromCaret(Replacement);
    }
    const std::unique_ptr<TTextMatcher> matcher = MakeDocumentMatcher();
    const std::string replacement = ReplacementFor(*matcher, Replacement);
    int count = 0;
    // When ReplaceEveryLine returns false, the work falls to the rebuild below, which sets count
    // afresh.
    if (!IsMultiLinePattern() && ReplaceEveryLine(*matcher, replacement, count))
        return count;
    const std::string document = RowsToText();
    std::string result;
    count = IsMultiLinePattern() ? ::ReplaceAllInText(*matcher, document, replacement, result)
                                 : ReplaceAllByLines(*matcher, document, replacement, result);
    if (count > 0) {
        SelectAll();
        PutReplacedSelection(std::move(result), EndsWithLineBreak());
    }
    return count;
}

int TMorvaEditorOnig::ReplaceAll(const std::string& Replacement, bool Regexp, bool WholeText) {
    if (!FOnig)
        return TMorvaEditorAWK::ReplaceAll(Replacement, Regexp, WholeText);
    return Guarded(0, [&] { return ReplaceAllInDocument(Replacement); });
}

int TMorvaEditorOnig::ReplaceAllForward(const std::string& Replacement, bool Regexp, bool FromTop) {
    if (!FOnig)
        return TMorvaEditorAWK::ReplaceAllForward(Replacement, Regexp, FromTop);
    return Guarded(0, [&] { return FromTop ? ReplaceAllInDocument(Replacement) : ReplaceFromCaret(Replacement); });
}

// Searches the edited text again after each replacement. A hit that leaves nothing selected ends
// the loop uncounted, so it cannot be met over and over.
int TMorvaEditorOnig::ReplaceFromCaret(const std::string& Replacement) {
    int count = 0;
    while (FindNextHit()) {
        CommitHitSelection();
        if (!GetSelected())
            break;
        SetSelText(ExpandReplacement(Replacement));
        ++count;
    }
    return count;
}
