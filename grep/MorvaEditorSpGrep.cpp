/*
 * Holds one file's text in a hidden editor, with CRLF breaks, while the file's encoding and own
 * line breaks wait in fields beside it. TakeFile fills both; the searches and line changes then
 * work on the text, and SaveFormat gives the way back. FLineBreaks runs parallel to the lines when
 * their breaks differ and is empty otherwise, so code that removes lines must remove their entries
 * too.
 */
#include "grep/MorvaEditorSpGrep.h"

#include "encoding/EncodingCodes.h"
#include "base/system/StringHelpers.h"
#include "grep/GrepTextBytes.h"
#include "editor/search/TextMatcher.h"

#include <QCoreApplication>

namespace {
constexpr std::string_view kLineBreak = "\r\n";
// Lines between two turns of the application's event loop while deleting lines.
constexpr int kPumpInterval = 100;
} // namespace

TMorvaEditorSpGrep::TMorvaEditorSpGrep(QWidget* Parent) : TMorvaEditorSP(Parent) {
    SetUndoListMax(0);
    SetWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TMorvaEditorSpGrep::TakeFile(const QString& FileName, TGrepFileText&& File, TRoundTrip Check) {
    BeginDrawLock();
    SetText(WithCRLFBreaks(std::move(File.Text)));
    EndDrawLock();
    SetReadOnly(false);
    FEncoding = File.Format.Encoding;
    FDetectedEncoding = File.DetectedEncoding;
    FLineEnd = File.Format.LineEnd;
    FJisKana = File.Format.Kana;
    FLoadNullCount = File.NullCount;
    FLoadUnmappable = File.Unmappable;
    FLineBreaks = std::move(File.Format.Breaks);
    FJisOldKanji = File.Format.JisOldKanji;
    FRoundTrip = Check;
    FFileName = FileName;
}

void TMorvaEditorSpGrep::SetUniformLineEnd(int LineEnd) {
    // With the list of breaks empty, SaveFormat carries LineEnd alone and HasMixedLineBreaks turns
    // false.
    FLineEnd = LineEnd;
    FLineBreaks.clear();
}

TGrepLines TMorvaEditorSpGrep::SearchLines() {
    // The find text decides first: one that CanSearchByRow refuses needs the whole text, whatever
    // the regular expression option says.
    if (!CanSearchByRow(FindString()))
        return TGrepLines::Whole;
    return (ExSearchOptions() & moRegexp) ? TGrepLines::ByRow : TGrepLines::Either;
}

std::vector<TGrepHit> TMorvaEditorSpGrep::FindAllHits(const std::function<bool()>& Cancelled) {
    // The text searched has the file's own breaks, so that a pattern meets the bytes the file holds.
    const std::string text = WithFileBreaks(GetDocumentText(false), SaveFormat());
    const std::unique_ptr<TTextMatcher> matcher = MakeMatcher();
    TGrepHitSearch how;
    how.Lines = SearchLines();
    how.Cancelled = Cancelled;
    return FindAllHitsIn(*matcher, text, how);
}

int TMorvaEditorSpGrep::GetSelStartCol() const {
    if (!HasSelection())
        return -1;
    return SelStartCol();
}

int TMorvaEditorSpGrep::DeleteLinesByHits(bool WithHits) {
    const std::vector<TGrepHit> hits = FindAllHits();
    if (hits.empty())
        return 0;
    // This copy has CRLF breaks where the searched text had the file's own; the hits still fit
    // because only their row numbers are used, not their offsets.
    const std::string text = GetDocumentText(false);
    const bool endsWithBreak = EndsWithLineBreak();
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    // An end break closes the last line and starts no further one: "a\r\nb\r\n" gives two lines,
    // and so does "a\r\nb". An empty text without an end break counts as one empty line.
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find(kLineBreak, start);
        if (end == std::string_view::npos) {
            if (start < all.size() || !endsWithBreak)
                lines.push_back(all.substr(start));
            break;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + kLineBreak.size();
        if (start == all.size() && endsWithBreak)
            break;
    }
    std::vector<bool> hasHit(lines.size(), false);
    for (const TGrepHit& hit : hits)
        if (std::size_t(hit.Row) < hasHit.size())
            hasHit[std::size_t(hit.Row)] = true;
    std::string kept;
    TGrepLineBreaks keptBreaks;
    int deleted = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // One comparison serves both modes: with WithHits false, a line without a hit compares
        // equal and goes.
        if (hasHit[n] == WithHits) {
            ++deleted;
            continue;
        }
        // A kept line keeps its own break.
        if (n < FLineBreaks.size())
            keptBreaks.push_back(FLineBreaks[n]);
        kept.append(lines[n]);
        kept.append(kLineBreak);
        if (n % kPumpInterval == kPumpInterval - 1)
            QCoreApplication::processEvents();
    }
    if (deleted == 0)
        return 0;
    // Only the last line itself goes without a break: when it is deleted, the line now last keeps its own.
    if (!endsWithBreak && !kept.empty() && hasHit.back() != WithHits)
        kept.resize(kept.size() - kLineBreak.size());
    // For a file with mixed breaks the list shrinks with the text, else the breaks of deleted
    // lines would fall to the lines after them.
    if (!FLineBreaks.empty())
        FLineBreaks = std::move(keptBreaks);
    SetText(kept);
    return deleted;
}

int TMorvaEditorSpGrep::TrimLineEnds() {
    return ConvertAllLines(true, [](std::string_view Line, std::string& Out) { Out += RightTrimSpaces(Line); });
}
