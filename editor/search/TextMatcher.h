#pragma once
// The engine-facing matchers: one interface over the built-in matcher (plain text or the AWK-style
// regular expression) and the run-time library, and the whole-text searches and replacements on
// top of it. Each search sees the whole text, so anchors and word edges apply to the text as it
// stands; an empty match is never a hit, and the search steps one whole character past it.
#include "editor/search/LineEndPattern.h"
#include "editor/search/OnigRegex.h"
#include "editor/search/RequiredLiteral.h"
#include "encoding/SearchOptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TAWKStrEx;
class TSjisCaseFold;

struct TTextMatch {
    std::size_t Start = 0; // 0-based
    std::size_t End = 0;
    std::vector<std::string> Groups; // filled by the library matcher only
};

class TTextMatcher {
public:
    explicit TTextMatcher(bool wholeWord) : FWholeWord(wholeWord) {}
    virtual ~TTextMatcher() = default;

    // The text searched next; it must outlive the searches.
    virtual void SetSubject(std::string_view text) { FText = text; }
    // The first non-empty match starting at or after byte `from` (a character boundary) that
    // passes the whole-word rule when asked.
    bool FindFrom(std::size_t from, TTextMatch& match) { return Find(from, match, true); }
    // The same match with its place only: Groups is left empty, for a caller that needs no more.
    bool FindPlaceFrom(std::size_t from, TTextMatch& match) { return Find(from, match, false); }
    // Whether matches carry capture groups for back-references.
    virtual bool HasGroups() const { return false; }
    // The first place at or after `from` in a text of lines where something stands that every match
    // holds, so that a search line by line may pass over the lines before the one holding it: npos
    // when no match can follow, `from` when nothing is proven.
    virtual std::size_t NextLikelyPlace(std::string_view, std::size_t from) const { return from; }

protected:
    // The first match at or after `from`, empty ones included; its groups' texts when `groups`.
    virtual bool FindRaw(std::size_t from, TTextMatch& match, bool groups) = 0;
    std::string_view FText;

private:
    bool Find(std::size_t from, TTextMatch& match, bool groups);
    bool FWholeWord;
};

// The built-in engine with its reduced option set: a regular expression ({moRegexp}, maybe with
// moFuzzy) or plain text (moMatchCase, moWholeWord). Raises EAWKStrError for a bad pattern.
class TBuiltInMatcher : public TTextMatcher {
public:
    TBuiltInMatcher(std::string_view findText, TMorvaExSearchOptions options);
    ~TBuiltInMatcher() override;
    void SetSubject(std::string_view text) override;

protected:
    bool FindRaw(std::size_t from, TTextMatch& match, bool groups) override;

private:
    std::unique_ptr<TAWKStrEx> FRegex;
    std::string FPattern;   // plain: lower-cased unless matching case
    bool FFoldCase = false; // plain and blind to case
    std::string FLowered;   // the subject lower-cased, when FFoldCase
};

// The run-time library: Ruby syntax with moRegexp, else the text as it stands; groups for every
// match. Raises EOnigError for a bad pattern and EOnigRetryLimit from a search that gives up.
// Blind to case, the pattern is folded and matched with its case over the folded text wherever
// folding keeps its meaning (SjisCaseFold.h), which costs what a search with case costs.
class TOnigMatcher : public TTextMatcher {
public:
    TOnigMatcher(const TOnigLibrary& lib, std::string_view findText, TMorvaExSearchOptions options);
    void SetSubject(std::string_view text) override;
    // Back-references belong to regular expressions only.
    bool HasGroups() const override { return FRegexp; }
    std::size_t NextLikelyPlace(std::string_view text, std::size_t from) const override;
    const TOnigRegex& Regex() const { return FRegex; }

protected:
    bool FindRaw(std::size_t from, TTextMatch& match, bool groups) override;

private:
    struct TCaseForm;
    TOnigMatcher(const TOnigLibrary& lib, const TCaseForm& form, TMorvaExSearchOptions options);
    // The first match from `from` in the lines holding a required literal: the library runs on
    // those lines only, with the whole text around them for anchors, or, over text folded, on the
    // line folded with the line feeds around it.
    bool SearchLinesWithLiteral(std::size_t from, TOnigMatch& match);
    // The line of text around found, from `from` on at most: where it starts and where its line feed
    // stands (or the text ends).
    static void LineAround(std::string_view text, std::size_t from, std::size_t found, std::size_t& lineStart,
                           std::size_t& lineEnd);
    // Folds the whole line around found into FLine.
    void FoldLineAround(std::size_t found);
    // The first match starting in [lineStart, lineEnd] of a line of searched that holds a literal.
    bool SearchLine(std::string_view searched, std::size_t lineStart, std::size_t lineEnd, TOnigMatch& match) const;
    bool FRegexp;
    TOnigRegex FRegex;
    TRequiredLiterals FLiterals; // every match contains one of them, when that is proven; else none
    bool FLiteralEnds;           // there is one, and every match ends with it
    bool FFoldLiteral;           // blind to case: the literals' letters are found in either case
    TRequiredLiterals FTextLiterals; // the same of the text as given, before any folding
    bool FFoldTextLiterals;          // ... and whether their letters are found in either case
    const TSjisCaseFold* FCaseFold;  // the text is searched folded
    bool FFoldLines;                 // ... a line at a time, those holding one of FTextLiterals
    std::string FFolded;             // the subject folded, when FCaseFold and not FFoldLines
    // With literals, the last line searched folded: its place in the subject (FLineEnd npos for
    // none yet) and its folded bytes between the line feeds around it.
    std::size_t FLineStart = 0, FLineEnd = std::string_view::npos;
    std::string FLine;
    std::string_view FSearched;     // what the library searches: the subject or its folded form
    TOnigMatch FMatch;    // the last search's places, their room kept from search to search
};

// The matcher of the engine in force: the library when it is loaded, else the built-in one.
std::unique_ptr<TTextMatcher> MakeTextMatcher(std::string_view findText, TMorvaExSearchOptions options,
                                              const TOnigLibrary* lib);

// The last match of the text, or false.
bool FindLastIn(TTextMatcher& matcher, std::string_view text, TTextMatch& match);

// Replaces every match of the text in one pass; with groups, the replacement's escapes and
// back-references are expanded for each match, once, else it is used as given. Gives the number
// of matches; the result is the text when there is none.
int ReplaceAllInText(TTextMatcher& matcher, std::string_view text, std::string_view replacement, std::string& result);

// The same, line by line (lines end in CR LF, LF or CR); the result has CR LF after every line.
int ReplaceAllByLines(TTextMatcher& matcher, std::string_view text, std::string_view replacement, std::string& result);
