// The editor layer's search engines over one file, for the figures of bench/figures/regex.sh.
//   RegexBench count builtin|onig plain|regex|regex-i FILE PATTERN   prints the number of matches
//                                          (regex-i: blind to case; exit status 3 when the search gives up)
//   RegexBench timed-count ...             the same, then the seconds from opening the file to the
//                                          count, the program's start-up left out
//   RegexBench replace onig FILE PATTERN REPLACEMENT         writes the text with every match replaced
#include "editor/search/TextMatcher.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: RegexBench count builtin|onig plain|regex|regex-i FILE PATTERN\n"
                         "       RegexBench replace onig FILE PATTERN REPLACEMENT\n");
    return 2;
}

// The file mapped into memory, as the searches see a document's text in memory.
std::string_view MapFile(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return {};
    struct stat st {};
    void* data = fstat(fd, &st) == 0 && st.st_size > 0 ? mmap(nullptr, st.st_size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    return data == MAP_FAILED ? std::string_view() : std::string_view(static_cast<const char*>(data), st.st_size);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return Usage();
    const bool timed = std::strcmp(argv[1], "timed-count") == 0;
    const std::string mode = timed ? "count" : argv[1];
    const bool onig = std::strcmp(argv[2], "onig") == 0;
    const TOnigLibrary* lib = onig ? TOnigLibrary::Get() : nullptr;
    if (onig && !lib) {
        std::fprintf(stderr, "RegexBench: the regular-expression library cannot be loaded\n");
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::string_view text = MapFile(mode == "count" ? argv[4] : argv[3]);
    if (text.empty()) {
        std::fprintf(stderr, "RegexBench: cannot read the file\n");
        return 1;
    }
    if (mode == "count" && argc == 6) {
        const std::string kind = argv[3];
        const TMorvaExSearchOptions options = kind == "regex"   ? moRegexp | moMatchCase
                                              : kind == "regex-i" ? TMorvaExSearchOptions(moRegexp)
                                                                  : moMatchCase;
        auto matcher = MakeTextMatcher(argv[5], options, lib);
        matcher->SetSubject(text);
        long count = 0;
        TTextMatch m;
        try {
            for (std::size_t from = 0; matcher->FindFrom(from, m); from = m.End)
                ++count;
        } catch (const EOnigRetryLimit&) {
            std::fprintf(stderr, "RegexBench: the search gave up after %ld matches\n", count);
            return 3;
        }
        if (timed)
            std::printf("%ld %.4f\n", count, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        else
            std::printf("%ld\n", count);
        return 0;
    }
    if (mode == "replace" && argc == 6 && onig) {
        auto matcher = MakeTextMatcher(argv[4], moRegexp | moMatchCase, lib);
        std::string result;
        ReplaceAllInText(*matcher, text, argv[5], result);
        std::fwrite(result.data(), 1, result.size(), stdout);
        return 0;
    }
    return Usage();
}
