// A built-in colouring's rescan for bench/figures/scheme-rescan.sh: the scanner states of every row of
// a file at once (best of three), with the scheme of a type index.
// Prints "rescan-all seconds" and the row count.
//     SchemeRescanBench TYPE FILE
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

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: SchemeRescanBench TYPE FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<TFountain> scheme;
    QByteArray text;
    if (!LoadSchemeAndText(argv[1], argv[2], scheme, text))
        return 2;

    TEditorScreenStrings store;
    RecordingView view;
    view.BracketsFull = true;
    view.MakeScanner = [&scheme] { return scheme->CreateParser(); };
    store.AttachEditor(&view);
    AddSchemeRows(store, text);

    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        store.RescanAll();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("rescan-all %.9f\nrows %d\n", best, store.Count());
    store.DetachEditor(&view);
    // The figure counts only when the rescan reached the last row, outside any comment.
    return store.GetBracketIndex(store.Count() - 1) == -1 ? 0 : 1;
}
