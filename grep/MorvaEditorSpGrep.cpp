#include "MorvaEditorSpGrep.h"

#include "EncodingCodes.h"
#include "StringHelpers.h"
#include "TextMatcher.h"

#include <QCoreApplication>

#include <cstring>

namespace {
constexpr std::string_view kBreak = "\r\n";

// The byte just past the kPumpInterval-th line break from Start, or the end of the text.
std::size_t ChunkEnd(std::string_view Text, std::size_t Start, int Lines) {
    std::size_t pos = Start;
    for (int n = 0; n < Lines; ++n) {
        const std::size_t found = Text.find(kBreak, pos);
        if (found == std::string_view::npos)
            return Text.size();
        pos = found + kBreak.size();
    }
    return pos;
}
} // namespace

TMorvaEditorSpGrep::TMorvaEditorSpGrep(QWidget* Parent) : TMorvaEditorSP(Parent) {
    SetUndoListMax(0);
    SetWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TMorvaEditorSpGrep::Pump() { QCoreApplication::processEvents(); }

bool TMorvaEditorSpGrep::LoadForRun(const QString& FileName, std::uint8_t Encoding) {
    BeginDrawLock();
    SetText(std::string());
    EndDrawLock();
    SetReadOnly(false);
    FDetectedEncoding = FEncoding = EditorEncoding::ShiftJIS;
    FLineEnd = 0;
    return LoadFromFileSync(FileName, Encoding, 0);
}

TMorvaEditorSpGrep::TRoundTrip TMorvaEditorSpGrep::RoundTrip() const {
    if (FDetectedEncoding == EditorEncoding::Undetermined || FEncoding == EditorEncoding::Undetermined)
        return TRoundTrip::Undetermined;
    if (FLoadNullCount > 0)
        return TRoundTrip::NullBytes;
    if (FLoadUnmappable)
        return TRoundTrip::Unmappable;
    return TRoundTrip::Safe;
}

std::vector<TGrepHit> TMorvaEditorSpGrep::FindAllHits(const std::function<bool()>& Cancelled) {
    std::vector<TGrepHit> hits;
    const std::string text = GetDocumentText(false);
    std::unique_ptr<TTextMatcher> matcher = MakeMatcher();
    matcher->SetSubject(text);
    // The line of the last hit: its row, where it starts and where its break is.
    int row = 0;
    std::size_t lineStart = 0, lineEnd = text.find(kBreak);
    if (lineEnd == std::string::npos)
        lineEnd = text.size();
    TTextMatch match;
    std::size_t from = 0;
    while (from <= text.size() && matcher->FindFrom(from, match)) {
        while (match.Start > lineEnd && lineEnd < text.size()) {
            lineStart = lineEnd + kBreak.size();
            lineEnd = text.find(kBreak, lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = text.size();
            ++row;
        }
        hits.push_back({row, int(match.Start - lineStart), text.substr(lineStart, lineEnd - lineStart)});
        if (Cancelled && Cancelled())
            break;
        // A match is never empty, so the next search starts further on.
        from = std::max(match.End, match.Start + 1);
    }
    return hits;
}

int TMorvaEditorSpGrep::GetSelStartCol() const {
    if (!HasSelection())
        return -1;
    return SelStartCol();
}

int TMorvaEditorSpGrep::ReplaceAllHits(const std::string& Replacement) {
    const std::string text = GetDocumentText(false);
    std::unique_ptr<TTextMatcher> matcher = MakeMatcher();
    std::string result;
    int count = 0;
    if (CanSearchByRow(FindString())) {
        // Line by line, a block of lines at a time with the events handled between blocks.
        const std::string_view all(text);
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = ChunkEnd(all, start, kPumpInterval);
            std::string piece;
            count += ReplaceAllByLines(*matcher, all.substr(start, end - start), Replacement, piece);
            result += piece;
            start = end;
            Pump();
        }
    } else {
        count = ReplaceAllInText(*matcher, text, Replacement, result);
        Pump();
    }
    if (count > 0)
        SetTextFromReplace(std::move(result));
    return count;
}

int TMorvaEditorSpGrep::DeleteLinesByHits(bool WithHits) {
    const std::vector<TGrepHit> hits = FindAllHits();
    if (hits.empty())
        return 0;
    const std::string text = GetDocumentText(false);
    const bool endsWithBreak = EndsWithLineBreak();
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find(kBreak, start);
        if (end == std::string_view::npos) {
            if (start < all.size() || !endsWithBreak)
                lines.push_back(all.substr(start));
            break;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + kBreak.size();
        if (start == all.size() && endsWithBreak)
            break;
    }
    std::vector<bool> hasHit(lines.size(), false);
    for (const TGrepHit& hit : hits)
        if (std::size_t(hit.Row) < hasHit.size())
            hasHit[std::size_t(hit.Row)] = true;
    std::string kept;
    int deleted = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (hasHit[n] == WithHits) {
            ++deleted;
            continue;
        }
        kept.append(lines[n]);
        kept.append(kBreak);
        if (n % kPumpInterval == kPumpInterval - 1)
            Pump();
    }
    if (deleted == 0)
        return 0;
    if (!endsWithBreak && !kept.empty())
        kept.resize(kept.size() - kBreak.size());
    SetText(kept);
    return deleted;
}

int TMorvaEditorSpGrep::TrimLineEnds() {
    return ConvertAllLines(true, [](const std::string& Line) { return RightTrimSpaces(Line); });
}
