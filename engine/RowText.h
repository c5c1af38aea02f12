#pragma once
// The text of one row. A row made by a load is a slice of one of the large text blocks its list keeps
// (TRowTextBlocks): no allocation of its own. Writing a row gives it a buffer of its own; slices stay
// valid for as long as the blocks they point into, which their list frees only on Clear. Either way a
// NUL follows the text, as it does a std::string's, for the scanners that read up to it.
#include "engine/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class TRowText {
public:
    TRowText() = default;
    TRowText(std::string_view Text) { Own(Text); }
    TRowText(const TRowText& Other) {
        if (Other.FOwned)
            Own(Other.view());
        else
            Share(Other);
    }
    TRowText(TRowText&& Other) noexcept { Steal(Other); }
    ~TRowText() { Release(); }

    TRowText& operator=(const TRowText& Other) {
        if (this != &Other)
            *this = TRowText(Other);
        return *this;
    }
    TRowText& operator=(TRowText&& Other) noexcept {
        if (this != &Other) {
            Release();
            Steal(Other);
        }
        return *this;
    }
    TRowText& operator=(std::string_view Text) {
        assign(Text);
        return *this;
    }
    TRowText& operator=(const std::string& Text) { return *this = std::string_view(Text); }
    TRowText& operator=(const char* Text) { return *this = std::string_view(Text); }

    // A row that reads Text where it lies; Text has to outlive the row and be followed by a NUL.
    static TRowText Slice(std::string_view Text) {
        TRowText row;
        row.FData = Text.data();
        row.FSize = static_cast<std::uint32_t>(Text.size());
        return row;
    }

    void assign(std::string_view Text) {
        // Text may lie inside this row's own buffer.
        TRowText copy(Text);
        *this = std::move(copy);
    }
    void clear() { *this = TRowText(); }

    const char* data() const { return FSize ? FData : ""; }
    const char* c_str() const { return data(); }
    std::size_t size() const { return FSize; }
    std::size_t length() const { return FSize; }
    bool empty() const { return FSize == 0; }
    char operator[](std::size_t At) const { return FData[At]; }
    std::string_view view() const { return {data(), FSize}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    // Whether the row reads a block of its list rather than a buffer of its own.
    bool IsSlice() const { return FSize != 0 && !FOwned; }

    friend bool operator==(const TRowText& A, std::string_view B) { return A.view() == B; }

private:
    void Own(std::string_view Text) {
        if (Text.empty())
            return;
        char* buffer = new char[Text.size() + 1];
        std::memcpy(buffer, Text.data(), Text.size());
        buffer[Text.size()] = '\0';
        FData = buffer;
        FSize = static_cast<std::uint32_t>(Text.size());
        FOwned = true;
    }
    void Share(const TRowText& Other) {
        FData = Other.FData;
        FSize = Other.FSize;
    }
    void Steal(TRowText& Other) {
        FData = Other.FData;
        FSize = Other.FSize;
        FOwned = Other.FOwned;
        Other.FData = nullptr;
        Other.FSize = 0;
        Other.FOwned = false;
    }
    void Release() {
        if (FOwned)
            delete[] FData;
        FData = nullptr;
        FSize = 0;
        FOwned = false;
    }

    const char* FData = nullptr;
    std::uint32_t FSize = 0;
    bool FOwned = false;
};

// The text blocks rows are sliced from: text is appended and never moves or changes afterwards.
class TRowTextBlocks {
public:
    // A copy of Text in the blocks, followed by a NUL.
    std::string_view Append(std::string_view Text) {
        if (Text.empty())
            return {};
        const std::size_t size = Text.size() + 1;
        if (FFree < size)
            NewBlock(size);
        char* at = FNext;
        std::memcpy(at, Text.data(), Text.size());
        at[Text.size()] = '\0';
        FNext += size;
        FFree -= size;
        return {at, Text.size()};
    }
    // Keeps Block, whose bytes rows read where they lie (a loaded text), as long as the other blocks.
    void Adopt(TLargeBlock&& Block) { FBlocks.push_back(std::move(Block)); }
    // Takes over every block of Other, which is left empty; text is appended where it was before.
    void TakeBlocksOf(TRowTextBlocks& Other) {
        for (TLargeBlock& block : Other.FBlocks)
            FBlocks.push_back(std::move(block));
        Other.Clear();
    }
    void Clear() {
        FBlocks.clear();
        FNext = nullptr;
        FFree = 0;
        FBlockSize = kFirstBlock;
    }
    bool empty() const { return FBlocks.empty(); }

private:
    // Blocks grow from a page to a few megabytes, so that a list of a few rows takes little and the
    // rows of a large text take few allocations.
    static constexpr std::size_t kFirstBlock = 4096;
    static constexpr std::size_t kLargestBlock = 2 * TLargeBlock::kHugePage;

    void NewBlock(std::size_t AtLeast) {
        const std::size_t size = std::max(AtLeast, FBlockSize);
        FBlockSize = std::min(FBlockSize * 2, kLargestBlock);
        FBlocks.emplace_back(size);
        FNext = FBlocks.back().data();
        FFree = FBlocks.back().size();
    }

    std::vector<TLargeBlock> FBlocks;
    char* FNext = nullptr;
    std::size_t FFree = 0;
    std::size_t FBlockSize = kFirstBlock;
};
