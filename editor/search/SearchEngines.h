#pragma once
// The two search engines of the document editors without the editor itself: they take the find
// text and option set, and answer for one logical line or one given text. The editor gives them
// its lines and shows their hits. Each keeps its compiled pattern until the find text or the
// options change, so a search compiles once, not once per row or per paint.
#include "editor/search/SearchInfo.h"
#include "editor/search/TextMatcher.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The option set the engine in force keeps of the given one.
TMorvaExSearchOptions ReduceSearchOptions(TMorvaExSearchOptions given, bool onigLoaded);

// Hits longer than this are refused by the built-in engine's text searches.
constexpr int kMaxBuiltInHitLength = 250;

class TSearchEngineBase {
public:
    virtual ~TSearchEngineBase() = default;
    void SetFindString(std::string_view text);
    const std::string& FindString() const { return FFindString; }
    void SetOptions(TMorvaExSearchOptions options);
    TMorvaExSearchOptions Options() const { return FOptions; }

protected:
    // The matcher of the current find text and options, made on first use after a change. A
    // pattern that does not compile raises its error again on every use without being compiled
    // again, so that painting row after row does not recompile it.
    TTextMatcher& Matcher();
    virtual std::unique_ptr<TTextMatcher> MakeMatcher() = 0;
    std::string FFindString;
    TMorvaExSearchOptions FOptions;

private:
    void Forget();
    std::unique_ptr<TTextMatcher> FMatcher;
    std::exception_ptr FCompileError;
};

// The built-in matcher: plain text or the AWK-style regular expression.
class TBuiltInSearch : public TSearchEngineBase {
public:
    // The hits of a logical line in ascending Start; a regular expression sees the line followed
    // by CR LF when it has a line break; a pattern that does not compile is searched as plain text.
    int CollectLineHits(std::string_view line, bool hasLineBreak, std::vector<TSearchInfo>& hits);
    // The first and last match in the text, 1-based, 0 and length 0 for none or one longer than
    // the limit. A bad regular expression raises EAWKStrError.
    int FindInText(std::string_view text, int& length);
    int FindLastInText(std::string_view text, int& length);
    // False for a regular expression that spans lines; sets MultiLinePattern when this engine
    // cannot search it at all (a "\n" left after escape expansion).
    bool CanSearchByRow(std::string_view pattern);
    bool MultiLinePattern() const { return FMultiLinePattern; }
    std::string ExpandReplacement(std::string_view text) const;

protected:
    std::unique_ptr<TTextMatcher> MakeMatcher() override;

private:
    bool FMultiLinePattern = false;
};

// The run-time library. Raises EOnigRetryLimit from any search that gives up.
class TOnigSearch : public TSearchEngineBase {
public:
    explicit TOnigSearch(const TOnigLibrary& lib) : FLib(lib) {}

    int FindLineFeedCount() const { return FFindLineFeedCount; }
    void SetFindLineFeedCount(int count); // values below 1 are ignored

    // The hits of a logical line (no line break appended) with their groups; with
    // moSelectAreaSearch only those whose start or end offset `inArea` accepts. 0 for an empty find
    // text, a pattern that spans lines or one that does not compile.
    int CollectLineHits(std::string_view line, std::vector<TSearchInfo>& hits,
                        const std::function<bool(int offset)>& inArea = {});
    // The hits of the highlight text (plain, blind to case, whole words only).
    int CollectHighlightHits(std::string_view subject, std::string_view highlight, std::vector<TSearchInfo>& hits);
    // A pattern that spans lines, in a window of lines joined by CR LF: the first hit starting at
    // or after `from` (with groups).
    bool FindInWindow(std::string_view window, std::size_t from, TSearchInfo& hit);
    // Every hit of the line replaced, each with its own back-references; with moSelectAreaSearch
    // only the hits `inArea` accepts, as CollectLineHits. Gives the count.
    int ReplaceInLine(std::string_view line, TReplaceInfo& info, const std::function<bool(int offset)>& inArea = {});
    // The replacement for one hit: every line-break escape becomes CR LF, then escapes and
    // back-references in one pass with moRegexp.
    std::string ExpandReplacement(std::string_view text, const std::vector<std::string>& groups) const;
    bool IsMultiLinePattern() const { return SpansLines(FFindString, FOptions); }
    // Whether a find text with these options asks for a CR or a LF once its escapes are expanded.
    static bool SpansLines(std::string_view findText, TMorvaExSearchOptions options);
    std::string Version() const { return FLib.Version(); }
    std::string Notice() const { return FLib.Copyright(); }

protected:
    std::unique_ptr<TTextMatcher> MakeMatcher() override;

private:
    TOnigMatcher* CurrentMatcher(); // nullptr when the pattern does not compile
    const TOnigLibrary& FLib;
    int FFindLineFeedCount = 5;
    // The highlight text's matcher, kept until the text changes.
    std::string FHighlightText;
    std::unique_ptr<TOnigMatcher> FHighlight;
};
