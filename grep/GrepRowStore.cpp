/*
 * Stores result rows as small fixed-size records and their texts in separate blocks, linked by
 * block number, start and length. Adding a row first makes its record, then finds its text a
 * place: a Shift-JIS line inside a shared hit buffer is only pointed at, while other text is
 * copied into the store's own current block. Both kinds of own block come from one supply that is
 * readied on other threads. Reading goes back through the record, whose Narrow flag decides
 * whether the length counts bytes or UTF-16 units.
 */
#include "grep/GrepRowStore.h"

#include "encoding/EncodingCodes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace {
constexpr int kTabWidth = 4;
constexpr std::size_t kPageBytes = 4096;
} // namespace

TGrepRowStore::TBlock TGrepRowStore::TakeBlock() {
    const auto touched = [] {
        TBlock block(kBlockBytes);
        char* bytes = block.data();
        for (std::size_t at = 0; at < kBlockBytes; at += kPageBytes)
            bytes[at] = 0;
        return block;
    };
    TBlock block;
    if (FSpares.empty()) {
        block = touched();
    } else {
        // Waits here if the thread making this block has not finished yet.
        block = FSpares.front().get();
        FSpares.pop_front();
    }
    // Several blocks are made at once, as many as half the blocks taken so far (rounded up, so the
    // second block is ready too), so that a small result keeps little memory idle: the system may
    // take a while to find memory for one.
    ++FTaken;
    try {
        // With FTaken at 1 this keeps one spare, at 3 two, and from 7 on the full four.
        while (FSpares.size() < std::min(kSpareBlocks, (FTaken + 1) / 2))
            FSpares.push_back(std::async(std::launch::async, touched));
    } catch (const std::system_error&) {
        // No thread to be had: the next block is made here when it is needed.
    }
    return block;
}

char* TGrepRowStore::Reserve(std::size_t Bytes, std::size_t Align, TRow& Row) {
    const bool own = FOwnBlock != kNoBlock;
    // Rounds the used size up to Align: 5 bytes used with Align 2 gives start 6.
    std::size_t start = own ? (FTexts[FOwnBlock].Used + Align - 1) / Align * Align : 0;
    // The start is compared with the capacity first because the subtraction is unsigned. A block
    // made for one 4194305-byte text is full at an odd size, so rounding to 2 puts the start one
    // past its capacity.
    if (!own || start > FTexts[FOwnBlock].Capacity || FTexts[FOwnBlock].Capacity - start < Bytes) {
        if (FTexts.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("grep result texts");
        // A text longer than a block gets a block of its own size.
        FTexts.push_back(Bytes <= kBlockBytes ? TTextBlock{TakeBlock(), {}, kBlockBytes, 0}
                                              : TTextBlock{TBlock(Bytes), {}, Bytes, 0});
        // Remembered apart from the end of FTexts, since Keep may append held buffers while this
        // block still has room.
        FOwnBlock = FTexts.size() - 1;
        start = 0;
    }
    TTextBlock& block = FTexts[FOwnBlock];
    Row.TextBlock = std::uint32_t(FOwnBlock);
    Row.TextStart = std::uint32_t(start);
    block.Used = start + Bytes;
    return block.Bytes.data() + start;
}

bool TGrepRowStore::Keep(std::string_view SJIS, const std::shared_ptr<const THitLines>& Holder, TRow& Row) {
    if (!Holder)
        return false;
    const std::string_view held = Holder->Bytes();
    if (SJIS.data() < held.data() || SJIS.data() + SJIS.size() > held.data() + held.size())
        return false;
    const std::size_t start = std::size_t(SJIS.data() - held.data());
    if (start > std::numeric_limits<std::uint32_t>::max())
        return false;
    // The rows of one file follow one another: its buffer is the last one kept.
    if (FTexts.empty() || FTexts.back().Held != Holder) {
        if (FTexts.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("grep result texts");
        FTexts.push_back(TTextBlock{{}, Holder, 0, 0});
    }
    Row.TextBlock = std::uint32_t(FTexts.size() - 1);
    Row.TextStart = std::uint32_t(start);
    return true;
}

TGrepRowStore::TRow* TGrepRowStore::NewRow(int File, int Line, int Column, bool Failure) {
    // A full last block, or no block at all, shows as a remainder of 0; the block must exist
    // before Row(FSize) can address it.
    if (FSize % kRowsPerBlock == 0)
        FRows.push_back(TakeBlock());
    TRow* row = new (&Row(FSize)) TRow;
    row->File = File;
    row->Line = Line;
    row->Column = Column;
    row->Failure = Failure;
    ++FSize;
    return row;
}

const TGrepRowStore::TRow& TGrepRowStore::Append(int File, int Line, int Column, bool Failure, std::string_view SJIS,
                                                 const std::shared_ptr<const THitLines>& Holder) {
    TRow* row = NewRow(File, Line, Column, Failure);
    // Set before the early return, so an empty or over-long text still leaves a Shift-JIS row,
    // with length 0.
    row->Narrow = true;
    if (SJIS.empty() || SJIS.size() > std::numeric_limits<std::uint32_t>::max())
        return *row;
    if (!Keep(SJIS, Holder, *row))
        std::memcpy(Reserve(SJIS.size(), 1, *row), SJIS.data(), SJIS.size());
    row->TextLength = std::uint32_t(SJIS.size()); // only once the text has its room
    return *row;
}

void TGrepRowStore::Append(int File, int Line, int Column, bool Failure, QStringView Text) {
    TRow* row = NewRow(File, Line, Column, Failure);
    const std::size_t tabs = std::size_t(Text.count(u'\t'));
    // Each tab adds three units to its own one: "a\tb" has 3 units and takes 6, which is 12 bytes.
    const std::size_t length = std::size_t(Text.size()) + tabs * (kTabWidth - 1);
    if (length == 0)
        return;
    auto* out = reinterpret_cast<char16_t*>(Reserve(length * sizeof(char16_t), sizeof(char16_t), *row));
    row->TextLength = std::uint32_t(length);
    if (tabs == 0) {
        std::copy_n(Text.utf16(), Text.size(), out);
    } else {
        for (const QChar c : Text) {
            if (c == u'\t')
                out = std::fill_n(out, kTabWidth, u' ');
            else
                *out++ = c.unicode();
        }
    }
}

QString TGrepRowStore::Text(std::size_t Index) const {
    return Row(Index).Narrow ? SJISToWide(Bytes(Index)) : TextView(Index).toString();
}

std::string_view TGrepRowStore::Bytes(std::size_t Index) const {
    const TRow& row = Row(Index);
    // A row of length 0 may have no text block behind it, so its block number must not be
    // followed.
    if (!row.Narrow || row.TextLength == 0)
        return {};
    return std::string_view(TextOf(row), row.TextLength);
}

QStringView TGrepRowStore::TextView(std::size_t Index) const {
    const TRow& row = Row(Index);
    if (row.Narrow || row.TextLength == 0)
        return {};
    return QStringView(reinterpret_cast<const char16_t*>(TextOf(row)), qsizetype(row.TextLength));
}

void TGrepRowStore::SetText(std::size_t Index, QStringView Text) {
    TRow& row = Row(Index);
    // The new text takes fresh room, and the old text's room is not reused before Clear. An empty
    // text reserves nothing, and copying zero units leaves the null pointer untouched.
    char16_t* out = Text.isEmpty() ? nullptr
                                   : reinterpret_cast<char16_t*>(
                                         Reserve(std::size_t(Text.size()) * sizeof(char16_t), sizeof(char16_t), row));
    std::copy_n(Text.utf16(), Text.size(), out);
    row.Narrow = false;
    row.TextLength = std::uint32_t(Text.size());
}

void TGrepRowStore::Clear() {
    FRows.clear();
    FTexts.clear();
    // The old index would point into the emptied list. Spare blocks and FTaken stay, so a refill
    // can start with the blocks already made.
    FOwnBlock = kNoBlock;
    FSize = 0;
}
