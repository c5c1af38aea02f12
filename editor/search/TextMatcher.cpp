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
        : Written(findText), Find(findText), MatchCase(options.testFlag(moMatchCase)) {
        if (!MatchCase)
            FoldCase(lib, options);
        Compiled = options.testFlag(moRegexp) ? CrLfLinePattern(Find) : TLinePattern{Find, false};
    }

    std::string_view Written;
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
      FLiterals(FRegexp ? RequiredLiterals(form.Find, form.MatchCase) : TRequiredLiterals()),
      FLiteralEnds(FLiterals.size() == 1 && EndsEveryMatch(form.Find, FLiterals.front())),
      FFoldLiteral(!form.MatchCase),
      // Over folded text the literals are those of the folded pattern; over the text as given, those
      // of the pattern as written, blind to case as it was asked.
      FTextLiterals(!form.Fold || !FRegexp ? FLiterals : RequiredLiterals(form.Written, options.testFlag(moMatchCase))),
      FFoldTextLiterals(!form.Fold ? FFoldLiteral : !options.testFlag(moMatchCase)), FCaseFold(form.Fold),
      FFoldLines(FCaseFold && !FTextLiterals.empty()) {}

void TOnigMatcher::SetSubject(std::string_view text) {
    TTextMatcher::SetSubject(text);
    FLineEnd = std::string_view::npos;
    // With required literals, only the lines holding one are folded, as the search reaches them.
    if (FCaseFold && !FFoldLines) {
        FCaseFold->FoldInto(text, FFolded);
        FSearched = FFolded;
    } else {
        FSearched = text;
    }
}

namespace {

// An LF right after a byte that may lead a double-byte character may be taken by the library as that
// character's trail byte (by "." or a class), so it may lie inside a match. Folding keeps every
// character's length and a lead byte followed by an LF as it is, so the text as given tells that as
// well as the text folded.
bool MayBeTrail(const char* text, const void* lf) {
    return lf && static_cast<const char*>(lf) > text &&
           cp932::IsLeadByte(static_cast<unsigned char>(static_cast<const char*>(lf)[-1]));
}

} // namespace

void TOnigMatcher::LineAround(std::string_view text, std::size_t from, std::size_t found, std::size_t& lineStart,
                              std::size_t& lineEnd) {
    const char* bytes = text.data();
    const void* before = memrchr(bytes + from, '\n', found - from);
    while (MayBeTrail(bytes + from, before))
        before = memrchr(bytes + from, '\n', static_cast<const char*>(before) - (bytes + from));
    lineStart = before ? static_cast<const char*>(before) - bytes + 1 : from;
    const void* after = std::memchr(bytes + found, '\n', text.size() - found);
    while (MayBeTrail(bytes, after))
        after = std::memchr(static_cast<const char*>(after) + 1, '\n',
                            text.size() - (static_cast<const char*>(after) + 1 - bytes));
    lineEnd = after ? static_cast<const char*>(after) - bytes : text.size();
}

bool TOnigMatcher::SearchLinesWithLiteral(std::size_t from, TOnigMatch& match) {
    // A pattern with required literals cannot match a line feed, so a match starts in a line
    // holding one of them; each such line is searched once. An LF that may be a trail byte does not
    // end a line here.
    for (std::size_t at = from; at < FText.size();) {
        if (FFoldLines) {
            // Found in the text as given, and searched in the line folded.
            const std::size_t found = FindAnyLiteral(FText, FTextLiterals, at, FFoldTextLiterals);
            if (found == std::string_view::npos)
                return false;
            if (FLineEnd == std::string_view::npos || found < FLineStart || found > FLineEnd)
                FoldLineAround(found);
            const std::size_t base = FLineStart - (FLineStart > 0 ? 1 : 0);
            if (SearchLine(FLine, std::max(from, FLineStart) - base, FLineEnd - base, match)) {
                for (auto& [begin, end] : match.Groups)
                    if (begin >= 0) {
                        begin += int(base);
                        end += int(base);
                    }
                return true;
            }
            at = FLineEnd + 1;
            continue;
        }
        const std::size_t found = FindAnyLiteral(FSearched, FLiterals, at, FFoldLiteral);
        if (found == std::string_view::npos)
            return false;
        std::size_t lineStart, lineEnd;
        LineAround(FSearched, from, found, lineStart, lineEnd);
        if (SearchLine(FSearched, lineStart, lineEnd, match))
            return true;
        at = lineEnd + 1;
    }
    return false;
}

void TOnigMatcher::FoldLineAround(std::size_t found) {
    // The whole line, from its start: the line feed before it stands first, as the library sees it
    // before the line's start, and the one after it last, so that anchors at either end read what
    // they read in the whole text folded. A line after the last one folded starts after its end at
    // the earliest, which is a line's end of its own.
    const std::size_t earliest = FLineEnd != std::string_view::npos && found > FLineEnd ? FLineEnd + 1 : 0;
    LineAround(FText, earliest, found, FLineStart, FLineEnd);
    const std::size_t before = FLineStart > 0 ? 1 : 0;
    const std::size_t after = FLineEnd < FText.size() ? 1 : 0;
    FLine.resize(before + (FLineEnd - FLineStart) + after);
    if (before)
        FLine.front() = '\n';
    FCaseFold->FoldInto(FText.substr(FLineStart, FLineEnd - FLineStart), FLine.data() + before);
    if (after)
        FLine.back() = '\n';
}

bool TOnigMatcher::SearchLine(std::string_view searched, std::size_t lineStart, std::size_t lineEnd,
                              TOnigMatch& match) const {
    if (!FLiteralEnds) {
        // The text seen ends after the line's line feed, which no match takes: the library then misses
        // no match of a line whose end a look-ahead reads ("$" before a CR LF).
        const std::string_view line = searched.substr(0, std::min(lineEnd + 1, searched.size()));
        return FRegex.Search(line, lineStart, line.size(), match);
    }
    // Every match ends with the literal, so it lies before the literal's last place in the line ends:
    // each start that fails no longer runs to the line's end (c.*d.*z over a long line whose only
    // "z" stands near its start).
    const std::string& literal = FLiterals.front();
    const std::string_view line = searched.substr(0, lineEnd);
    std::size_t last = std::string_view::npos;
    for (std::size_t next = FindLiteral(line, literal, lineStart, FFoldLiteral); next != std::string_view::npos;
         next = FindLiteral(line, literal, next + 1, FFoldLiteral))
        last = next;
    if (last == std::string_view::npos)
        return false;
    const std::string_view cut = searched.substr(0, last + literal.size());
    return FRegex.Search(cut, lineStart, cut.size(), match);
}

std::size_t TOnigMatcher::NextLikelyPlace(std::string_view text, std::size_t from) const {
    return FTextLiterals.empty() ? from : FindAnyLiteral(text, FTextLiterals, from, FFoldTextLiterals);
}

bool TOnigMatcher::FindRaw(std::size_t from, TTextMatch& match, bool groups) {
    if (!(FLiterals.empty() && !FFoldLines ? FRegex.Search(FSearched, from, FSearched.size(), FMatch)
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
