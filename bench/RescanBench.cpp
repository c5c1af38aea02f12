// Timings of the colouring rescans for bench/figures/rescan.sh. Prints "name seconds" lines.
//   rescan-all        scanner states of all 1,000,000 rows at once with the default colouring (best
//                     of three)
//   rescan-insert     typing a block-comment opener at row 0 of those rows, so that every state
//                     below changes; the rescan stops two screens down (median of many)
#include "engine/EditorFountain.h"
#include "engine/EditorScreenStrings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The one view of the store: 16-pixel rows, the whole text scanned at once, the default colouring.
class SchemeView : public TEditorView {
public:
    explicit SchemeView(TFountain& Scheme) : FScheme(Scheme) {}
    bool IsLoading() const override { return false; }
    bool IsDestroying() const override { return false; }
    bool Focused() const override { return true; }
    void StrToAttributes(std::string_view Text, std::string& Attributes) const override {
        MakeColumnAttributes(Text, TColumnRule(), Attributes);
    }
    int RowHeight() const override { return 16; }
    std::unique_ptr<TRowScanner> CreateRowScanner() override { return FScheme.CreateParser(); }
    bool InitBracketsFull() const override { return true; }
    int Row() const override { return 0; }
    int Col() const override { return 0; }
    int TopRow() const override { return 0; }
    void SetRow(int) override {}
    void SetCol(int) override {}
    void SetTopRow(int) override {}
    void BeginCaretHide() override {}
    void EndCaretHide() override {}
    bool HasSelection() const override { return false; }
    void CleanSelection() override {}
    void DoChange() override {}
    void InvalidateRow(int) override {}
    void UpdateFontMetrics() override {}
    void InitScroll() override {}
    void DrawBarBackground() override {}
    void Invalidate() override {}
    void DoWordWrapChanged() override {}

private:
    TFountain& FScheme;
};

// Mixed rows: identifiers, numbers, kanji and kana, strings, comments, URLs and mail addresses.
std::string RowText(int i) {
    static const char* const pieces[] = {
        "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67 value = 12.5e3;",
        "see http://example.jp/path?q=1 or mail info@example.jp",
        "\"quoted \"\"text\"\"\" // a line comment",
        "\x82\xD0\x82\xE7\x82\xAA\x82\xC8\x81\x5B and \xB6\xC0\xB6\xC5 #$1F #12",
    };
    return "row " + std::to_string(i) + " " + pieces[i % 4];
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    const std::unique_ptr<TEditorFountain> scheme(TFountain::Create<TEditorFountain>());
    scheme->Mail = scheme->Url = scheme->ControlCode = true;
    scheme->Commenter = "//";
    scheme->Quotation = "\"";
    scheme->HexPrefix = "0x";
    TFountainBracketItem* comment = scheme->Brackets()->Add();
    comment->SetLeftBracket("/*");
    comment->SetRightBracket("*/");

    TEditorScreenStrings store;
    SchemeView view(*scheme);
    store.AttachEditor(&view);
    constexpr int kRows = 1000000;
    store.BeginUpdate();
    for (int i = 0; i < kRows; ++i)
        store.AddRow(RowText(i), i + 1 == kRows ? 2 : 0);
    store.EndUpdate();

    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        store.RescanAll();
        best = std::min(best, SecondsSince(start));
    }
    std::printf("rescan-all %.9f\n", best);
    // The figure counts only when every row was scanned and the last one is out of any bracket.
    if (store.GetBracketIndex(kRows - 1) != -1) {
        std::fprintf(stderr, "the rescan did not reach the last row\n");
        return 1;
    }

    const std::string row0(store.Text(0));
    std::vector<double> times;
    for (int key = 0; key < 50; ++key) {
        const auto start = Clock::now();
        store.UpdateRows(0, 1, "/*" + row0 + "\r\n");
        times.push_back(SecondsSince(start));
        store.UpdateRows(0, 1, row0 + "\r\n");
    }
    std::printf("rescan-insert %.9f\n", Median(times));
    return store.Count() == kRows ? 0 : 1;
}
