#pragma once
// The regular-expression library, loaded at run time: first from the program folder, then by its
// system name. It counts as loaded only when every entry point and data symbol used below is
// there; otherwise callers fall back to the built-in matcher. The header is used for its types and
// constants only: nothing here links against the library.
// The library's region type is named like the C library's own regex registers; renamed here so
// that both headers can meet in one translation unit.
#define ONIG_ESCAPE_REGEX_T_COLLISION
#define re_registers onig_re_registers
#include <oniguruma.h>
#undef re_registers

#include <QString>

struct TOnigLibrary {
    decltype(&::onig_initialize) Initialize = nullptr;
    decltype(&::onig_new) New = nullptr;
    decltype(&::onig_region_new) RegionNew = nullptr;
    decltype(&::onig_region_free) RegionFree = nullptr;
    decltype(&::onig_free) Free = nullptr;
    decltype(&::onig_error_code_to_str) ErrorCodeToStr = nullptr;
    decltype(&::onig_end) End = nullptr;
    decltype(&::onig_version) Version = nullptr;
    decltype(&::onig_copyright) Copyright = nullptr;
    decltype(&::onig_set_retry_limit_in_match) SetRetryLimitInMatch = nullptr;
    decltype(&::onig_set_retry_limit_in_search) SetRetryLimitInSearch = nullptr;
    decltype(&::onig_new_match_param) NewMatchParam = nullptr;
    decltype(&::onig_free_match_param) FreeMatchParam = nullptr;
    decltype(&::onig_initialize_match_param) InitializeMatchParam = nullptr;
    decltype(&::onig_set_retry_limit_in_search_of_match_param) SetRetryLimitInSearchOfMatchParam = nullptr;
    decltype(&::onig_search_with_param) SearchWithParam = nullptr;
    OnigEncoding EncodingSJIS = nullptr;
    // The same encoding with a line ending at CR as well as at LF, so that the library's own "."
    // takes neither (its "^", "$" and "\Z" also meet a CR); a copy of EncodingSJIS held here.
    OnigEncoding EncodingSJISLines = nullptr;
    OnigEncodingType SJISLines{};
    OnigSyntaxType* SyntaxRuby = nullptr;
    OnigSyntaxType* SyntaxASIS = nullptr;
    QString Path; // where it was loaded from

    // The library, loaded on first use and kept for the process; nullptr when it cannot be loaded
    // or loading is forced to fail.
    static const TOnigLibrary* Get();
    // For tests: makes Get() answer as if the library were missing.
    static void ForceLoadFailure(bool on);
};

// The budgets are counted in the library's own steps (retries), not in time, so a search gives the
// same answer on any machine. A step costs about the same with or without case folding, but folding
// takes far more of them: it turns off the library's short cuts, so "a.*z" blind to case over a
// 10,000-byte line takes millions of steps where matching case takes under 200,000. The library runs
// some 100,000,000 steps a second.
// The budget of one match attempt: the library's own default; stops a pattern that runs away at one
// place in well under a second.
constexpr unsigned long kOnigRetryLimitInMatch = 10'000'000;
// The budget of one whole search, over all its start positions: without it a pattern that fails just
// below the match budget at every position of a line runs for minutes. About a second of steps, the
// most an ordinary pattern blind to case needs over a long page of text; a search over a longer text
// gets kOnigRetriesPerByte for each byte it may start at when that is more.
constexpr unsigned long kOnigRetryLimitInSearch = 100'000'000;
constexpr unsigned long kOnigRetriesPerByte = 16;
