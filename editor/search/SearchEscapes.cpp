/*
 * Rewrites the escape sequences of find and replace texts, each pass going left to right and
 * stepping over double-byte characters whole, because the second byte of one may have the code of
 * a backslash. For document texts, line breaks are first brought to one form while still escapes,
 * and the general expansion then turns them into bytes. A separate scan tells whether a pattern
 * asks for a line break at all.
 */
#include "editor/search/SearchEscapes.h"

#include "editor/search/SjisChars.h"

namespace {

inline bool IsDoubleByteAt(std::string_view s, std::size_t i) { return CharLengthAt(s, i) == 2; }

// Copies a double-byte character at byte i whole and steps past it.
bool CopiedDoubleByte(std::string_view s, std::size_t& i, std::string& out) {
    if (!IsDoubleByteAt(s, i))
        return false;
    out.append(s.substr(i, 2));
    i += 2;
    return true;
}

} // namespace

std::string ExpandEscapes(std::string_view text, const std::vector<std::string>* groups) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (CopiedDoubleByte(text, i, out))
            continue;
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            ++i;
            continue;
        }
        const char e = text[i + 1];
        if (groups && e >= '0' && e <= '9') {
            std::size_t j = i + 1;
            std::size_t best = 0, bestEnd = 0;
            std::size_t number = 0;
            // The test on number ends the loop at the first value past the last group, so a long
            // run of digits cannot overflow. With five groups, "\12" gives best 1, then 12 ends
            // the loop, and the "2" is copied as text after group 1.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && number < groups->size()) {
                number = number * 10 + static_cast<std::size_t>(text[j] - '0');
                ++j;
                if (number < groups->size()) {
                    best = number;
                    bestEnd = j;
                }
            }
            // When no group has the number, the digit goes on to the default case below: with
            // three groups, "\7" stays "\7".
            if (bestEnd) {
                out += (*groups)[best];
                i = bestEnd;
                continue;
            }
        }
        switch (e) {
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\'; // kept; the next character is copied on its own (it may be double-byte)
            ++i;
            continue;
        }
        i += 2;
    }
    return out;
}

std::string ExpandLineBreakEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        if (CopiedDoubleByte(text, i, out))
            continue;
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i++];
            continue;
        }
        const char e = text[i + 1];
        if (e == 'r' && i + 3 < text.size() && text[i + 2] == '\\' && text[i + 3] == 'n') {
            // Written as the four characters of the two escapes, not as bytes, since ExpandEscapes
            // reads this result and makes the bytes.
            out += "\\r\\n";
            i += 4;
        } else if (e == 'r' || e == 'n') {
            out += "\\r\\n";
            i += 2;
        } else if (IsDoubleByteAt(text, i + 1)) {
            out.append(text.substr(i, 3));
            i += 3;
        } else {
            // The pair is copied whole, so that the second of two backslashes does not start an
            // escape with an "n" after it.
            out.append(text.substr(i, 2));
            i += 2;
        }
    }
    return out;
}

std::string ExpandDocumentEscapes(std::string_view text) { return ExpandEscapes(ExpandLineBreakEscapes(text)); }

bool IsMultiLinePattern(std::string_view pattern) {
    if (pattern.find_first_of("\r\n") != std::string_view::npos)
        return true;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        // A trail byte with the code of a backslash must not be taken for the start of an escape.
        if (IsDoubleByteAt(pattern, i)) {
            ++i;
        } else if (pattern[i] == '\\') {
            if (pattern[i + 1] == 'n' || pattern[i + 1] == 'r' || pattern[i + 1] == 'R')
                return true;
            ++i; // the escaped character is not looked at again
        }
    }
    return false;
}
