// SearchBench FILE SEARCHTEXT [OPTIONS]
//   Counts the hits of SEARCHTEXT (UTF-8 on the command line, searched as Shift-JIS) in the
//   Shift-JIS FILE with the engine's plain search, stepping from hit to hit through the whole text,
//   and prints the count. OPTIONS: letters c (match case), z (width-blind), w (whole word).
//   Timed as a whole run (start, map the file, search) beside grep and rg.
#include "platform/Cp932.h"
#include "engine/SjisSearch.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: SearchBench FILE SEARCHTEXT [c][z][w]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "SearchBench: cannot read %s\n", argv[1]);
        return 1;
    }
    const qint64 size = file.size();
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !data) {
        std::fprintf(stderr, "SearchBench: cannot map %s\n", argv[1]);
        return 1;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    const std::string pattern = cp932::FromUnicode(QString::fromUtf8(argv[2]));
    TSearchOptions options = sfrDown;
    for (const char* o = argc > 3 ? argv[3] : ""; *o; ++o) {
        if (*o == 'c')
            options |= sfrMatchCase;
        else if (*o == 'z')
            options |= sfrNoMatchZenkaku;
        else if (*o == 'w')
            options |= sfrWholeWord;
    }
    long long hits = 0;
    TSearchRange range;
    while (SearchText(text, range, pattern, options))
        ++hits;
    std::printf("%lld\n", hits);
    return 0;
}
