#include "editor/search/TextMatcher.h"

#include "editor/search/AWKStrEx.h"
#include "editor/search/PlainSearch.h"
#include "editor/search/RequiredLiteral.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/SjisCaseFold.h"
#include "editor/search/SjisChars.h"
#include "encoding/WordClass.h"

#include <cstring>
#include <optional>

bool TTextMatcher::Find(std::size_t from, TTextMatch& match, bool groups) {
    while (from <= FText.size() && FindRaw(from, match, groups)) {
        if (match.End > match.Start &&
            (!FWholeWord || IsWholeWordMatch(FText, static_cast<int>(match.Start) + 1,
                                             static_cast<int>(match.End - match.Start))))
            return true;
        if (match.Start >= FText.size())
            return false;
        from = match.Start + CharLengthAt(FText, match.Start);
    }
    return false;
}

TBuiltInMatcher::TBuiltInMatcher(std::string_view findText, TMorvaExSearchOptions options)
    : TTextMatcher(!(options & moRegexp) && (options & moWholeWord)) {
    if (options & moRegexp) {
        FRegex = std::make_unique<TAWKStrEx>();
        FRegex->SetUseFuzzyCharDic(options.testFlag(moFuzzy));
        FRegex->SetRegExp(findText);
        return;
    }
    FFoldCase = !(options & moMatchCase);
    FPattern = FFoldCase ? LowerAnsi(findText) : std::string(findText);
}

TBuiltInMatcher::~TBuiltInMatcher() = default;

void TBuiltInMatcher::SetSubject(std::string_view text) {
    TTextMatcher::SetSubject(text);
    if (FFoldCase)
        FLowered = LowerAnsi(text);
}

bool TBuiltInMatcher::FindRaw(std::size_t from, TTextMatch& match, bool) {
    if (FRegex)
        return FRegex->MatchFrom(FText, from, match.Start, match.End);
    const std::size_t at = FindAligned(FFoldCase ? std::string_view(FLowered) : FText, FPattern, from);
    if (at == std::string_view::npos)
        return false;
    match.Start = at;
    match.End = at + FPattern.size();
    return true;
}

// The pattern as the library compiles it and the case it is matched with: blind to case, folded
// where folding keeps its meaning, over folded text when it names a letter.
struct TOnigMatcher::TCaseForm {
    TCaseForm(const TOnigLibrary& lib, std::string_view findText, TMorvaExSearchOptions options)
        : Find(findText), MatchCase(options.testFlag(moMatchCase)) {
        if (!MatchCase)
            FoldCase(lib, options);
        Compiled = options.testFlag(moRegexp) ? CrLfLinePattern(Find) : TLinePattern{Find, false};
    }

    std::string Find;
    bool MatchCase = true;
    const TSjisCaseFold* Fold = nullptr;
    TLinePattern Compiled;

private:
    void FoldCase(const TOnigLibrary& lib, TMorvaExSearchOptions options) {
        const TSjisCaseFold* fold = TSjisCaseFold::Of(lib);
        bool mentions = false;
        std::optional<std::string> folded =
            fold ? fold->FoldPattern(Find, options.testFlag(moRegexp), mentions) : std::nullopt;
        if (!folded)
            return;
        Find = std::move(*folded);
        MatchCase = true;
        Fold = mentions ? fold : nullptr;
    }
};

TOnigMatcher::TOnigMatcher(const TOnigLibrary& lib, std::string_view findText, TMorvaExSearchOptions options)
    : TOnigMatcher(lib, TCaseForm(lib, findText, options), options) {}

TOnigMatcher::TOnigMatcher(const TOnigLibrary& lib, const TCaseForm& form, TMorvaExSearchOptions options)
    : TTextMatcher(options.testFlag(moWholeWord)), FRegexp(options.testFlag(moRegexp)),
      FRegex(lib, form.Compiled.Text, FRegexp, form.MatchCase, form.Compiled.CrEndsLines),
      FLiteral(FRegexp ? RequiredLiteral(form.Find, form.MatchCase) : std::string()),
      FLiteralEnds(!FLiteral.empty() && EndsEveryMatch(form.Find, FLiteral)), FFoldLiteral(!form.MatchCase),
      FCaseFold(form.Fold) {}

void TOnigMatcher::SetSubject(std::string_view text) {
    TTextMatcher::SetSubject(text);
    if (FCaseFold) {
        FCaseFold->FoldInto(text, FFolded);
        FSearched = FFolded;
    } else {
        FSearched = text;
    }
}

namespace {

// An LF right after a byte that may lead a double-byte character may be taken by the library as that
// character's trail byte (by "." or a class), so it may lie inside a match.
bool MayBeTrail(const char* text, const void* lf) {
    return lf && static_cast<const char*>(lf) > text &&
           cp932::IsLeadByte(static_cast<unsigned char>(static_cast<const char*>(lf)[-1]));
}

} // namespace

bool TOnigMatcher::SearchLinesWithLiteral(std::size_t from, TOnigMatch& match) const {
    // A pattern with a required literal cannot match a line feed, so a match starts in a line
    // holding the literal; each such line is searched once. An LF that may be a trail byte does not
    // end a line here.
    const std::string_view text = FSearched;
    const char* bytes = text.data();
    std::size_t at = from;
    while (at < text.size()) {
        const std::size_t found = FindLiteral(text, FLiteral, at, FFoldLiteral);
        if (found == std::string_view::npos)
            return false;
        const void* before = memrchr(bytes + from, '\n', found - from);
        while (MayBeTrail(bytes + from, before))
            before = memrchr(bytes + from, '\n', static_cast<const char*>(before) - (bytes + from));
        const std::size_t lineStart = before ? static_cast<const char*>(before) - bytes + 1 : from;
        const void* after = std::memchr(bytes + found, '\n', text.size() - found);
        while (MayBeTrail(bytes, after))
            after = std::memchr(static_cast<const char*>(after) + 1, '\n',
                                text.size() - (static_cast<const char*>(after) + 1 - bytes));
        const std::size_t lineEnd = after ? static_cast<const char*>(after) - bytes : text.size();
        if (SearchLine(lineStart, found, lineEnd, match))
            return true;
        at = lineEnd + 1;
    }
    return false;
}

bool TOnigMatcher::SearchLine(std::size_t lineStart, std::size_t found, std::size_t lineEnd, TOnigMatch& match) const {
    if (!FLiteralEnds)
        return FRegex.Search(FSearched, lineStart, lineEnd, match);
    // Every match ends with the literal, so it lies before the literal's last place ends: each
    // start that fails no longer runs to the line's end (c.*d.*z over a long line whose only "z"
    // stands near its start).
    std::size_t last = found;
    for (std::size_t next = found;
         (next = FindLiteral(FSearched, FLiteral, next + 1, FFoldLiteral)) <= lineEnd - FLiteral.size();)
        last = next;
    const std::string_view searched = FSearched.substr(0, last + FLiteral.size());
    return FRegex.Search(searched, lineStart, searched.size(), match);
}

bool TOnigMatcher::FindRaw(std::size_t from, TTextMatch& match, bool groups) {
    if (!(FLiteral.empty() ? FRegex.Search(FSearched, from, FSearched.size(), FMatch)
                           : SearchLinesWithLiteral(from, FMatch)))
        return false;
    match.Start = static_cast<std::size_t>(FMatch.Begin());
    match.End = static_cast<std::size_t>(FMatch.End());
    if (groups)
        match.Groups = FMatch.GroupTexts(FText);
    else
        match.Groups.clear();
    return true;
}

std::unique_ptr<TTextMatcher> MakeTextMatcher(std::string_view findText, TMorvaExSearchOptions options,
                                              const TOnigLibrary* lib) {
    if (lib)
        return std::make_unique<TOnigMatcher>(*lib, findText, options);
    return std::make_unique<TBuiltInMatcher>(findText, options);
}

bool FindLastIn(TTextMatcher& matcher, std::string_view text, TTextMatch& match) {
    matcher.SetSubject(text);
    TTextMatch m;
    bool found = false;
    std::size_t from = 0;
    while (matcher.FindFrom(from, m)) {
        match = m;
        found = true;
        from = m.End;
    }
    return found;
}

int ReplaceAllInText(TTextMatcher& matcher, std::string_view text, std::string_view replacement, std::string& result) {
    matcher.SetSubject(text);
    result.clear();
    int count = 0;
    std::size_t done = 0;
    TTextMatch m;
    while (matcher.FindFrom(done, m)) {
        result.append(text.substr(done, m.Start - done));
        if (matcher.HasGroups())
            result += ExpandEscapes(replacement, &m.Groups);
        else
            result.append(replacement);
        done = m.End;
        ++count;
    }
    result.append(text.substr(done));
    return count;
}

int ReplaceAllByLines(TTextMatcher& matcher, std::string_view text, std::string_view replacement, std::string& result) {
    result.clear();
    result.reserve(text.size() + text.size() / 8);
    int count = 0;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        count += ReplaceAllInText(matcher, text.substr(pos, end - pos), replacement, line);
        result += line;
        result += "\r\n";
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n' && (pos == end || text[pos - 1] == '\r'))
            ++pos;
    }
    return count;
}
