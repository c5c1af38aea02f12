#pragma once
// The built-in matcher, collecting every hit of a line.
#include "platform/AWKStr.h"
#include "editor/search/SearchInfo.h"

#include <string_view>
#include <vector>

class TAWKStrEx : public TAWKStr {
public:
    // Every match of non-zero length in the subject, left to right without overlap; an empty match
    // adds nothing and the search goes on one character later. MatchText is taken from the line
    // (the subject may be a lower-cased copy of it, or the line with a line break). Gives the
    // number of hits in the list.
    int CollectHits(std::string_view line, std::string_view subject, std::vector<TSearchInfo>& hits) const;
};
