#include "editor/search/LineEndPattern.h"

#include "editor/search/SjisChars.h"

namespace {

constexpr std::string_view kLineEndAhead = "(?=\\r\\n|\\r|\\n|\\z)";
constexpr std::string_view kNoBreakChar = "[^\\r\\n]";

// Whether an option group "(?imx-imx)" or "(?imx-imx:" at i turns on "." over line breaks.
bool TurnsOnDotAll(std::string_view p, std::size_t i) {
    if (p.compare(i, 2, "(?") != 0)
        return false;
    bool on = true, dotAll = false;
    for (std::size_t j = i + 2; j < p.size(); ++j) {
        const char c = p[j];
        if (c == ')' || c == ':')
            return dotAll;
        if (c == '-')
            on = false;
        else if (c == 'm')
            dotAll = dotAll || on;
        else if (c != 'i' && c != 'x')
            return false;
    }
    return false;
}

bool LetsDotTakeBreaks(std::string_view p) {
    for (std::size_t i = 0; i < p.size();) {
        if (p[i] == '\\' && i + 1 < p.size()) {
            i += 1 + CharLengthAt(p, i + 1);
            continue;
        }
        if (TurnsOnDotAll(p, i))
            return true;
        i += CharLengthAt(p, i);
    }
    return false;
}

// Copies the character class starting at i, nested classes included; i ends past it.
void CopyClass(std::string_view p, std::size_t& i, std::string& out) {
    int depth = 0;
    while (i < p.size()) {
        const std::size_t len = CharLengthAt(p, i);
        const char c = p[i];
        if (c == '\\' && i + 1 < p.size()) {
            out.append(p.substr(i, 1 + CharLengthAt(p, i + 1)));
            i += 1 + CharLengthAt(p, i + 1);
            continue;
        }
        out.append(p.substr(i, len));
        i += len;
        if (c == '[') {
            ++depth;
            // A "]" first in a class, after an optional "^", is a member.
            if (i < p.size() && p[i] == '^')
                out += p[i++];
            if (i < p.size() && p[i] == ']')
                out += p[i++];
        } else if (c == ']' && --depth == 0) {
            return;
        }
    }
}

} // namespace

std::string CrLfLinePattern(std::string_view p) {
    const bool dotAll = LetsDotTakeBreaks(p);
    std::string out;
    out.reserve(p.size() + 16);
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '[') {
            CopyClass(p, i, out);
        } else if (c == '\\' && i + 1 < p.size()) {
            if (p[i + 1] == 'Z')
                out.append(kLineEndAhead);
            else
                out.append(p.substr(i, 1 + CharLengthAt(p, i + 1)));
            i += 1 + CharLengthAt(p, i + 1);
        } else if (p.compare(i, 3, "(?#") == 0) {
            const std::size_t end = p.find(')', i);
            const std::size_t stop = end == std::string_view::npos ? p.size() : end + 1;
            out.append(p.substr(i, stop - i));
            i = stop;
        } else if (c == '$') {
            out.append(kLineEndAhead);
            ++i;
        } else if (c == '.' && !dotAll) {
            out.append(kNoBreakChar);
            ++i;
        } else {
            const std::size_t len = CharLengthAt(p, i);
            out.append(p.substr(i, len));
            i += len;
        }
    }
    return out;
}
