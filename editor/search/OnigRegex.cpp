#include "OnigRegex.h"

namespace {

std::string ErrorText(const TOnigLibrary& lib, int code, OnigErrorInfo* info) {
    OnigUChar buffer[ONIG_MAX_ERROR_MESSAGE_LEN] = {};
    lib.ErrorCodeToStr(buffer, code, info);
    return reinterpret_cast<const char*>(buffer);
}

} // namespace

std::vector<std::string> TOnigMatch::GroupTexts(std::string_view text) const {
    std::vector<std::string> texts;
    texts.reserve(Groups.size());
    for (const auto& [b, e] : Groups)
        texts.emplace_back(b >= 0 && e > b ? text.substr(b, e - b) : std::string_view());
    return texts;
}

TOnigRegex::TOnigRegex(const TOnigLibrary& lib, std::string_view pattern, bool regexp, bool matchCase) : Lib(lib) {
    OnigOptionType options = ONIG_OPTION_FIND_NOT_EMPTY;
    if (!matchCase)
        options |= ONIG_OPTION_IGNORECASE;
    const auto* p = reinterpret_cast<const OnigUChar*>(pattern.data());
    OnigErrorInfo info{};
    const int r = Lib.New(&Regex, p, p + pattern.size(), options, Lib.EncodingSJIS,
                          regexp ? Lib.SyntaxRuby : Lib.SyntaxASIS, &info);
    if (r != ONIG_NORMAL) {
        Regex = nullptr;
        throw EOnigError(ErrorText(Lib, r, &info));
    }
    Region = Lib.RegionNew();
}

TOnigRegex::~TOnigRegex() {
    if (Region)
        Lib.RegionFree(Region, 1);
    if (Regex)
        Lib.Free(Regex);
}

bool TOnigRegex::Search(std::string_view text, std::size_t from, std::size_t to, TOnigMatch& match) const {
    if (from > text.size() || to > text.size())
        return false;
    const auto* s = reinterpret_cast<const OnigUChar*>(text.data());
    const auto* end = s + text.size();
    const int r = Lib.Search(Regex, s, end, s + from, s + to, Region, ONIG_OPTION_NONE);
    if (r == ONIG_MISMATCH)
        return false;
    if (r == ONIGERR_RETRY_LIMIT_IN_MATCH_OVER || r == ONIGERR_RETRY_LIMIT_IN_SEARCH_OVER)
        throw EOnigRetryLimit(ErrorText(Lib, r, nullptr));
    if (r < 0)
        throw EOnigError(ErrorText(Lib, r, nullptr));
    match.Groups.clear();
    for (int i = 0; i < Region->num_regs; ++i)
        match.Groups.emplace_back(Region->beg[i], Region->end[i]);
    return true;
}
