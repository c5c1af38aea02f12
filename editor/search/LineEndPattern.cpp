#include "editor/search/LineEndPattern.h"

#include "editor/search/SjisChars.h"

#include <vector>

namespace {

constexpr std::string_view kLineEndAhead = "(?=\\r\\n|\\r|\\n|\\z)";
// A line starts at the text's start and after CR LF, a lone CR or LF, but not at the very end, as the
// library's own "^" does not after a final LF.
constexpr std::string_view kLineStartBehind = "(?:\\A|(?<=\\n)(?!\\z)|(?<=\\r)(?!\\n|\\z))";
// The library's own "." kept off a CR where the library's line ends are LF alone: every character
// code but LF and CR, up to the highest a double-byte character has; like "." it takes no lead byte
// cut short by the text's end (a negated class would take it). It takes what "." takes where CR
// ends a line too, but the library runs "." itself far faster: it skips a ".*" that starts a
// pattern to the next line instead of trying every place in a line.
constexpr std::string_view kDotButCr = "[\\x00-\\x09\\x0b\\x0c\\x0e-\\x{fcff}]";

// The options in force in a group, and whether it lies in a look-behind.
struct TPatternScope {
    bool DotAll = false;   // "m": "." takes line breaks
    bool Extended = false; // "x": blanks are ignored and "#" opens a comment up to the line's end
    bool LookBehind = false;
};

// Walks a pattern in the library's syntax, copying it and rewriting only "^", "$", "\Z" and "." where
// they stand as such: not in a class, a comment or an escape.
class TLineEndRewrite {
public:
    // dotAsClass: "." becomes kDotButCr, for the library's line ends at LF alone; else it stays.
    TLineEndRewrite(std::string_view pattern, bool dotAsClass) : P(pattern), DotAsClass(dotAsClass) {
        Scopes.emplace_back();
    }

    std::string Run() {
        Out.reserve(P.size() + 16);
        while (I < P.size())
            Step();
        return std::move(Out);
    }
    // Whether a "^", "$" or "\Z" stayed as written, in a look-behind: the library's own meaning
    // then depends on which characters end a line.
    bool KeptAnchor() const { return Kept; }

private:
    std::string_view P;
    const bool DotAsClass;
    bool Kept = false;
    std::size_t I = 0;
    std::string Out;
    std::vector<TPatternScope> Scopes; // one for each open group; the last is in force

    TPatternScope& Scope() { return Scopes.back(); }

    void Copy(std::size_t length) {
        length = std::min(length, P.size() - I);
        Out.append(P.substr(I, length));
        I += length;
    }
    // The escape at `at`: the backslash and the whole character after it; a control or meta escape
    // ("\cx", "\C-x", "\M-x") also takes the character, or escape, it applies to.
    std::size_t EscapeLength(std::size_t at) const {
        if (at + 1 >= P.size())
            return P.size() - at;
        std::size_t prefix = 0;
        if (P[at + 1] == 'c')
            prefix = 2;
        else if ((P[at + 1] == 'C' || P[at + 1] == 'M') && at + 2 < P.size() && P[at + 2] == '-')
            prefix = 3;
        if (prefix == 0)
            return 1 + CharLengthAt(P, at + 1);
        const std::size_t target = at + prefix;
        if (target >= P.size())
            return P.size() - at;
        return prefix + (P[target] == '\\' ? EscapeLength(target) : CharLengthAt(P, target));
    }

    void Step() {
        const char c = P[I];
        if (c == '\\') {
            const bool endOfText = I + 1 < P.size() && P[I + 1] == 'Z';
            if (endOfText && !Scope().LookBehind) {
                Out.append(kLineEndAhead);
                I += 2;
            } else {
                Kept = Kept || endOfText;
                Copy(EscapeLength(I));
            }
        } else if (c == '[') {
            CopyClass();
        } else if (c == '(') {
            OpenGroup();
        } else if (c == ')') {
            if (Scopes.size() > 1)
                Scopes.pop_back();
            Copy(1);
        } else if (c == '#' && Scope().Extended) {
            const std::size_t end = P.find('\n', I);
            Copy(end == std::string_view::npos ? P.size() - I : end + 1 - I);
        } else if (c == '^' && !Scope().LookBehind) {
            Out.append(kLineStartBehind);
            ++I;
        } else if (c == '$' && !Scope().LookBehind) {
            Out.append(kLineEndAhead);
            ++I;
        } else if (c == '.' && !Scope().DotAll && DotAsClass) {
            Out.append(kDotButCr);
            ++I;
        } else {
            Kept = Kept || c == '^' || c == '$';
            Copy(CharLengthAt(P, I));
        }
    }

    // A class, nested classes and escapes included; a "]" first in a class, after an optional
    // "^", is a member.
    void CopyClass() {
        int depth = 0;
        while (I < P.size()) {
            const char c = P[I];
            if (c == '\\') {
                Copy(EscapeLength(I));
                continue;
            }
            Copy(CharLengthAt(P, I));
            if (c == '[') {
                ++depth;
                if (I < P.size() && P[I] == '^')
                    Copy(1);
                if (I < P.size() && P[I] == ']')
                    Copy(1);
            } else if (c == ']' && --depth == 0) {
                return;
            }
        }
    }

    void OpenGroup() {
        if (P.compare(I, 3, "(?#") == 0) {
            CopyComment();
            return;
        }
        TPatternScope inner = Scope();
        if (P.compare(I, 4, "(?<=") == 0 || P.compare(I, 4, "(?<!") == 0) {
            inner.LookBehind = true;
            Copy(4);
        } else if (const std::size_t end = OptionsEnd(); end != 0) {
            TPatternScope& target = P[end] == ')' ? Scope() : inner;
            ApplyOptions(P.substr(I + 2, end - I - 2), target);
            Copy(end + 1 - I);
            if (P[end] == ')')
                return; // the options hold to the end of the enclosing group
        } else {
            Copy(1);
        }
        Scopes.push_back(inner);
    }

    // The comment at I up to its ")"; a backslash takes the next character into it.
    void CopyComment() {
        std::size_t j = I + 3;
        while (j < P.size() && P[j] != ')')
            j += P[j] == '\\' && j + 1 < P.size() ? 1 + CharLengthAt(P, j + 1) : CharLengthAt(P, j);
        Copy(std::min(j + 1, P.size()) - I);
    }

    // For an option group "(?imx-imx)" or "(?imx-imx:" at I, the offset of its ")" or ":"; else 0.
    std::size_t OptionsEnd() const {
        if (P.compare(I, 2, "(?") != 0)
            return 0;
        for (std::size_t j = I + 2; j < P.size(); ++j) {
            const char c = P[j];
            if (c == ')' || c == ':')
                return j > I + 2 ? j : 0;
            if (c != 'i' && c != 'm' && c != 'x' && c != '-')
                return 0;
        }
        return 0;
    }

    static void ApplyOptions(std::string_view letters, TPatternScope& scope) {
        bool on = true;
        for (const char c : letters) {
            if (c == '-')
                on = false;
            else if (c == 'm')
                scope.DotAll = on;
            else if (c == 'x')
                scope.Extended = on;
        }
    }
};

} // namespace

TLinePattern CrLfLinePattern(std::string_view pattern, bool crMayEndLines) {
    if (crMayEndLines) {
        TLineEndRewrite rewrite(pattern, false);
        std::string text = rewrite.Run();
        if (!rewrite.KeptAnchor())
            return {std::move(text), true};
    }
    return {TLineEndRewrite(pattern, true).Run(), false};
}
