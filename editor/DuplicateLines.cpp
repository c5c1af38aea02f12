#include "editor/DuplicateLines.h"

#include "engine/Editor.h"
#include "platform/ScreenCursors.h"
#include "platform/TStringList.h"
#include "editor/WholeLines.h"

#include <deque>
#include <unordered_set>
#include <vector>

namespace {

std::string CollapseDoubleSpaces(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

// The key of a line by kind, as DuplicateLineKey gives it: a view of the line where the key is a
// part of it, else of Built, which then holds it.
std::string_view LineKey(std::string_view line, int keyKind, std::string& built) {
    if (keyKind <= 0 || keyKind > 6)
        return line;
    const char separator = keyKind <= 2 ? ',' : keyKind <= 4 ? '\t' : ' ';
    std::string_view text = line;
    if (keyKind >= 5) {
        built = CollapseDoubleSpaces(line);
        text = built;
    }
    const std::size_t first = text.find(separator);
    if (keyKind % 2 == 1)
        return first == std::string_view::npos ? std::string_view() : text.substr(0, first);
    const std::size_t second = first == std::string_view::npos ? first : text.find(separator, first + 1);
    return second == std::string_view::npos ? text.substr(0, text.empty() ? 0 : text.size() - 1) : text.substr(0, second);
}

// The lines whose key no earlier line has, in their order. Keys are compared folded when case does
// not count, so that equal keys are equal strings.
std::vector<std::string_view> FirstOfEachKey(const std::vector<std::string_view>& lines, int keyKind,
                                             bool caseSensitive) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(lines.size());
    // Keys that are no part of their line: collapsed or folded ones.
    const bool builtKeys = !caseSensitive || keyKind == 5 || keyKind == 6;
    std::deque<std::string> keys;
    std::vector<std::string_view> kept;
    std::string built, folded;
    for (const std::string_view line : lines) {
        std::string_view key = LineKey(line, keyKind, built);
        if (!caseSensitive) {
            folded = FoldListText(key);
            key = folded;
        }
        if (seen.contains(key))
            continue;
        seen.insert(builtKeys ? std::string_view(keys.emplace_back(key)) : key);
        kept.push_back(line);
    }
    return kept;
}

} // namespace

std::string DuplicateLineKey(std::string_view line, int keyKind) {
    std::string built;
    return std::string(LineKey(line, keyKind, built));
}

void RemoveDuplicateSelectedLines(TEditor& editor, int keyKind, bool caseSensitive) {
    if (!editor.GetSelected() || editor.SelStartRow() == editor.SelEndRow())
        return;
    const TWaitCursor hourglass;
    TSelectedLines whole;
    if (SelectedWholeLines(editor, whole)) {
        // Whole lines are read in the rows and the kept ones put back as one edit.
        ReplaceSelectedLines(editor, whole, FirstOfEachKey(whole.Lines, keyKind, caseSensitive));
        return;
    }
    const std::string selected = editor.GetSelText();
    TStringList lines;
    lines.SetText(selected);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i)
        texts.push_back(lines.Get(i));
    std::string kept;
    for (const std::string_view line : FirstOfEachKey({texts.begin(), texts.end()}, keyKind, caseSensitive)) {
        kept += line;
        kept += "\r\n";
    }
    // A selection that does not end with a line break keeps its last line open.
    const bool endsWithBreak = !selected.empty() && (selected.back() == '\n' || selected.back() == '\r');
    if (!endsWithBreak && kept.size() >= 2)
        kept.resize(kept.size() - 2);
    editor.SetSelTextBuf(kept);
}
