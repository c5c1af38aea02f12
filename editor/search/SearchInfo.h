#pragma once
// The hit record of one match in a logical line and the record of a per-line replacement.
#include <string>
#include <vector>

struct TSearchInfo {
    int Start = 0;                   // 1-based byte index within the logical line
    int Length = 0;                  // bytes
    std::string MatchText;           // the hit's text as it stands in the line (built-in matcher)
    std::vector<std::string> Groups; // capture groups 0, 1, 2 ... (regular-expression library)
};

struct TReplaceInfo {
    int Row = 0;               // in: a row of the logical line
    std::string ReplaceText;   // in
    std::string LineText;      // out: the line after replacement
    bool LostLineBreak = false; // out
};
