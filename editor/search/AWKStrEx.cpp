/*
 * Steps through the subject from match to match with MatchFrom, turning its zero-based offsets
 * into hits whose Start counts from 1.
 */
#include "editor/search/AWKStrEx.h"

#include "editor/search/SjisChars.h"

int TAWKStrEx::CollectHits(std::string_view line, std::string_view subject, std::vector<TSearchInfo>& hits) const {
    std::size_t from = 0;
    while (from <= subject.size()) {
        std::size_t start = 0, end = 0;
        if (!MatchFrom(subject, from, start, end))
            break;
        if (end > start) {
            TSearchInfo hit;
            hit.Start = static_cast<int>(start) + 1;
            hit.Length = static_cast<int>(end - start);
            if (start < line.size())
                hit.MatchText.assign(line.substr(start, end - start));
            hits.push_back(std::move(hit));
            from = end;
            continue;
        }
        if (start >= subject.size())
            break;
        // Moves on by a whole character, so that the next search does not begin at the second byte
        // of a double-byte one.
        from = start + CharLengthAt(subject, start);
    }
    return static_cast<int>(hits.size());
}
