// The AWK-style matcher: a pattern (the first part, after an options byte) compiled with and without
// the fuzzy dictionary, then run over the text (the rest). Every match lies in the text on character
// boundaries, and the hits of a line follow one another without overlap.
#include "editor/search/AWKStrEx.h"
#include "tests/fuzz/FuzzSupport.h"
#include "editor/search/SjisChars.h"

#include <vector>

namespace {

// Whether a match may begin or end at each byte offset of the text.
std::vector<bool> CharBoundaries(std::string_view Text) {
    std::vector<bool> boundary(Text.size() + 1, false);
    for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i))
        boundary[i] = true;
    boundary[Text.size()] = true;
    return boundary;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const bool fuzzy = input.Byte() & 1;
    const std::string_view pattern = input.Part();
    const std::string_view text = input.Rest();
    TAWKStrEx regex;
    try {
        regex.SetRegExp(pattern);
        regex.SetUseFuzzyCharDic(fuzzy);
    } catch (const EAWKStrError&) {
        return 0;
    }
    const std::vector<bool> boundary = CharBoundaries(text);

    int length = 0;
    const int position = regex.Match(text, length);
    FuzzCheck(position == 0 || (position >= 1 && length >= 0 && position - 1 + length <= static_cast<int>(text.size())),
              "Match lies in the text");

    std::size_t start = 0, end = 0;
    for (std::size_t from = 0; from <= text.size() && regex.MatchFrom(text, from, start, end);) {
        FuzzCheck(from <= start && start <= end && end <= text.size(), "MatchFrom lies after from");
        FuzzCheck(boundary[start] && boundary[end], "MatchFrom keeps to whole characters");
        if (start == text.size())
            break;
        from = end > start ? end : start + CharLengthAt(text, start);
    }

    std::vector<TSearchInfo> hits;
    const int count = regex.CollectHits(text, text, hits);
    FuzzCheck(count == static_cast<int>(hits.size()), "CollectHits counts its hits");
    int previousEnd = 1;
    for (const TSearchInfo& hit : hits) {
        FuzzCheck(hit.Length > 0 && hit.Start >= previousEnd &&
                      hit.Start - 1 + hit.Length <= static_cast<int>(text.size()),
                  "hits lie in the line in order without overlap");
        FuzzCheck(hit.MatchText == text.substr(hit.Start - 1, hit.Length), "a hit's text is the line's");
        previousEnd = hit.Start + hit.Length;
    }
    return 0;
}
