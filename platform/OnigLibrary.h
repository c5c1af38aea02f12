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
    OnigSyntaxType* SyntaxRuby = nullptr;
    OnigSyntaxType* SyntaxASIS = nullptr;
    QString Path; // where it was loaded from

    // The library, loaded on first use and kept for the process; nullptr when it cannot be loaded
    // or loading is forced to fail.
    static const TOnigLibrary* Get();
    // For tests: makes Get() answer as if the library were missing.
    static void ForceLoadFailure(bool on);
};

// The retry budget of one match attempt: stops a pathological pattern long before the window
// freezes (a plain pattern needs a few retries per byte).
constexpr unsigned long kOnigRetryLimitInMatch = 2'000'000;
// The retry budget of one whole search, over all its start positions: without it a pattern that
// fails just below the match budget at every position of a line runs for minutes. A search over a
// long text gets kOnigRetriesPerByte for each byte it may start at, never less than this.
constexpr unsigned long kOnigRetryLimitInSearch = 1'000'000;
constexpr unsigned long kOnigRetriesPerByte = 16;
