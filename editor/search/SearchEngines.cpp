/*
 * Runs searches for two engines behind a shared base that holds the find text, the options and a
 * matcher built on first use. A change of text or options drops that matcher, and the next search
 * builds a new one. Searches set a subject on the matcher, then ask for matches from an offset,
 * and report hits with 1-based starts. The built-in engine falls back to a plain search per line
 * when its expression is rejected, while the library engine treats a rejected pattern as finding
 * nothing.
 */
#include "editor/search/SearchEngines.h"

#include "platform/AWKStr.h"
#include "editor/search/SearchEscapes.h"

// Keeps the options that the engine in use acts on. Without the library, moRegexp with moMatchCase
// comes back as moRegexp alone; with it, both stay and moEscSeq is added, which is dropped
// whenever moRegexp is absent.
TMorvaExSearchOptions ReduceSearchOptions(TMorvaExSearchOptions given, bool onigLoaded) {
    TMorvaExSearchOptions kept;
    if (onigLoaded) {
        kept = given & (moMatchCase | moWholeWord | moSelectAreaSearch);
        if (given & moRegexp)
            kept |= moRegexp | moEscSeq;
    } else if (given & moRegexp) {
        kept = given & (moRegexp | moFuzzy);
    } else {
        kept = given & (moMatchCase | moWholeWord);
    }
    return kept;
}

void TSearchEngineBase::SetFindString(std::string_view text) {
    // Setting the same text again keeps the compiled matcher, so callers may set it before every
    // search at little cost.
    if (text == FFindString)
        return;
    FFindString.assign(text);
    Forget();
}

void TSearchEngineBase::SetOptions(TMorvaExSearchOptions options) {
    if (options == FOptions)
        return;
    FOptions = options;
    Forget();
}

// The stored error must go along with the matcher, or a corrected pattern would keep raising the
// old failure.
void TSearchEngineBase::Forget() {
    FMatcher.reset();
    FCompileError = nullptr;
}

// Builds the matcher once and remembers a failure too: a bad pattern is compiled a single time,
// and later calls rethrow the same exception until Forget clears it.
TTextMatcher& TSearchEngineBase::Matcher() {
    if (FCompileError)
        std::rethrow_exception(FCompileError);
    if (!FMatcher) {
        try {
            FMatcher = MakeMatcher();
        } catch (...) {
            FCompileError = std::current_exception();
            throw;
        }
    }
    return *FMatcher;
}

// --- the built-in engine ---

std::unique_ptr<TTextMatcher> TBuiltInSearch::MakeMatcher() {
    return std::make_unique<TBuiltInMatcher>(FFindString, FOptions);
}

int TBuiltInSearch::CollectLineHits(std::string_view line, bool hasLineBreak, std::vector<TSearchInfo>& hits) {
    hits.clear();
    if (FFindString.empty())
        return 0;
    std::string withBreak;
    std::string_view subject = line;
    TTextMatcher* matcher = nullptr;
    std::unique_ptr<TTextMatcher> plainFallback;
    if (FOptions & moRegexp) {
        try {
            matcher = &Matcher();
            if (hasLineBreak) {
                // The break lets an expression match at or across the line's end. For "abc" the
                // subject has 5 bytes, so a match may begin at offset 3 or later, past the line's
                // own text.
                withBreak.assign(line).append("\r\n");
                subject = withBreak;
            }
        } catch (const EAWKStrError&) {
            // The throw came before the break was added, so the plain search sees the bare line.
            // The fallback lives for this call and never replaces the remembered error.
            plainFallback = std::make_unique<TBuiltInMatcher>(FFindString, FOptions & ~moRegexp);
            matcher = plainFallback.get();
        }
    } else {
        matcher = &Matcher();
    }
    matcher->SetSubject(subject);
    TTextMatch m;
    for (std::size_t from = 0; matcher->FindFrom(from, m); from = m.End) {
        TSearchInfo hit;
        hit.Start = static_cast<int>(m.Start) + 1;
        hit.Length = static_cast<int>(m.End - m.Start);
        // Length counts break bytes but MatchText does not: in "abc" with its break, a match over
        // offsets 2 to 5 gives Start 3, Length 3 and the text "c". A match wholly in the break
        // leaves the text empty.
        if (m.Start < line.size())
            hit.MatchText.assign(line.substr(m.Start, std::min(m.End, line.size()) - m.Start));
        hits.push_back(std::move(hit));
    }
    return static_cast<int>(hits.size());
}

namespace {

// Gives the 1-based start, with 0 meaning no hit. A match over the limit also counts as no hit,
// and no shorter one is tried in its place.
int WithinLimit(const TTextMatch& m, int& length) {
    const auto len = static_cast<int>(m.End - m.Start);
    if (len > kMaxBuiltInHitLength) {
        length = 0;
        return 0;
    }
    length = len;
    return static_cast<int>(m.Start) + 1;
}

} // namespace

// Unlike CollectLineHits, this has no plain fallback: an expression that does not compile raises
// from Matcher.
int TBuiltInSearch::FindInText(std::string_view text, int& length) {
    length = 0;
    if (FFindString.empty())
        return 0;
    TTextMatcher& matcher = Matcher();
    matcher.SetSubject(text);
    TTextMatch m;
    return matcher.FindFrom(0, m) ? WithinLimit(m, length) : 0;
}

int TBuiltInSearch::FindLastInText(std::string_view text, int& length) {
    length = 0;
    if (FFindString.empty())
        return 0;
    TTextMatch m;
    return FindLastIn(Matcher(), text, m) ? WithinLimit(m, length) : 0;
}

// Tells whether the pattern can be matched one row at a time. A backslash followed by "n" that
// survives expansion rules that out and sets FMultiLinePattern; a real CR LF rules it out with the
// flag left false. The flag is reset on every call, so it describes the last pattern asked about.
bool TBuiltInSearch::CanSearchByRow(std::string_view pattern) {
    FMultiLinePattern = false;
    if (!(FOptions & moRegexp))
        return true;
    const std::string expanded = ExpandReplacement(pattern);
    if (expanded.find("\\n") != std::string::npos) {
        FMultiLinePattern = true;
        return false;
    }
    return expanded.find("\r\n") == std::string::npos;
}

std::string TBuiltInSearch::ExpandReplacement(std::string_view text) const {
    return (FOptions & moRegexp) ? ::ExpandEscapes(text) : std::string(text);
}

// --- the run-time library ---

void TOnigSearch::SetFindLineFeedCount(int count) {
    // A count below 1 is ignored and the previous one stays.
    if (count >= 1)
        FFindLineFeedCount = count;
}

std::unique_ptr<TTextMatcher> TOnigSearch::MakeMatcher() {
    const std::string pattern = (FOptions & moEscSeq) ? ExpandDocumentEscapes(FFindString) : FFindString;
    return std::make_unique<TOnigMatcher>(FLib, pattern, FOptions);
}

TOnigMatcher* TOnigSearch::CurrentMatcher() {
    try {
        return static_cast<TOnigMatcher*>(&Matcher());
    } catch (const EOnigError&) {
        return nullptr; // a pattern that does not compile finds nothing
    }
}

bool TOnigSearch::SpansLines(std::string_view findText, TMorvaExSearchOptions options) {
    if (!(options & moRegexp))
        return false;
    // Expanded just as MakeMatcher does, so the judgement is made on the text that would be
    // compiled.
    return ::IsMultiLinePattern((options & moEscSeq) ? ExpandDocumentEscapes(findText) : std::string(findText));
}

int TOnigSearch::CollectLineHits(std::string_view line, std::vector<TSearchInfo>& hits,
                                 const std::function<bool(int offset)>& inArea) {
    hits.clear();
    // A pattern that spans lines yields no hits here; FindInWindow makes no such check and takes a
    // window of text instead.
    if (FFindString.empty() || IsMultiLinePattern())
        return 0;
    TOnigMatcher* matcher = CurrentMatcher();
    if (!matcher)
        return 0;
    const bool areaOnly = (FOptions & moSelectAreaSearch) && inArea;
    matcher->SetSubject(line);
    TTextMatch m;
    for (std::size_t from = 0; matcher->FindFrom(from, m); from = m.End) {
        // A match counts when either of its ends lies in the area, so one straddling the edge is
        // kept. A skipped match still moves the search on to its end.
        if (areaOnly && !inArea(static_cast<int>(m.Start)) && !inArea(static_cast<int>(m.End)))
            continue;
        hits.push_back({static_cast<int>(m.Start) + 1, static_cast<int>(m.End - m.Start), {}, std::move(m.Groups)});
    }
    return static_cast<int>(hits.size());
}

int TOnigSearch::CollectHighlightHits(std::string_view subject, std::string_view highlight,
                                      std::vector<TSearchInfo>& hits) {
    hits.clear();
    if (highlight.empty())
        return 0;
    // This matcher is kept apart from the find text's, so highlighting does not disturb it. The
    // text is recorded after construction succeeds; if that throws, the old pair still agrees.
    if (!FHighlight || highlight != FHighlightText) {
        FHighlight = std::make_unique<TOnigMatcher>(FLib, highlight, moWholeWord);
        FHighlightText.assign(highlight);
    }
    TOnigMatcher& matcher = *FHighlight;
    matcher.SetSubject(subject);
    TTextMatch m;
    for (std::size_t from = 0; matcher.FindFrom(from, m); from = m.End)
        hits.push_back({static_cast<int>(m.Start) + 1, static_cast<int>(m.End - m.Start), {}, std::move(m.Groups)});
    return static_cast<int>(hits.size());
}

// The hit's start counts from the window's beginning, not from the offset given, and the hit is
// left untouched when nothing is found.
bool TOnigSearch::FindInWindow(std::string_view window, std::size_t from, TSearchInfo& hit) {
    TOnigMatcher* matcher = CurrentMatcher();
    if (!matcher)
        return false;
    matcher->SetSubject(window);
    TTextMatch m;
    if (!matcher->FindFrom(from, m))
        return false;
    hit = {static_cast<int>(m.Start) + 1, static_cast<int>(m.End - m.Start), {}, std::move(m.Groups)};
    return true;
}

int TOnigSearch::ReplaceInLine(std::string_view line, TReplaceInfo& info, const std::function<bool(int offset)>& inArea) {
    // Set before the search, so a line without hits comes back unchanged.
    info.LineText.assign(line);
    info.LostLineBreak = false;
    std::vector<TSearchInfo> hits;
    if (CollectLineHits(line, hits, inArea) == 0)
        return 0;
    std::string out;
    std::size_t done = 0;
    for (const TSearchInfo& hit : hits) {
        // Relies on hits in rising order without overlap. Replacing the digits of "a1b2" by "x",
        // the hits start at 2 and 4: "a" and "x" go out, done becomes 2, then "b" and "x", giving
        // "axbx".
        out.append(line.substr(done, hit.Start - 1 - done));
        out += ExpandReplacement(info.ReplaceText, hit.Groups);
        done = hit.Start - 1 + hit.Length;
    }
    out.append(line.substr(done));
    info.LineText = std::move(out);
    return static_cast<int>(hits.size());
}

std::string TOnigSearch::ExpandReplacement(std::string_view text, const std::vector<std::string>& groups) const {
    if (!(FOptions & moRegexp))
        return std::string(text);
    // Line-break escapes are expanded before the groups go in, so that step never reads text taken
    // from the document.
    return ::ExpandEscapes(ExpandLineBreakEscapes(text), &groups);
}
