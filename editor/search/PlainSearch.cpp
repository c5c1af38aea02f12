/*
 * Lower-cases ASCII letters and finds substrings by whole characters. FindLiteral proposes byte
 * matches, and FindAligned accepts the first that begins and ends on a character boundary.
 */
#include "editor/search/PlainSearch.h"

#include "editor/search/RequiredLiteral.h"
#include "editor/search/SjisChars.h"

std::string LowerAnsi(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t len = CharLengthAt(out, i);
        if (len == 1 && out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] + ('a' - 'A'));
        i += len;
    }
    return out;
}

std::size_t FindAligned(std::string_view text, std::string_view pattern, std::size_t from) {
    if (pattern.empty())
        return std::string_view::npos;
    std::size_t boundary = from; // always a character boundary at or before the candidate
    std::size_t candidate = FindLiteral(text, pattern, from);
    while (candidate != std::string_view::npos) {
        // The boundary only moves forward, so retries do not rescan the text. Seeking "A" in bytes
        // 83 41 41, candidate 1 is passed over as the boundary steps from 0 to 2; candidate 2
        // fits.
        while (boundary < candidate)
            boundary += CharLengthAt(text, boundary);
        if (boundary == candidate) {
            std::size_t end = candidate;
            while (end < candidate + pattern.size())
                end += CharLengthAt(text, end);
            if (end == candidate + pattern.size())
                return candidate;
        }
        candidate = FindLiteral(text, pattern, candidate + 1);
    }
    return std::string_view::npos;
}
