// A colouring's rescan of a long run of mail-address characters with no "@", for
// bench/figures/scheme-mail-run.sh: RescanAll (word wrap off, best of three) of one line of "a-a-..."
// as long as the first megabyte of a file of ordinary code, beside RescanAll of that megabyte.
// Prints "code seconds" and "mail-run seconds".
//     MailRunBench TYPE FILE
#include "engine/EditorScreenStrings.h"
#include "engine/Fountain.h"
#include "colouring/FountainLoader.h"
#include "tests/engine/RecordingView.h"
#include "bench/SchemeBench.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr qsizetype kTextBytes = 1024 * 1024;

// The best of three full rescans of Text (lines ending in CR LF or LF) with Scheme.
double RescanSeconds(TFountain& Scheme, const QByteArray& Text) {
    TEditorScreenStrings store;
    RecordingView view;
    view.BracketsFull = true;
    view.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
    store.AttachEditor(&view);
    AddSchemeRows(store, Text);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        store.RescanAll();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    store.DetachEditor(&view);
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: MailRunBench TYPE FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<TFountain> scheme;
    QByteArray code;
    if (!LoadSchemeAndText(argv[1], argv[2], scheme, code, kTextBytes))
        return 1;
    // Whole lines only.
    code.truncate(code.lastIndexOf('\n') + 1);
    if (code.isEmpty()) {
        std::fprintf(stderr, "%s has no whole line in its first megabyte\n", argv[2]);
        return 1;
    }
    QByteArray run;
    run.reserve(code.size());
    while (run.size() + 2 <= code.size())
        run.append("a-");

    std::printf("code %.9f\n", RescanSeconds(*scheme, code));
    std::printf("mail-run %.9f\n", RescanSeconds(*scheme, run));
    return 0;
}
