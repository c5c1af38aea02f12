// The control's plain search: the rows are searched in blocks of about 8 KB of joined text, so that a
// hit may span rows and line ends while a search near the caret touches only the rows it needs.
#include "engine/Editor.h"
#include "platform/Cp932.h"
#include "engine/SjisSearch.h"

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

// How far a hit can reach: every character of the search text takes at most two bytes of the
// text, and the line ends or blanks the options let a hit pass over are not counted at all.
struct THitReach {
    std::size_t Bytes = 0;
    bool SkipLineEnds = false;
    bool SkipBlanks = false;

    THitReach(const std::string& SearchText, TSearchOptions Options)
        : Bytes(2 * SearchText.size()), SkipLineEnds(Options.testFlag(sfrIncludeCRLF)),
          SkipBlanks(Options.testFlag(sfrIncludeSpace)) {}

    // The bytes of a row (with its line end) that count towards a hit's reach.
    std::size_t Counted(const TEditorScreenStrings& Store, int Row) const {
        if (!SkipLineEnds && !SkipBlanks)
            return BlockRowSize(Store, Row);
        std::size_t counted = Store.GetRowAttribute(Row) == 0 && !SkipLineEnds ? 2 : 0;
        const std::string_view text = Store.Text(Row);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (cp932::IsLeadByte(b) && i + 1 < text.size()) {
                if (!(SkipBlanks && b == 0x81 && static_cast<unsigned char>(text[i + 1]) == 0x40))
                    counted += 2;
                ++i;
            } else if (!(SkipLineEnds && (b == '\r' || b == '\n')) && !(SkipBlanks && (b == ' ' || b == '\t'))) {
                ++counted;
            }
        }
        return counted;
    }
};

// Rows from First on: at least kBlockBytes, and enough rows after the first that the next block,
// starting further down, still overlaps this one by a hit's reach.
TSearchBlock BlockFrom(const TEditorScreenStrings& Store, int First, const THitReach& Reach) {
    TSearchBlock block{{}, First, First};
    const int count = Store.Count();
    std::size_t size = 0, reached = 0;
    while (block.LastRow < count && (size < kBlockBytes || block.LastRow - First < 2 || reached < Reach.Bytes)) {
        if (block.LastRow > First)
            reached += Reach.Counted(Store, block.LastRow);
        size += BlockRowSize(Store, block.LastRow++);
    }
    --block.LastRow;
    block.Text.reserve(size);
    for (int row = First; row <= block.LastRow; ++row)
        AppendBlockRow(Store, row, block.Text);
    return block;
}

// The first row of the block after this one: the last rows of this block that a hit starting
// before them cannot leave, so that every hit lies whole in one of the two blocks.
int NextFirstRow(const TEditorScreenStrings& Store, const TSearchBlock& Block, const THitReach& Reach) {
    int row = Block.LastRow;
    std::size_t reached = Reach.Counted(Store, row);
    while (row - 1 > Block.FirstRow && reached < Reach.Bytes)
        reached += Reach.Counted(Store, --row);
    return std::max(row, Block.FirstRow + 1);
}

// Rows up to Last, taken backwards in the same way; Offset grows by what is put in front.
TSearchBlock BlockUpTo(const TEditorScreenStrings& Store, int Last, int& Offset, const THitReach& Reach) {
    TSearchBlock block{{}, Last, Last};
    std::size_t size = BlockRowSize(Store, Last), reached = 0;
    while (block.FirstRow > 0 && (size < kBlockBytes || block.FirstRow == Last || reached < Reach.Bytes)) {
        const std::size_t rowSize = BlockRowSize(Store, --block.FirstRow);
        reached += Reach.Counted(Store, block.FirstRow);
        size += rowSize;
        Offset += static_cast<int>(rowSize);
    }
    block.Text.reserve(size);
    for (int row = block.FirstRow; row <= Last; ++row)
        AppendBlockRow(Store, row, block.Text);
    return block;
}

// The last row of the block before this one, the mirror of NextFirstRow.
int PreviousLastRow(const TEditorScreenStrings& Store, const TSearchBlock& Block, const THitReach& Reach) {
    int row = Block.FirstRow;
    std::size_t reached = Reach.Counted(Store, row);
    while (row + 1 < Block.LastRow && reached < Reach.Bytes)
        reached += Reach.Counted(Store, ++row);
    return std::min(row, Block.LastRow - 1);
}
} // namespace

bool TEditor::Search(const std::string& SearchText, TSearchOptions Options) {
    const TEditorScreenStrings& store = *FScreenStrings;
    const int count = GetRowCount();
    if (count == 0 || SearchText.empty())
        return false;
    const bool selected = HasSelection();
    const THitReach reach(SearchText, Options);
    std::optional<std::pair<int, TSearchRange>> hit; // the block's first row and the hit in it
    if (Options.testFlag(sfrDown)) {
        int first = selected ? FSel.StrEndRow : FRow;
        int offset = selected ? FSel.StrEndIndex + 1 : CaretByteIndex(FRow, FCol);
        while (!hit && first < count) {
            const TSearchBlock block = BlockFrom(store, first, reach);
            TSearchRange range{offset, 0};
            if (::SearchText(block.Text, range, SearchText, Options))
                hit.emplace(first, range);
            else if (block.LastRow == count - 1)
                break;
            first = NextFirstRow(store, block, reach);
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
            const TSearchBlock block = BlockUpTo(store, last, offset, reach);
            TSearchRange range{offset, 0};
            if (::SearchText(block.Text, range, SearchText, Options))
                hit.emplace(block.FirstRow, range);
            else if (block.FirstRow == 0)
                break;
            last = PreviousLastRow(store, block, reach);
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
