/*
 * Compiles a pattern and runs it over Shift-JIS text, turning the library's result codes into
 * exceptions, false or byte offsets. The constructor builds the regex, then the region and match
 * parameters that Search fills anew on every call. Since Search writes to these through a const
 * method, two searches on one object must not overlap in time.
 */
#include "editor/search/OnigRegex.h"

#include <algorithm>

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
    // An absent group still adds an empty string, so index i stays group i.
    for (const auto& [b, e] : Groups)
        texts.emplace_back(b >= 0 && e > b ? text.substr(b, e - b) : std::string_view());
    return texts;
}

TOnigRegex::TOnigRegex(const TOnigLibrary& lib, std::string_view pattern, bool regexp, bool matchCase, bool crEndsLines)
    : Lib(lib) {
    OnigOptionType options = ONIG_OPTION_FIND_NOT_EMPTY;
    if (!matchCase)
        options |= ONIG_OPTION_IGNORECASE;
    const auto* p = reinterpret_cast<const OnigUChar*>(pattern.data());
    OnigErrorInfo info{};
    const int r = Lib.New(&Regex, p, p + pattern.size(), options, crEndsLines ? Lib.EncodingSJISLines : Lib.EncodingSJIS,
                          regexp ? Lib.SyntaxRuby : Lib.SyntaxASIS, &info);
    if (r != ONIG_NORMAL) {
        // A constructor that throws gets no destructor call, so the region and parameters are
        // created only after this check.
        Regex = nullptr;
        throw EOnigError(ErrorText(Lib, r, &info));
    }
    Region = Lib.RegionNew();
    Param = Lib.NewMatchParam();
    Lib.InitializeMatchParam(Param);
}

TOnigRegex::~TOnigRegex() {
    if (Param)
        Lib.FreeMatchParam(Param);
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
    // Both ends count as starting places: from 0 to 99 gives 100, in either direction. Long ranges
    // thus get a budget above the fixed minimum.
    const std::size_t starts = (from < to ? to - from : from - to) + 1;
    Lib.SetRetryLimitInSearchOfMatchParam(Param, std::max<unsigned long>(kOnigRetryLimitInSearch, starts * kOnigRetriesPerByte));
    const int r = Lib.SearchWithParam(Regex, s, end, s + from, s + to, Region, ONIG_OPTION_NONE, Param);
    // A mismatch is itself a negative code, so it must be sorted out before the general error
    // test.
    if (r == ONIG_MISMATCH)
        return false;
    if (r == ONIGERR_RETRY_LIMIT_IN_MATCH_OVER || r == ONIGERR_RETRY_LIMIT_IN_SEARCH_OVER)
        throw EOnigRetryLimit(ErrorText(Lib, r, nullptr));
    if (r < 0)
        throw EOnigError(ErrorText(Lib, r, nullptr));
    // On a text that ends in a lone lead byte the library reports a match reaching one byte past
    // the end: every offset is cut back to the text.
    const int size = static_cast<int>(text.size());
    match.Groups.clear();
    for (int i = 0; i < Region->num_regs; ++i) {
        if (Region->beg[i] < 0)
            match.Groups.emplace_back(-1, -1);
        else
            match.Groups.emplace_back(std::min(Region->beg[i], size), std::min(Region->end[i], size));
    }
    return true;
}
