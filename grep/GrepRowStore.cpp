#include "GrepRowStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
constexpr int kTabBlanks = 4;
}

void TGrepRowStore::TFree::operator()(void* Block) const { std::free(Block); }

TGrepRowStore::TBlock TGrepRowStore::NewBlock(std::size_t Bytes) {
    Bytes = (Bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    void* block = std::aligned_alloc(kBlockBytes, Bytes);
    if (!block)
        throw std::bad_alloc();
    // Only a hint: without large pages the block works the same, with a page fault per 4 KB.
    madvise(block, Bytes, MADV_HUGEPAGE);
    return TBlock(block);
}

char16_t* TGrepRowStore::Reserve(std::size_t Length, std::uint32_t& Block, std::uint32_t& Start) {
    if (FTexts.empty() || FTexts.back().Capacity - FTexts.back().Used < Length) {
        // A text longer than a block gets a block of its own size.
        const std::size_t capacity = std::max(Length, kUnitsPerBlock);
        FTexts.push_back({NewBlock(capacity * sizeof(char16_t)), capacity, 0});
    }
    TTextBlock& block = FTexts.back();
    Block = std::uint32_t(FTexts.size() - 1);
    Start = std::uint32_t(block.Used);
    block.Used += Length;
    return static_cast<char16_t*>(block.Units.get()) + Start;
}

void TGrepRowStore::Append(int File, int Line, int Column, bool Failure, QStringView Text) {
    if (FSize % kRowsPerBlock == 0)
        FRows.push_back(NewBlock(kRowsPerBlock * sizeof(TRow)));
    TRow* row = new (&Row(FSize)) TRow;
    row->File = File;
    row->Line = Line;
    row->Column = Column;
    row->Failure = Failure;
    const std::size_t tabs = std::size_t(Text.count(u'\t'));
    const std::size_t length = std::size_t(Text.size()) + tabs * (kTabBlanks - 1);
    row->TextLength = std::uint32_t(length);
    char16_t* out = Reserve(length, row->TextBlock, row->TextStart);
    if (tabs == 0) {
        std::copy_n(Text.utf16(), Text.size(), out);
    } else {
        for (const QChar c : Text) {
            if (c == u'\t')
                out = std::fill_n(out, kTabBlanks, u' ');
            else
                *out++ = c.unicode();
        }
    }
    ++FSize;
}

QStringView TGrepRowStore::TextView(std::size_t Index) const {
    const TRow& row = Row(Index);
    if (row.TextLength == 0)
        return {};
    const auto* units = static_cast<const char16_t*>(FTexts[row.TextBlock].Units.get());
    return QStringView(units + row.TextStart, qsizetype(row.TextLength));
}

void TGrepRowStore::SetText(std::size_t Index, QStringView Text) {
    TRow& row = Row(Index);
    row.TextLength = std::uint32_t(Text.size());
    std::copy_n(Text.utf16(), Text.size(), Reserve(std::size_t(Text.size()), row.TextBlock, row.TextStart));
}

void TGrepRowStore::Clear() {
    FRows.clear();
    FTexts.clear();
    FSize = 0;
}
