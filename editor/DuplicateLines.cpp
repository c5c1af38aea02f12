#include "DuplicateLines.h"

#include "Editor.h"
#include "ScreenCursors.h"
#include "TStringList.h"

#include <unordered_set>

namespace {

std::string CollapseDoubleSpaces(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

std::string WithoutLastChar(std::string_view line) {
    return std::string(line.substr(0, line.empty() ? 0 : line.size() - 1));
}

} // namespace

std::string DuplicateLineKey(std::string_view line, int keyKind) {
    if (keyKind <= 0 || keyKind > 6)
        return std::string(line);
    const char separator = keyKind <= 2 ? ',' : keyKind <= 4 ? '\t' : ' ';
    const std::string collapsed = keyKind >= 5 ? CollapseDoubleSpaces(line) : std::string(line);
    const std::size_t first = collapsed.find(separator);
    if (keyKind % 2 == 1)
        return first == std::string::npos ? std::string() : collapsed.substr(0, first);
    const std::size_t second = first == std::string::npos ? first : collapsed.find(separator, first + 1);
    return second == std::string::npos ? WithoutLastChar(collapsed) : collapsed.substr(0, second);
}

void RemoveDuplicateSelectedLines(TEditor& editor, int keyKind, bool caseSensitive) {
    if (!editor.GetSelected() || editor.SelStartRow() == editor.SelEndRow())
        return;
    const TWaitCursor hourglass;
    const std::string selected = editor.GetSelText();
    TStringList lines;
    lines.SetText(selected);
    // The keys seen so far, folded when case does not count, so that equal keys are equal strings.
    std::unordered_set<std::string> keys;
    std::string kept;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        std::string key = DuplicateLineKey(line, keyKind);
        if (!keys.insert(caseSensitive ? std::move(key) : FoldListText(key)).second)
            continue;
        kept += line;
        kept += "\r\n";
    }
    // A selection that does not end with a line break keeps its last line open.
    const bool endsWithBreak = !selected.empty() && (selected.back() == '\n' || selected.back() == '\r');
    if (!endsWithBreak && kept.size() >= 2)
        kept.resize(kept.size() - 2);
    editor.SetSelTextBuf(kept);
}
