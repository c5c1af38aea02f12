#include "grep/GrepTextSearch.h"

#include "grep/GrepTextBytes.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/TextMatcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// One line of a text with any breaks: its start, where its break starts and where the next line starts.
struct TLineSpan {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
};

// The line that starts at Start: its break is the first CR or LF, a CR LF taken as one.
TLineSpan LineFrom(std::string_view Text, std::size_t Start) {
    const char* const text = Text.data();
    const std::size_t size = Text.size();
    if (Start >= size)
        return {size, size, size};
    const auto* lf = static_cast<const char*>(std::memchr(text + Start, '\n', size - Start));
    const std::size_t beforeLF = lf ? std::size_t(lf - text) : size;
    const auto* cr = static_cast<const char*>(std::memchr(text + Start, '\r', beforeLF - Start));
    const std::size_t end = cr ? std::size_t(cr - text) : beforeLF;
    const std::size_t next = end == size ? size : end + (cr && cr + 1 == lf ? 2 : 1);
    return {Start, end, next};
}

// What a hit puts instead: Text with each of its line breaks written as the break of line-end code Code.
std::string PutFor(std::string Text, std::uint8_t Code) {
    if (Text.find_first_of("\r\n") == std::string::npos)
        return Text;
    TGrepTextFormat format;
    format.LineEnd = Code;
    return WithFileBreaks(WithCRLFBreaks(std::move(Text)), format);
}

#if defined(__x86_64__)
// CountBreaks thirty-two bytes at a time from At on, on processors that have AVX2, as far as whole
// steps go; At is left where the step that did not fit starts.
__attribute__((target("avx2"))) int CountBreaksWide(std::string_view Bytes, std::size_t& At, std::size_t To) {
    // As sixteen bytes at a time; the lanes' counts are summed every 255 steps.
    __m256i counts = _mm256_setzero_si256();
    __m256i sums = _mm256_setzero_si256();
    for (int steps = 0; To - At >= 32 && Bytes.size() - At > 32; At += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(Bytes.data() + At));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(Bytes.data() + At + 1));
        const __m256i lf = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'));
        const __m256i cr = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'));
        const __m256i lone = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8('\n')), cr);
        counts = _mm256_sub_epi8(counts, _mm256_or_si256(lf, lone));
        if (++steps == 255) {
            sums = _mm256_add_epi64(sums, _mm256_sad_epu8(counts, _mm256_setzero_si256()));
            counts = _mm256_setzero_si256();
            steps = 0;
        }
    }
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(counts, _mm256_setzero_si256()));
    alignas(32) std::int64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
    return int(lanes[0] + lanes[1] + lanes[2] + lanes[3]);
}
#endif

// The place after the last CR or LF in Bytes[From, To), sixteen bytes at a time from the end; From
// when there is none.
std::size_t AfterLastBreak(std::string_view Bytes, std::size_t From, std::size_t To) {
    const char* const b = Bytes.data();
    std::size_t p = To;
#if defined(__SSE2__)
    for (; p - From >= 16; p -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + p - 16));
        const unsigned found = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))));
        if (found != 0)
            return p - 16 + std::size_t(32 - std::countl_zero(found));
    }
#endif
    for (; p > From; --p)
        if (b[p - 1] == '\r' || b[p - 1] == '\n')
            return p;
    return From;
}

} // namespace

int CountBreaks(std::string_view Bytes, std::size_t From, std::size_t To, std::size_t& LineStart) {
    const char* const b = Bytes.data();
    std::size_t p = From;
    int breaks = 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        breaks += CountBreaksWide(Bytes, p, To);
#endif
#if defined(__SSE2__)
    // Each LF, and each CR whose next byte (read from sixteen bytes one on) is no LF, counted in the
    // byte lanes; a lane gains at most one a step, so the lanes are emptied every 255 steps.
    const auto load = [b](std::size_t At) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + At)); };
    const auto sum = [](__m128i Counts) {
        const __m128i sums = _mm_sad_epu8(Counts, _mm_setzero_si128());
        return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    };
    __m128i counts = _mm_setzero_si128();
    for (int steps = 0; To - p >= 16 && Bytes.size() - p > 16; p += 16) {
        const __m128i v = load(p);
        const __m128i lf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
        const __m128i cr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
        const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(load(p + 1), _mm_set1_epi8('\n')), cr);
        counts = _mm_sub_epi8(counts, _mm_or_si128(lf, lone));
        if (++steps == 255) {
            breaks += sum(counts);
            counts = _mm_setzero_si128();
            steps = 0;
        }
    }
    breaks += sum(counts);
#endif
    for (; p < To; ++p)
        if (b[p] == '\n' || (b[p] == '\r' && (p + 1 == Bytes.size() || b[p + 1] != '\n')))
            ++breaks;
    // Only the line that holds To is wanted: it starts after the last break, looked for from the end.
    if (const std::size_t after = AfterLastBreak(Bytes, From, To); after > From)
        LineStart = after;
    return breaks;
}

namespace {

// What a placeholder "?" is searched as: a byte that is a character of its own in Shift-JIS but no
// character a text typed in the boxes turns into, so that "." and classes take it and no literal does.
constexpr char kPlaceholderStandIn = char(0xFF);

// The hits of one subject, the whole text or one line of it, onto Hits.
class THitCollector {
public:
    THitCollector(std::string_view Text, const TGrepHitSearch& How, std::vector<TGrepHit>& Hits)
        : FText(Text), FHow(How), FHits(Hits) {}

    void Add(int Row, const TLineSpan& Line, std::size_t Start) {
        FHits.push_back({Row, EditorColumn(Line.Start, Start), std::string(FText.substr(Line.Start, Line.End - Line.Start))});
    }
    bool Cancelled() const { return FHow.Cancelled && FHow.Cancelled(); }
    std::size_t Count() const { return FHits.size(); }
    // Drops the hits added since there were Count of them.
    void DropFrom(std::size_t Count) { FHits.resize(Count); }

private:
    // The column of Start in the line from LineStart with every twin counted as the one byte it shows as.
    int EditorColumn(std::size_t LineStart, std::size_t Start) const {
        std::size_t column = Start - LineStart;
        if (FHow.Twins) {
            const auto first = std::lower_bound(FHow.Twins->begin(), FHow.Twins->end(), LineStart);
            column -= std::size_t(std::lower_bound(first, FHow.Twins->end(), Start) - first);
        }
        return int(column);
    }
    std::string_view FText;
    const TGrepHitSearch& FHow;
    std::vector<TGrepHit>& FHits;
};

// Every hit with the whole text as the subject, from From on; a hit that starts inside a line's break
// belongs to that line. From is left where the search was when it raised.
void FindHitsInWholeText(TTextMatcher& Matcher, std::string_view Searched, THitCollector& Hits, std::size_t& From) {
    Matcher.SetSubject(Searched);
    // The line of the last hit and its row.
    int row = 0;
    TLineSpan line = LineFrom(Searched, 0);
    TTextMatch match;
    From = 0;
    while (From <= Searched.size() && Matcher.FindPlaceFrom(From, match)) {
        while (match.Start >= line.Next && line.End < Searched.size()) {
            line = LineFrom(Searched, line.Next);
            ++row;
        }
        Hits.Add(row, line, match.Start);
        if (Hits.Cancelled())
            return;
        // A match is never empty, so the next search starts further on.
        From = std::max(match.End, match.Start + 1);
    }
}

// Every hit with each line as a subject of its own, from the line Row that starts at Start on. A line
// whose search gives up keeps none of its hits; it is counted when the caller asks for that, else the
// give-up goes on to the caller.
void FindHitsByRow(TTextMatcher& Matcher, std::string_view Searched, int* GaveUpLines, THitCollector& Hits, int Row = 0,
                   std::size_t Start = 0) {
    for (; Start < Searched.size(); ++Row) {
        // The lines before the next place where something every match holds stands hold no hit.
        const std::size_t likely = Matcher.NextLikelyPlace(Searched, Start);
        if (likely == std::string_view::npos)
            return;
        if (likely > Start) {
            std::size_t lineStart = Start;
            Row += CountBreaks(Searched, Start, likely, lineStart);
            Start = lineStart;
        }
        const TLineSpan line = LineFrom(Searched, Start);
        Start = line.Next;
        if (line.End == line.Start)
            continue; // an empty line holds no hit: a match is never empty
        const std::string_view subject = Searched.substr(line.Start, line.End - line.Start);
        const std::size_t before = Hits.Count();
        try {
            Matcher.SetSubject(subject);
            TTextMatch match;
            for (std::size_t from = 0; from <= subject.size() && Matcher.FindPlaceFrom(from, match);
                 from = std::max(match.End, match.Start + 1)) {
                Hits.Add(Row, line, line.Start + match.Start);
                if (Hits.Cancelled())
                    return;
            }
        } catch (const EOnigRetryLimit&) {
            if (!GaveUpLines)
                throw;
            Hits.DropFrom(before);
            ++*GaveUpLines;
        }
        if (Hits.Cancelled())
            return;
    }
}

} // namespace

std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text, const TGrepHitSearch& How) {
    std::vector<TGrepHit> hits;
    std::string standIns;
    std::string_view searched = Text;
    if (How.Placeholders && !How.Placeholders->empty()) {
        standIns.assign(Text);
        for (const std::size_t at : *How.Placeholders)
            if (at < standIns.size())
                standIns[at] = kPlaceholderStandIn;
        searched = standIns;
    }
    THitCollector collector(Text, How, hits);
    if (How.Lines == TGrepLines::ByRow) {
        FindHitsByRow(Matcher, searched, How.GaveUpLines, collector);
        return hits;
    }
    std::size_t from = 0;
    try {
        FindHitsInWholeText(Matcher, searched, collector, from);
    } catch (const EOnigRetryLimit&) {
        if (How.Lines != TGrepLines::Either || !How.GaveUpLines)
            throw;
        // On line by line from the line the search was in, whose hits it finds again.
        int row = 0;
        TLineSpan line = LineFrom(searched, 0);
        for (; line.Next <= from && line.End < searched.size(); ++row)
            line = LineFrom(searched, line.Next);
        std::size_t kept = hits.size();
        while (kept > 0 && hits[kept - 1].Row >= row)
            --kept;
        collector.DropFrom(kept);
        FindHitsByRow(Matcher, searched, How.GaveUpLines, collector, row, line.Start);
    }
    return hits;
}

namespace {

// Every match in Text's bytes [From, To) replaced, onto Out; the number of them that changed a byte.
int ReplaceMatchesInto(TTextMatcher& Matcher, std::string_view Text, std::size_t From, std::size_t To,
                       std::string_view Replacement, std::uint8_t NewBreak, std::string& Out) {
    const std::string_view subject = Text.substr(From, To - From);
    Matcher.SetSubject(subject);
    int count = 0;
    std::size_t done = 0;
    TTextMatch m;
    while (Matcher.FindFrom(done, m)) {
        Out.append(subject.substr(done, m.Start - done));
        const std::string put =
            PutFor(Matcher.HasGroups() ? ExpandEscapes(Replacement, &m.Groups) : std::string(Replacement), NewBreak);
        Out.append(put);
        if (put != subject.substr(m.Start, m.End - m.Start))
            ++count;
        done = m.End;
    }
    Out.append(subject.substr(done));
    return count;
}

} // namespace

int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::uint8_t NewBreak, std::string& Result) {
    std::string out;
    out.reserve(Text.size());
    int count = 0;
    if (!ByRow) {
        count = ReplaceMatchesInto(Matcher, Text, 0, Text.size(), Replacement, NewBreak, out);
    } else {
        // Each line is a subject of its own, so anchors and word edges apply to the line.
        for (std::size_t start = 0; start < Text.size();) {
            const TLineSpan line = LineFrom(Text, start);
            count += ReplaceMatchesInto(Matcher, Text, start, line.End, Replacement, NewBreak, out);
            out.append(Text.substr(line.End, line.Next - line.End));
            start = line.Next;
        }
    }
    if (count == 0)
        return 0;
    Result = std::move(out);
    return count;
}
