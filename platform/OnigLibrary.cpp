/*
 * Loads the Oniguruma regex library at run time and hands out one table of its entry points, or
 * null when it cannot be used. The first Get that is not forced to fail runs Load, which tries
 * each candidate, has Bind fill the table, derives a second Shift-JIS encoding and initializes the
 * library. Success or failure, that result is kept for the life of the process.
 */
#include "platform/OnigLibrary.h"
#include "platform/LibraryCalls.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <atomic>
#include <memory>

namespace {

constexpr const char* kSystemName = "libonig.so.5";

std::atomic<bool> gForceFailure{false};
// The loaded library stays loaded for the life of the process.
std::unique_ptr<QLibrary> gLibrary;

// A line's end for EncodingSJISLines: LF or CR, neither of which is a trail byte in Shift-JIS.
int IsLineEnd(const OnigUChar* p, const OnigUChar* end) { return p < end && (*p == '\n' || *p == '\r'); }

// Stops at the first name that is missing and leaves the later pointers unfilled, so the table may
// be used only after true.
bool Bind(QLibrary& lib, TOnigLibrary& api) {
    return ResolveCall(lib, "onig_initialize", api.Initialize) && ResolveCall(lib, "onig_new", api.New) &&
           ResolveCall(lib, "onig_region_new", api.RegionNew) &&
           ResolveCall(lib, "onig_region_free", api.RegionFree) && ResolveCall(lib, "onig_free", api.Free) &&
           ResolveCall(lib, "onig_error_code_to_str", api.ErrorCodeToStr) && ResolveCall(lib, "onig_end", api.End) &&
           ResolveCall(lib, "onig_version", api.Version) && ResolveCall(lib, "onig_copyright", api.Copyright) &&
           ResolveCall(lib, "onig_set_retry_limit_in_match", api.SetRetryLimitInMatch) &&
           ResolveCall(lib, "onig_set_retry_limit_in_search", api.SetRetryLimitInSearch) &&
           ResolveCall(lib, "onig_new_match_param", api.NewMatchParam) &&
           ResolveCall(lib, "onig_free_match_param", api.FreeMatchParam) &&
           ResolveCall(lib, "onig_initialize_match_param", api.InitializeMatchParam) &&
           ResolveCall(lib, "onig_set_retry_limit_in_search_of_match_param", api.SetRetryLimitInSearchOfMatchParam) &&
           ResolveCall(lib, "onig_search_with_param", api.SearchWithParam) &&
           ResolveCall(lib, "OnigEncodingSJIS", api.EncodingSJIS) && ResolveCall(lib, "OnigSyntaxRuby", api.SyntaxRuby) &&
           ResolveCall(lib, "OnigSyntaxASIS", api.SyntaxASIS);
}

std::unique_ptr<TOnigLibrary> Load() {
    QStringList candidates;
    // applicationDirPath needs an application object; without one only the bare name is tried,
    // through the system's library search.
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(kSystemName);
    candidates << kSystemName;
    for (const QString& name : candidates) {
        auto lib = std::make_unique<QLibrary>(name);
        auto api = std::make_unique<TOnigLibrary>();
        if (lib->load() && Bind(*lib, *api)) {
            // A copy, so that the changed line-end test leaves the library's own encoding as it
            // was. The pointer to it stays good after the return because moving the unique_ptr
            // does not move the table.
            api->SJISLines = *api->EncodingSJIS;
            api->SJISLines.is_mbc_newline = IsLineEnd;
            api->EncodingSJISLines = &api->SJISLines;
            OnigEncoding encodings[] = {api->EncodingSJIS, api->EncodingSJISLines};
            if (api->Initialize(encodings, 2) == ONIG_NORMAL) {
                api->SetRetryLimitInMatch(kOnigRetryLimitInMatch);
                api->SetRetryLimitInSearch(kOnigRetryLimitInSearch);
                api->Path = lib->fileName();
                gLibrary = std::move(lib);
                return api;
            }
        }
        lib->unload();
    }
    return nullptr;
}

} // namespace

const TOnigLibrary* TOnigLibrary::Get() {
    // Tested before the static is reached, so a forced failure is not cached: once the flag is
    // cleared, the real result comes back.
    if (gForceFailure.load())
        return nullptr;
    static const std::unique_ptr<TOnigLibrary> loaded = Load();
    return loaded.get();
}

void TOnigLibrary::ForceLoadFailure(bool on) { gForceFailure.store(on); }
