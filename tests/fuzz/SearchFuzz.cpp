// The search layer over both engines: an options byte, the find text, the replacement and the text
// searched, as NUL-separated parts. Find, find last and replace-all on the whole text and by lines,
// the escapes of find and replacement texts, and the required literals that let the library skip
// to the lines that can match: every match holds one, and skipping finds what a plain search finds;
// the line-end rewrite of patterns reads them as the library does.
#include "platform/AWKStr.h"
#include "tests/fuzz/FuzzSupport.h"
#include "editor/search/LineEndPattern.h"
#include "editor/search/RequiredLiteral.h"
#include "editor/search/SearchEngines.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/TextMatcher.h"

#include <algorithm>
#include <memory>

namespace {

void CheckMatches(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement) {
    Matcher.SetSubject(Text);
    TTextMatch match;
    std::size_t from = 0;
    while (from <= Text.size() && Matcher.FindFrom(from, match)) {
        FuzzCheck(from <= match.Start && match.Start < match.End && match.End <= Text.size(),
                  "a match is a non-empty piece of the text after from");
        from = match.End;
    }
    if (FindLastIn(Matcher, Text, match))
        FuzzCheck(match.Start < match.End && match.End <= Text.size(), "the last match lies in the text");
    std::string result;
    ReplaceAllInText(Matcher, Text, Replacement, result);
    ReplaceAllByLines(Matcher, Text, Replacement, result);
}

// The library's first match with the required literals equals the first match of the same pattern
// searched without them, and the place a search line by line skips to lies no later than in it.
void CheckRequiredLiteral(const TOnigLibrary& Lib, std::string_view Find, bool MatchCase, std::string_view Text) {
    const TRequiredLiterals literals = RequiredLiterals(Find, MatchCase);
    if (literals.empty())
        return;
    std::size_t first = std::string_view::npos;
    for (const std::string& literal : literals)
        first = std::min(first, Text.find(literal));
    FuzzCheck(FindAnyLiteral(Text, literals, 0) == first, "FindAnyLiteral finds the first occurrence");
    const TLinePattern pattern = CrLfLinePattern(Find);
    const TOnigRegex plain(Lib, pattern.Text, true, MatchCase, pattern.CrEndsLines);
    TOnigMatch full;
    const bool found = plain.Search(Text, 0, Text.size(), full);
    if (found)
        FuzzCheck(FindAnyLiteral(Text.substr(full.Begin(), full.End() - full.Begin()), literals, 0, !MatchCase) !=
                      std::string_view::npos,
                  "every match holds a required literal");
    auto matcher = MakeTextMatcher(Find, moRegexp | (MatchCase ? moMatchCase : TMorvaExSearchOptions()), &Lib);
    if (found)
        FuzzCheck(matcher->NextLikelyPlace(Text, 0) < static_cast<std::size_t>(full.End()),
                  "the likely place comes before the first match ends");
    matcher->SetSubject(Text);
    TTextMatch skipped;
    const bool skippedFound = matcher->FindFrom(0, skipped);
    FuzzCheck(skippedFound == found && (!found || (static_cast<int>(skipped.Start) == full.Begin() &&
                                                   static_cast<int>(skipped.End) == full.End())),
              "the search with the literals finds what the plain search finds");
}

// The line-end rewrite changes nothing that a text without line breaks shows: the pattern compiles
// exactly when the library takes it as written, and finds the same first match.
void CheckLineEndRewrite(const TOnigLibrary& Lib, std::string_view Find, bool MatchCase, std::string_view Text) {
    if (Text.find_first_of("\r\n") != std::string_view::npos)
        return;
    std::unique_ptr<TOnigRegex> asWritten;
    try {
        asWritten = std::make_unique<TOnigRegex>(Lib, Find, true, MatchCase);
    } catch (const EOnigError&) {
    }
    std::unique_ptr<TOnigMatcher> rewritten;
    try {
        const TMorvaExSearchOptions options = moRegexp | (MatchCase ? moMatchCase : TMorvaExSearchOptions());
        rewritten = std::make_unique<TOnigMatcher>(Lib, Find, options);
    } catch (const EOnigError&) {
    }
    FuzzCheck(!asWritten == !rewritten, "the rewritten pattern compiles when the pattern as written does");
    if (!asWritten)
        return;
    TOnigMatch written;
    const bool found = asWritten->Search(Text, 0, Text.size(), written);
    rewritten->SetSubject(Text);
    TTextMatch match;
    const bool rewrittenFound = rewritten->FindFrom(0, match);
    FuzzCheck(found == rewrittenFound && (!found || (static_cast<int>(match.Start) == written.Begin() &&
                                                     static_cast<int>(match.End) == written.End())),
              "the rewritten pattern finds what the pattern as written finds");
}

// The library's own "." on lines that end at CR too takes what the class written for it on lines
// that end at LF alone takes: the pattern compiles in both forms or in neither and finds the same
// first match in any text.
void CheckDotForms(const TOnigLibrary& Lib, std::string_view Find, bool MatchCase, std::string_view Text) {
    const TLinePattern classDot = CrLfLinePattern(Find, false);
    const TLinePattern ownDot = CrLfLinePattern(Find);
    std::unique_ptr<TOnigRegex> before, after;
    try {
        before = std::make_unique<TOnigRegex>(Lib, classDot.Text, true, MatchCase, classDot.CrEndsLines);
    } catch (const EOnigError&) {
    }
    try {
        after = std::make_unique<TOnigRegex>(Lib, ownDot.Text, true, MatchCase, ownDot.CrEndsLines);
    } catch (const EOnigError&) {
    }
    FuzzCheck(!before == !after, "the pattern compiles with either form of the dot");
    if (!before)
        return;
    TOnigMatch b, a;
    const bool foundBefore = before->Search(Text, 0, Text.size(), b);
    const bool foundAfter = after->Search(Text, 0, Text.size(), a);
    FuzzCheck(foundBefore == foundAfter && (!foundBefore || b.Groups == a.Groups),
              "the library's own dot finds what the class finds");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const TMorvaExSearchOptions options(input.Byte() & (moMatchCase | moRegexp | moFuzzy | moWholeWord));
    const std::string_view find = input.Part();
    const std::string_view replacement = input.Part();
    const std::string_view text = input.Rest();

    ExpandEscapes(find);
    ExpandLineBreakEscapes(find);
    IsMultiLinePattern(find);
    const std::vector<std::string> groups{std::string(text.substr(0, 4)), std::string(find)};
    ExpandEscapes(replacement, &groups);

    try {
        TBuiltInMatcher builtIn(find, ReduceSearchOptions(options, false));
        CheckMatches(builtIn, text, replacement);
    } catch (const EAWKStrError&) {
    }
    TBuiltInSearch builtInSearch;
    builtInSearch.SetFindString(find);
    builtInSearch.SetOptions(ReduceSearchOptions(options, false));
    std::vector<TSearchInfo> hits;
    builtInSearch.CollectLineHits(text, true, hits);

    const TOnigLibrary* lib = TOnigLibrary::Get();
    FuzzCheck(lib != nullptr, "the regular-expression library loads");
    try {
        TOnigMatcher onig(*lib, find, ReduceSearchOptions(options, true));
        CheckMatches(onig, text, replacement);
        if (options & moRegexp)
            CheckRequiredLiteral(*lib, find, options.testFlag(moMatchCase), text);
    } catch (const EOnigError&) {
    } catch (const EOnigRetryLimit&) {
    }
    if (options & moRegexp) {
        try {
            CheckLineEndRewrite(*lib, find, options.testFlag(moMatchCase), text);
            CheckDotForms(*lib, find, options.testFlag(moMatchCase), text);
        } catch (const EOnigRetryLimit&) {
        }
    }
    TOnigSearch onigSearch(*lib);
    onigSearch.SetFindString(find);
    onigSearch.SetOptions(ReduceSearchOptions(options, true));
    try {
        onigSearch.CollectLineHits(text, hits);
        TReplaceInfo replace;
        replace.ReplaceText = std::string(replacement);
        onigSearch.ReplaceInLine(text, replace);
    } catch (const EOnigRetryLimit&) {
    }
    return 0;
}
