/*
 * Runs find and replace over the editor's rows, with FBuiltIn as the matching engine.
 * CanSearchByRow picks the route: line by line through HitAfter and HitBefore, whose hits gather
 * in FHitList, or over the joined text of RowsToText. The same call sets FMultiLinePattern, so it
 * has to come before that flag is read. Hit positions count from 1 while caret and selection
 * offsets count from 0, which the comparisons and the - 1 terms rely on. When a match gives up
 * with EOnigRetryLimit, the line walk notes the line and goes on; in the dialog's searches and the
 * replacements outside that walk, Guarded reports it and returns the failure value.
 */
#include "editor/MorvaEditorAWK.h"

#include "base/messages/MessageDialogs.h"
#include "editor/WholeLines.h"
#include "editor/search/OnigRegex.h"
#include "engine/EditorScreenStrings.h"
#include "encoding/EncodingCodes.h"
#include "platform/AWKStr.h"

#include <algorithm>

namespace {
// Without word wrap a hit starting beyond this byte of its line is out of reach of the row walk.
constexpr int kRowWalkLimit = 0x8000;
} // namespace

TMorvaEditorAWK::TMorvaEditorAWK(QWidget* Parent) : TMorvaEditorBase(Parent) {
    // The member is public and tested before each call, so an owner may put another handler here
    // or clear it to silence the messages.
    OnSearchStopped = [this](const QString& Message) { ShowMessageW(Message, window()); };
}

const QString& TMorvaEditorAWK::SearchStoppedMessage() {
    static const QString text = QStringLiteral("検索パターンが複雑すぎるため、検索を中止しました。テキストは変更されていません。");
    return text;
}

void TMorvaEditorAWK::RefreshFindMark() {
    if (ExMarks()->FindMark()->Visible() && isVisible())
        Invalidate();
}

void TMorvaEditorAWK::SetFindString(const std::string& Text) {
    if (Text == FFindString)
        return;
    // The find text is held twice, here and in FBuiltIn, and both copies must change together: the
    // walk matches with FBuiltIn's, the replacements build their matcher from this one.
    FFindString = Text;
    FBuiltIn.SetFindString(Text);
    RefreshFindMark();
}

void TMorvaEditorAWK::SetHighlightText(const std::string& Text) {
    if (Text == FHighlightText)
        return;
    FHighlightText = Text;
    if (FHighlightEnabled && isVisible())
        Invalidate();
}

void TMorvaEditorAWK::SetHighlightEnabled(bool On) {
    FHighlightEnabled = On;
    if (isVisible())
        Invalidate();
}

void TMorvaEditorAWK::ApplySearchOptions(TMorvaExSearchOptions Options) {
    // The reduced options are what is compared and stored, so a change only in options that the
    // reduction drops causes no repaint.
    const TMorvaExSearchOptions kept = ReduceSearchOptions(Options, false);
    if (kept == FExSearchOptions)
        return;
    FExSearchOptions = kept;
    FBuiltIn.SetOptions(kept);
    RefreshFindMark();
}

std::unique_ptr<TTextMatcher> TMorvaEditorAWK::MatcherFor(const std::string& Pattern,
                                                          TMorvaExSearchOptions Options) const {
    // Reduced here as well, because PatternRefusal passes on its caller's options as they came.
    return MakeTextMatcher(Pattern, ReduceSearchOptions(Options, false), nullptr);
}

QString TMorvaEditorAWK::PatternRefusal(const std::string& Pattern, TMorvaExSearchOptions Options) const {
    try {
        // The matcher is built only to see whether the pattern raises, and is dropped at once.
        MatcherFor(Pattern, Options);
    } catch (const EOnigError& Error) {
        return SJISToWide(Error.what());
    } catch (const EAWKStrError& Error) {
        return SJISToWide(Error.what());
    }
    return QString();
}

int TMorvaEditorAWK::HitEndOffset() const { return GetSelStart() + (HasSelection() ? GetSelLength() : 0); }

// Counted from the first display row of the logical line, not from the caret's own row, so that
// under word wrap it can be compared with a hit's Start.
int TMorvaEditorAWK::CaretLineOffset() const { return RowColToOffset(FirstRowOfLine(Row()), Row(), Col()); }

void TMorvaEditorAWK::StoreSearchArea() {
    FSearchArea = {SelStartRow(), SelEndRow(), SelStartCol(), SelEndCol()};
}

// The start column is inside the area and the end column outside. With rows 2 to 4, FirstCol 5 and
// LastCol 3, (2,5) and (4,2) are in, (2,4) and (4,3) are out. Until an area is stored, LastRow is
// -1 and no row passes.
bool TMorvaEditorAWK::InSearchArea(int Row, int Col) const {
    const TSearchArea& a = FSearchArea;
    if (Row < a.FirstRow || Row > a.LastRow)
        return false;
    if (Row == a.FirstRow && Col < a.FirstCol)
        return false;
    if (Row == a.LastRow)
        return Col < a.LastCol;
    // The column just behind the row's text still counts as inside, hence <= here and < on the
    // last row.
    return Col <= ExpandedRowLength(Row);
}

// ---- The engine

int TMorvaEditorAWK::CollectRowHits(int Row) {
    // Cleared before the checks, so an early return leaves no hits of another line behind.
    ClearHits();
    if (FFindString.empty() || Row < 0 || Row >= GetRowCount())
        return 0;
    return FBuiltIn.CollectLineHits(LineTextOfRow(Row), LineHasBreak(Row), FHitList);
}

int TMorvaEditorAWK::FindInText(std::string_view Text, int& Length) { return FBuiltIn.FindInText(Text, Length); }

int TMorvaEditorAWK::FindLastInText(std::string_view Text, int& Length) {
    return FBuiltIn.FindLastInText(Text, Length);
}

bool TMorvaEditorAWK::CanSearchByRow(const std::string& Pattern) {
    const bool byRow = FBuiltIn.CanSearchByRow(Pattern);
    // Taken over on each call, since callers look at FMultiLinePattern right afterwards to tell a
    // refused pattern from one that needs the whole text.
    FMultiLinePattern = FBuiltIn.MultiLinePattern();
    return byRow;
}

std::string TMorvaEditorAWK::ExpandReplacement(std::string_view Text) { return FBuiltIn.ExpandReplacement(Text); }

std::string TMorvaEditorAWK::ReplacementFor(const TTextMatcher& Matcher, const std::string& Replacement) {
    // A matcher with groups expands escapes and back-references for each match itself.
    return Matcher.HasGroups() ? Replacement : ExpandReplacement(Replacement);
}

// ---- The walk from hit to hit

bool TMorvaEditorAWK::CollectWalkHits(int Row) {
    // Only the retry limit is swallowed here; a bad pattern or another error leaves the walk and
    // goes to the caller.
    try {
        CollectRowHits(Row);
        return true;
    } catch (const EOnigRetryLimit&) {
        FHitList.clear();
        // Keeps the row of the first line passed in walking order, which in a backward search is
        // the one nearest the caret.
        if (FSkippedLines++ == 0)
            FFirstSkippedRow = FirstRowOfLine(Row);
        return false;
    }
}

void TMorvaEditorAWK::TellSkippedLines() {
    if (FSkippedLines > 0 && OnSearchStopped)
        OnSearchStopped(SkippedLinesMessage(FSkippedLines, RowToLine(FFirstSkippedRow) + 1));
    // Reset even when no handler is set, so that the next walk counts from zero.
    FSkippedLines = 0;
}

QString TMorvaEditorAWK::SkippedLinesMessage(int Lines, int FirstLine) {
    return QStringLiteral("検索パターンが複雑すぎるため、%1行を検索できませんでした（最初は%2行目）。").arg(Lines).arg(FirstLine);
}

// The result points into FHitList and holds only until the hits are collected or cleared again.
const TSearchInfo* TMorvaEditorAWK::HitAfter(int Row, int Offset) {
    if (!CollectWalkHits(Row))
        return nullptr;
    for (const TSearchInfo& hit : FHitList) {
        // Hits come in ascending order, so once one lies beyond the limit the rest do too.
        if (!WordWrap() && hit.Start > kRowWalkLimit)
            return nullptr;
        // Start counts from 1, so a hit beginning right at the caret is taken: with the caret at
        // 5, Start 6 passes and Start 5 does not. Adjacent hits are therefore not lost.
        if (hit.Start > Offset)
            return &hit;
    }
    return nullptr;
}

const TSearchInfo* TMorvaEditorAWK::HitBefore(int Row, int Offset) {
    if (!WordWrap())
        Offset = std::min(Offset, kRowWalkLimit);
    if (!CollectWalkHits(Row))
        return nullptr;
    const TSearchInfo* found = nullptr;
    for (const TSearchInfo& hit : FHitList)
        if (hit.Start <= Offset)
            found = &hit;
    return found;
}

void TMorvaEditorAWK::ShowHit(int Row, int Start, int Length) {
    // The line's document offset plus the hit's place in it: a line at 200 with Start 5 gives 204.
    SetSelStart(RowColToOffset(0, FirstRowOfLine(Row), 0) + Start - 1);
    SetHitSelLength(Length);
}

bool TMorvaEditorAWK::FindNextHit() {
    const int count = GetRowCount();
    int row = Row();
    if (row >= count)
        return false;
    int offset = CaretLineOffset();
    // In this style the caret can stand at the start of the shown hit, which HitAfter would return
    // again, so the search moves on by the caret's width.
    if (HitStyle() == hsCaret && GetHitSelected())
        offset += HitCaretWidth();
    FSkippedLines = 0;
    bool found = false;
    while (row < count && !found) {
        if (const TSearchInfo* hit = HitAfter(row, offset)) {
            // Copied before the selection moves, because hit points into FHitList.
            const int start = hit->Start, length = hit->Length;
            ShowHit(row, start, length);
            found = true;
        }
        // The hits were those of the whole logical line, so its remaining wrapped rows are passed
        // over.
        row = LastRowOfLine(row) + 1;
        offset = 0;
    }
    TellSkippedLines();
    return found;
}

bool TMorvaEditorAWK::FindPrevHit() {
    // With a hit or a selection shown the search starts at its start: a forward find leaves the
    // caret at the end of its hit, which would otherwise be found again.
    const bool fromSelection = HasSelection();
    int row = std::min(fromSelection ? SelStartRow() : Row(), GetRowCount() - 1);
    if (row < 0)
        return false;
    int offset = fromSelection ? RowColToOffset(FirstRowOfLine(row), row, SelStartCol()) : CaretLineOffset();
    FSkippedLines = 0;
    bool found = false;
    while (row >= 0 && !found) {
        if (const TSearchInfo* hit = HitBefore(row, offset)) {
            const int start = hit->Start, length = hit->Length;
            ShowHit(row, start, length);
            // The caret goes back to the hit's start, so that the next backward step begins before
            // this hit.
            if (HitStyle() != hsCaret)
                MoveCaretByOffset(FirstRowOfLine(row), start - 1);
            found = true;
            break;
        }
        row = FirstRowOfLine(row) - 1;
        // Two more than the text, to take in hits on the line break: a line of 10 bytes gives 12,
        // which admits Start 11 and 12.
        if (row >= 0)
            offset = int(LineTextOfRow(row).size()) + 2;
    }
    TellSkippedLines();
    return found;
}

bool TMorvaEditorAWK::SearchTextForward() {
    BeginCaretHide();
    const int from = HitEndOffset();
    const std::string text = RowsToText();
    int length = 0;
    const int pos = from < int(text.size()) ? FindInText(std::string_view(text).substr(from), length) : 0;
    if (pos > 0) {
        // The position is relative to the cut text: from 10 and pos 3 select at 12.
        SetSelStart(from + pos - 1);
        SetHitSelLength(length);
    }
    EndCaretHide();
    return pos > 0;
}

bool TMorvaEditorAWK::SearchTextBackward() {
    if (GetHitSelected())
        SetHitSelLength(0);
    // The text is cut where the selection starts, so a match reaching across that point is not
    // found. As the cut text begins at the document's start, pos needs no offset added.
    const int end = std::min(GetSelStart(), int(RowsToText().size()));
    const std::string text = RowsToText().substr(0, end);
    int length = 0;
    const int pos = FindLastInText(text, length);
    if (pos > 0) {
        SetSelStart(pos - 1);
        SetHitSelLength(length);
    }
    return pos > 0;
}

bool TMorvaEditorAWK::FindFromDialog(const std::string& Pattern, bool Forward) {
    // Pattern only decides the route; the hits come from the text given to SetFindString, which
    // must be set beforehand.
    return Guarded(false, [&] {
        bool found = false;
        if (CanSearchByRow(Pattern))
            found = Forward ? FindNextHit() : FindPrevHit();
        else if (!FMultiLinePattern)
            found = Forward ? SearchTextForward() : SearchTextBackward();
        if (!found || GetSelLength() == 0)
            return false;
        CommitHitSelection();
        return true;
    });
}

bool TMorvaEditorAWK::FindNext(const std::string& Pattern) { return FindFromDialog(Pattern, true); }

bool TMorvaEditorAWK::FindPrevious(const std::string& Pattern) { return FindFromDialog(Pattern, false); }

// ---- Replacing

bool TMorvaEditorAWK::ReplaceHit(const std::string& Replacement, bool) {
    return Guarded(false, [&] {
        const std::string text = ExpandReplacement(Replacement);
        CommitHitSelection();
        if (!HasSelection())
            return false;
        // An empty selection is left unwritten but still counts as success.
        if (GetSelLength() > 0)
            SetSelText(text);
        SetSelLength(0);
        return true;
    });
}

int TMorvaEditorAWK::ReplaceAll(const std::string& Replacement, bool, bool WholeText) {
    return Guarded(0, [&] {
        const bool byRow = CanSearchByRow(FFindString);
        if (FMultiLinePattern)
            return 0;
        const int hitEnd = WholeText ? 0 : HitEndOffset();
        const std::unique_ptr<TTextMatcher> matcher = MakeDocumentMatcher();
        const std::string replacement = ReplacementFor(*matcher, Replacement);
        int count = 0;
        // True means the work is done even with a count of 0; only the box selection mode falls
        // through to the whole-text route.
        if (byRow && hitEnd == 0 && ReplaceEveryLine(*matcher, replacement, count))
            return count;
        const std::string document = RowsToText();
        const std::size_t from = std::min<std::size_t>(hitEnd, document.size());
        std::string result;
        const std::string_view searched = std::string_view(document).substr(from);
        count = byRow ? ReplaceAllByLines(*matcher, searched, replacement, result)
                      : ::ReplaceAllInText(*matcher, searched, replacement, result);
        // The searched part was replaced apart from the text before it, so that head is put back
        // in front: with hitEnd 40 in 100 bytes, the first 40 return unchanged. Without a match
        // the selection is not touched.
        if (count > 0) {
            SelectAll();
            PutReplacedSelection(document.substr(0, from) + result, EndsWithLineBreak());
        }
        return count;
    });
}

int TMorvaEditorAWK::ReplaceForwardLoop(const std::string& Replacement, const std::function<bool()>& FindHit) {
    int count = 0;
    while (FindHit()) {
        // Replacing an empty hit would use up no text, and the loop might never end.
        if (GetSelLength() <= 0) {
            SetSelLength(0);
            break;
        }
        CommitHitSelection();
        SetSelText(Replacement);
        ++count;
    }
    return count;
}

int TMorvaEditorAWK::ReplaceAllForward(const std::string& Replacement, bool, bool FromTop) {
    return Guarded(0, [&] {
        // Cleared because without moRegexp CanSearchByRow is not called, and an earlier pattern's
        // answer would remain.
        FMultiLinePattern = false;
        std::string replacement = Replacement;
        std::function<bool()> findHit = [this] { return FindNextHit(); };
        if (FExSearchOptions & moRegexp) {
            replacement = ExpandReplacement(Replacement);
            if (!CanSearchByRow(FFindString)) {
                if (FMultiLinePattern)
                    return 0;
                findHit = [this] { return SearchTextForward(); };
            }
        }
        // Done after the refusal above, so that a refused pattern leaves the caret where it was.
        if (FromTop)
            SetSelStart(0);
        return ReplaceForwardLoop(replacement, findHit);
    });
}

int TMorvaEditorAWK::ReplaceInSelection(const std::string& Replacement) {
    return Guarded(0, [&] {
        CommitHitSelection();
        const std::string selected = GetSelText();
        // Noted from the selection itself, since a replacement may add or remove a final line
        // break.
        const bool endsWithBreak = !selected.empty() && selected.back() == '\n';
        const std::unique_ptr<TTextMatcher> matcher = MakeDocumentMatcher();
        const std::string replacement = ReplacementFor(*matcher, Replacement);
        std::string result;
        const int count = CanSearchByRow(FFindString) ? ReplaceAllByLines(*matcher, selected, replacement, result)
                                                      : ::ReplaceAllInText(*matcher, selected, replacement, result);
        if (count > 0)
            PutReplacedSelection(result, endsWithBreak);
        return count;
    });
}

bool TMorvaEditorAWK::ReplaceEveryLine(TTextMatcher& Matcher, std::string_view Replacement, int& Count) {
    Count = 0;
    // A box selection takes the replaced text as a box (PutReplacedSelection).
    if (SelectionMode() == 1)
        return false;
    const TEditorScreenStrings& store = ScreenStrings();
    const int rows = store.Count();
    if (rows == 0)
        return true;
    TSelectedLines whole;
    whole.RowCount = rows;
    whole.LastBreak = store.GetRowAttribute(rows - 1) == 0;
    // Matches are never empty, so an empty row (the one a final line break may leave) stays as it is.
    std::string buffer;
    ConvertLinesOf(
        [&](std::string_view Line, std::string& Out) { Count += ::ReplaceAllInText(Matcher, Line, Replacement, Out); },
        whole.Lines, buffer);
    // The edit is made only when something matched.
    if (Count > 0)
        ReplaceSelectedLines(*this, whole, whole.Lines);
    return true;
}

void TMorvaEditorAWK::PutReplacedSelection(std::string Text, bool KeepFinalBreak) {
    // Takes off one line break at most, CR LF or a lone LF: "ab\r\n" goes from 4 bytes to 2,
    // "ab\n" from 3 to 2. The size test keeps a text of just "\n" from being read before its
    // start.
    if (!KeepFinalBreak && !Text.empty() && Text.back() == '\n')
        Text.resize(Text.size() >= 2 && Text[Text.size() - 2] == '\r' ? Text.size() - 2 : Text.size() - 1);
    if (SelectionMode() == 1)
        SetSelTextBox(Text);
    else
        SetSelText(Text);
}
