// Timings of the editor control for bench/figures/editor.sh. Each mode prints "name value" lines.
//   EditorBench offsets     SelStart and SetSelStart at the end of a 1,000,000-row text (median
//                           seconds of many, after the first), and 10,000 replacements spread over
//                           the text by offset, as a replace-all does (seconds in all, and seconds
//                           of the offset conversions among them)
//   EditorBench load FILE   Lines.LoadFromFile of FILE: seconds, and the process's peak memory in
//                           bytes
#include "bench/BenchText.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Run> double Median(int times, Run&& run) {
    std::vector<double> seconds;
    for (int k = 0; k < times; ++k) {
        const auto start = Clock::now();
        run();
        seconds.push_back(SecondsSince(start));
    }
    std::nth_element(seconds.begin(), seconds.begin() + times / 2, seconds.end());
    return seconds[static_cast<std::size_t>(times / 2)];
}

int Offsets() {
    TEditor editor;
    editor.Lines()->SetText(MillionRows());
    const int end = editor.GetTextLength() - 1;
    editor.SetSelStart(end); // the first walk works the row starts out
    const double setSelStart = Median(101, [&] { editor.SetSelStart(end); });
    volatile int sink = 0;
    const double selStart = Median(101, [&] { sink = editor.GetSelStart(); });
    std::printf("selstart-end %.9f\nsetselstart-end %.9f\n", selStart, setSelStart);

    // "text" becomes "TEXT" on every hundredth row, from the top down, by offset.
    // The offset conversions are timed apart from the edits, which the row store makes.
    const int hits = 10'000;
    double conversions = 0;
    const auto start = Clock::now();
    for (int k = 0; k < hits; ++k) {
        const int row = k * 100;
        const std::string text = editor.GetRowString(row);
        const int at = static_cast<int>(text.find("text"));
        const auto convert = Clock::now();
        editor.SetSelStart(editor.RowColToOffset(0, row, 0) + at);
        editor.SetSelLength(4);
        sink = editor.GetSelStart();
        conversions += SecondsSince(convert);
        editor.SetSelText("TEXT");
    }
    const double replace = SecondsSince(start);
    if (editor.GetRowString(999'900).find("TEXT") == std::string::npos) {
        std::fprintf(stderr, "replacements went wrong\n");
        return 1;
    }
    std::printf("replace-10k %.9f\nreplace-10k-offsets %.9f\n", replace, conversions);
    return 0;
}

int Load(const char* file) {
    TEditor editor;
    const auto start = Clock::now();
    editor.Lines()->LoadFromFile(QString::fromLocal8Bit(file));
    const double seconds = SecondsSince(start);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("load %.9f\npeak-bytes %lld\nrows %d\n", seconds, static_cast<long long>(usage.ru_maxrss) * 1024,
                editor.GetRowCount());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "offsets")
        return Offsets();
    if (mode == "load" && argc > 2)
        return Load(argv[2]);
    std::fprintf(stderr, "usage: EditorBench offsets | load FILE\n");
    return 2;
}
