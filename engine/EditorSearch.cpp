// The control's plain search: the rows are searched in blocks of about 8 KB of joined text, so that a
// hit may span rows and line ends while a search near the caret touches only the rows it needs.
#include "Editor.h"
#include "SjisSearch.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// A block holds at least this many bytes unless the text ends first.
constexpr std::size_t kBlockBytes = 8192;

struct TSearchBlock {
    std::string Text;
    int FirstRow = 0;
    int LastRow = 0;
};

// A row's text as the block holds it: with CR LF when a line end follows it.
std::size_t BlockRowSize(const TEditorScreenStrings& Store, int Row) {
    return Store.Text(Row).size() + (Store.GetRowAttribute(Row) == 0 ? 2 : 0);
}
void AppendBlockRow(const TEditorScreenStrings& Store, int Row, std::string& Text) {
    Text += Store.Text(Row);
    if (Store.GetRowAttribute(Row) == 0)
        Text += "\r\n";
}

// Rows from First on. A block always takes two rows when there are two, so that the next block can
// start at its last row and a hit leaving even a very long row is found.
TSearchBlock BlockFrom(const TEditorScreenStrings& Store, int First) {
    TSearchBlock block{{}, First, First};
    const int count = Store.Count();
    std::size_t size = 0;
    while (block.LastRow < count && (size < kBlockBytes || block.LastRow - First < 2))
        size += BlockRowSize(Store, block.LastRow++);
    --block.LastRow;
    block.Text.reserve(size);
    for (int row = First; row <= block.LastRow; ++row)
        AppendBlockRow(Store, row, block.Text);
    return block;
}

// Rows up to Last, taken backwards in the same way; Offset grows by what is put in front.
TSearchBlock BlockUpTo(const TEditorScreenStrings& Store, int Last, int& Offset) {
    TSearchBlock block{{}, Last, Last};
    std::size_t size = BlockRowSize(Store, Last);
    while (block.FirstRow > 0 && (size < kBlockBytes || block.FirstRow == Last)) {
        const std::size_t rowSize = BlockRowSize(Store, --block.FirstRow);
        size += rowSize;
        Offset += static_cast<int>(rowSize);
    }
    block.Text.reserve(size);
    for (int row = block.FirstRow; row <= Last; ++row)
        AppendBlockRow(Store, row, block.Text);
    return block;
}
} // namespace

bool TEditor::Search(const std::string& SearchText, TSearchOptions Options) {
    const TEditorScreenStrings& store = *FScreenStrings;
    const int count = GetRowCount();
    if (count == 0 || SearchText.empty())
        return false;
    const bool selected = HasSelection();
    std::optional<std::pair<int, TSearchRange>> hit; // the block's first row and the hit in it
    if (Options.testFlag(sfrDown)) {
        int first = selected ? FSel.StrEndRow : FRow;
        int offset = selected ? FSel.StrEndIndex + 1 : CaretByteIndex(FRow, FCol);
        while (!hit && first < count) {
            const TSearchBlock block = BlockFrom(store, first);
            TSearchRange range{offset, 0};
            if (::SearchText(block.Text, range, SearchText, Options))
                hit.emplace(first, range);
            else if (block.LastRow == count - 1)
                break;
            first = block.LastRow;
            offset = 0;
        }
    } else {
        int last = selected ? FSel.StrStartRow : FRow;
        int offset = selected ? FSel.StrStartIndex : CaretByteIndex(FRow, FCol);
        if (!selected && FRow >= count) {
            last = count - 1;
            offset = static_cast<int>(BlockRowSize(store, last));
        }
        last = std::min(last, count - 1);
        while (!hit) {
            const TSearchBlock block = BlockUpTo(store, last, offset);
            TSearchRange range{offset, 0};
            if (::SearchText(block.Text, range, SearchText, Options))
                hit.emplace(block.FirstRow, range);
            else if (block.FirstRow == 0)
                break;
            last = block.FirstRow;
            offset = static_cast<int>(BlockRowSize(store, last));
        }
    }
    if (!hit)
        return false;
    if (selected)
        CleanSelection();
    MoveCaretByOffset(hit->first, hit->second.Start);
    SetHitSelLength(hit->second.Length);
    ScrollCaret();
    return true;
}

void TEditor::SetFindMarkVisible(bool Visible) {
    FindMarkVisibleHook(Visible);
}
