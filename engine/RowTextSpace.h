#pragma once
// The text that the rows of a list read where it lies, addressed by 32-bit offsets instead of
// pointers: a loaded text adopted whole, and blocks that copies of row texts are appended to. Each
// block takes a run of 64 KB slots of the offsets; a table of the slots finds an offset's block, so
// that a row holds its text in eight bytes (offset and length) and no pointer to its block. Blocks
// never move and are freed together, on Clear.
#include "engine/LargeBlock.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TRowTextSpace {
public:
    TRowTextSpace() = default;
    TRowTextSpace(const TRowTextSpace&) = delete;
    TRowTextSpace& operator=(const TRowTextSpace&) = delete;

    // The Size bytes at Offset; a NUL follows them. Size 0 gives an empty text (also followed by a NUL).
    std::string_view View(std::uint32_t Offset, std::uint32_t Size) const {
        if (Size == 0)
            return {"", 0};
        const TSlot& slot = FSlots[Offset >> kSlotBits];
        return {reinterpret_cast<const char*>(slot.Address + Offset), Size};
    }

    // A copy of Text, followed by a NUL, at Offset. False when the offsets are used up.
    bool Append(std::string_view Text, std::uint32_t& Offset);
    // The offset of Text where it lies already, whole in a block of the space and followed by a NUL
    // that no later append writes over (the end of a line of a loaded text or of a copy, say): such a
    // text is read there and needs no copy. False for an empty text or one that lies elsewhere.
    bool Holds(std::string_view Text, std::uint32_t& Offset) const;
    // Keeps Block, whose bytes rows read where they lie (a loaded text), for as long as the space.
    void Adopt(TLargeBlock&& Block);
    // The offset of the byte At, which lies in a block of the space; false when no block with an
    // offset holds it.
    bool OffsetOf(const char* At, std::uint32_t& Offset) const;

    // Moves every block of Other into this space, Other left empty. Rebase then gives, for an offset
    // of Other, its offset here: false for a text that no longer has one (its block did not fit), whose
    // bytes still lie where they lay and are kept as long as the space.
    class TRebase;
    TRebase TakeBlocksOf(TRowTextSpace& Other);

    void Clear();
    bool empty() const { return FBlocks.empty(); }
    void swap(TRowTextSpace& Other) noexcept;

private:
    static constexpr unsigned kSlotBits = 16;
    static constexpr std::size_t kSlots = std::size_t(1) << (32 - kSlotBits);
    // Append blocks grow from a page to a few megabytes, so that a list of a few rows takes little
    // and the rows of a large text take few blocks.
    static constexpr std::size_t kFirstBlock = 4096;
    static constexpr std::size_t kLargestBlock = 2 * TLargeBlock::kHugePage;

    struct TBlock {
        TLargeBlock Memory;
        std::uint32_t Base = 0;
        bool Addressed = false; // has offsets: Base up to Base + its size
    };
    struct TSlot {
        std::uintptr_t Address = 0; // of offset 0, as if the slot's block started there
        std::uint32_t Block = 0;
    };
    // Gives the block offsets when enough are left; its index either way.
    std::uint32_t Register(TLargeBlock&& Block);

    std::vector<TBlock> FBlocks;
    std::vector<TSlot> FSlots;
    // The append block: where the next copy goes, and the room left in it.
    std::uint32_t FNext = 0;
    std::size_t FFree = 0;
    std::size_t FBlockSize = kFirstBlock;
    // The block where Holds last found its text: the next text mostly lies there as well.
    mutable std::size_t FLastHeld = 0;
};

class TRowTextSpace::TRebase {
public:
    bool operator()(std::uint32_t Offset, std::uint32_t& Rebased) const {
        if (FSourceSlots.empty())
            return Rebased = Offset, true;
        const TMove& move = FMoves[FSourceSlots[Offset >> kSlotBits]];
        if (!move.Addressed)
            return false;
        Rebased = Offset - move.From + move.To;
        return true;
    }
    // The bytes of a text of Other whose block got no offsets here.
    std::string_view Bytes(std::uint32_t Offset, std::uint32_t Size) const {
        const TMove& move = FMoves[FSourceSlots[Offset >> kSlotBits]];
        return {move.Data + (Offset - move.From), Size};
    }

private:
    friend class TRowTextSpace;
    struct TMove {
        std::uint32_t From = 0, To = 0;
        bool Addressed = false;
        const char* Data = nullptr;
    };
    std::vector<std::uint32_t> FSourceSlots; // of Other: slot to move; empty: offsets stay as they are
    std::vector<TMove> FMoves;
};
