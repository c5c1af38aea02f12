// Timings of the row store for bench/figures/rows.sh. Each mode prints "name seconds" lines.
//   RowStoreBench wrap FILE     wrap on, then off, at 80 columns (kinsoku, hanging punctuation and
//                               word break on) over the lines of a Shift-JIS file
//   RowStoreBench longline      wrapping one logical line of 1 MB, and of 2 MB to show it is linear
//   RowStoreBench edit          a keystroke at the top, middle and end of 1,000,000 rows (median of
//                               many), and undoing a paste of 1,000 rows in the middle
#include "engine/EditorScreenStrings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* name, double seconds) {
    std::printf("%s %.9f\n", name, seconds);
}

// Loads a text as rows of the store, one per line, as a file load does.
void Load(TEditorScreenStrings& store, const std::string& text) {
    std::size_t start = 0;
    store.BeginUpdate();
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        store.AddRow(std::string_view(text).substr(start, end - start), end == text.size() ? 2 : 0);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    store.EndUpdate();
}

void SetRules(TEditorWrapOption& option) {
    option.SetWrapByte(80);
    option.SetLeading(true);
    option.SetFollowPunctuation(true);
    option.SetWordBreak(true);
}

int Wrap(const char* file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) {
        std::fprintf(stderr, "cannot read %s\n", file);
        return 1;
    }
    TEditorScreenStrings store;
    SetRules(store.WrapOption());
    Load(store, text);
    const int lines = store.Count();
    auto start = Clock::now();
    store.SetWordWrap(true);
    Print("wrap-on", SecondsSince(start));
    start = Clock::now();
    store.SetWordWrap(false);
    Print("wrap-off", SecondsSince(start));
    // The figures count only when unwrapping gave every line back, byte for byte.
    if (store.Count() != lines || store.GetRowsText(0, lines).Text != text) {
        std::fprintf(stderr, "wrap and unwrap did not give the text back\n");
        return 1;
    }
    return 0;
}

std::string JapaneseText(std::size_t bytes) {
    // Hiragana, kanji, ASCII words, punctuation and brackets, repeated.
    const std::string piece =
        "\x82\xB1\x82\xEA\x82\xCD\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8E\xCD\x81\x41"
        "text words \x81\x75\x8A\xBF\x8E\x9A\x81\x76\x82\xC6 ASCII\x81\x42 ";
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

int LongLine() {
    TEditorScreenStrings store;
    SetRules(store.WrapOption());
    store.SetWordWrap(true);
    for (const std::size_t megabytes : {1, 2}) {
        const std::string line = JapaneseText(megabytes * 1000000);
        TEditorStringList rows;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = Clock::now();
            store.WrapText(line, rows);
            best = std::min(best, SecondsSince(start));
        }
        Print(megabytes == 1 ? "longline-1mb" : "longline-2mb", best);
    }
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Edit() {
    TEditorScreenStrings store;
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "row " + std::to_string(i) +
                " \x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\r\n";
    Load(store, text);
    const struct {
        const char* name;
        int row;
    } places[] = {{"edit-top", 0}, {"edit-middle", 500000}, {"edit-end", 999999}};
    for (const auto& place : places) {
        std::vector<double> times;
        for (int key = 0; key < 200; ++key) {
            std::string row = std::string(store.Text(place.row)) + "x";
            store.AppendLineBreak(place.row, row);
            const auto start = Clock::now();
            store.UpdateRows(place.row, 1, row);
            times.push_back(SecondsSince(start));
        }
        Print(place.name, Median(times));
    }
    std::string paste;
    for (int i = 0; i < 1000; ++i)
        paste += "pasted line " + std::to_string(i) + "\r\n";
    store.UpdateRows(500000, 0, paste);
    const auto start = Clock::now();
    store.Undo();
    Print("undo-paste", SecondsSince(start));
    return store.Count() == 1000000 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "wrap" && argc > 2)
        return Wrap(argv[2]);
    if (mode == "longline")
        return LongLine();
    if (mode == "edit")
        return Edit();
    std::fprintf(stderr, "usage: RowStoreBench wrap FILE | longline | edit\n");
    return 2;
}
