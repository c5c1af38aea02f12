/*
 * Keeps row texts in large blocks and names each place in them by a 32-bit offset instead of a
 * pointer. Register gives a block a range of whole slots, and the slot table turns an offset back
 * into an address. Append copies texts into the current block, while Adopt takes over a block
 * whose texts are already in place. Holds and OffsetOf go the other way, from an address to its
 * offset. A block that gets no range is still owned here, but its texts have to be reached without
 * offsets.
 */
#include "engine/RowTextSpace.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::uint32_t TRowTextSpace::Register(TLargeBlock&& Block) {
    FBlocks.push_back(TBlock{std::move(Block), 0, false});
    const auto index = static_cast<std::uint32_t>(FBlocks.size() - 1);
    TBlock& block = FBlocks.back();
    // Rounded up, so each block starts on a slot boundary and no slot is shared: one byte more
    // than a slot takes two.
    const std::size_t slotCount = (block.Memory.size() + (std::size_t(1) << kSlotBits) - 1) >> kSlotBits;
    if (slotCount == 0 || FSlots.size() + slotCount > kSlots)
        return index;
    try {
        // Reserving first means the pushes below cannot fail for lack of memory after the block is
        // marked as addressed.
        FSlots.reserve(FSlots.size() + slotCount);
    } catch (...) {
        return index; // without offsets, its rows hold their text another way
    }
    block.Base = static_cast<std::uint32_t>(FSlots.size() << kSlotBits);
    block.Addressed = true;
    // With Base already subtracted, adding a full offset gives the address. Memory at 1,000,000
    // with Base 65,536 stores 934,464, and offset 65,636 leads to 1,000,100. The block's slots
    // share this value, so a text may cross from one into the next.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block.Memory.data()) - block.Base;
    for (std::size_t k = 0; k < slotCount; ++k)
        FSlots.push_back(TSlot{address, index});
    return index;
}

bool TRowTextSpace::Append(std::string_view Text, std::uint32_t& Offset) {
    // Offset 0 is also the start of the first addressed block, so it does not by itself mark an
    // empty text.
    if (Text.empty()) {
        Offset = 0;
        return true;
    }
    const std::size_t size = Text.size() + 1;
    if (FFree < size) {
        // A text larger than the usual block gets one of its own size. What was left of the
        // previous block is not appended to again.
        const std::size_t blockSize = std::max(size, FBlockSize);
        const std::uint32_t index = Register(TLargeBlock(blockSize));
        FBlockSize = std::min(FBlockSize * 2, kLargestBlock);
        if (!FBlocks[index].Addressed) {
            FFree = 0;
            return false;
        }
        FNext = FBlocks[index].Base;
        FFree = FBlocks[index].Memory.size();
    }
    char* at = reinterpret_cast<char*>(FSlots[FNext >> kSlotBits].Address + FNext);
    std::memcpy(at, Text.data(), Text.size());
    at[Text.size()] = '\0';
    Offset = FNext;
    FNext += static_cast<std::uint32_t>(size);
    FFree -= size;
    return true;
}

// Finds the offset of a text that already lies in a block with its NUL, so that it need not be
// copied. The block that matched last is tried first, then the others from the newest back.
bool TRowTextSpace::Holds(std::string_view Text, std::uint32_t& Offset) const {
    if (Text.empty() || FBlocks.empty())
        return false;
    const auto holds = [this, Text, &Offset](const TBlock& block) {
        const char* data = block.Memory.data();
        // std::less orders pointers into different blocks, which the built-in comparison does not
        // promise.
        if (!block.Addressed || std::less<>()(Text.data(), data) ||
            !std::less<>()(Text.data(), data + block.Memory.size()))
            return false;
        const auto at = static_cast<std::size_t>(Text.data() - data);
        // The NUL after the text lies in the block, written already: not in the room left for appends.
        if (Text.size() >= block.Memory.size() - at)
            return false;
        // Widened to 64 bits so the sum cannot wrap near the top of the offset range.
        const std::uint64_t end = std::uint64_t(block.Base) + at + Text.size();
        if (end >= FNext && end < std::uint64_t(FNext) + FFree)
            return false;
        if (data[at + Text.size()] != '\0')
            return false;
        Offset = block.Base + static_cast<std::uint32_t>(at);
        return true;
    };
    if (FLastHeld < FBlocks.size() && holds(FBlocks[FLastHeld]))
        return true;
    for (std::size_t k = FBlocks.size(); k-- > 0;)
        if (k != FLastHeld && holds(FBlocks[k])) {
            FLastHeld = k;
            return true;
        }
    return false;
}

// Leaves the append position alone, so later appends go on in their own block.
void TRowTextSpace::Adopt(TLargeBlock&& Block) {
    Register(std::move(Block));
}

bool TRowTextSpace::OffsetOf(const char* At, std::uint32_t& Offset) const {
    // The latest block first: rows are sliced from the text adopted last.
    for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
        const char* data = block->Memory.data();
        if (block->Addressed && !std::less<>()(At, data) && std::less<>()(At, data + block->Memory.size())) {
            Offset = block->Base + static_cast<std::uint32_t>(At - data);
            return true;
        }
    }
    return false;
}

// Returns what is needed to translate Other's offsets: the block of each old slot, and each
// block's old and new base. A block moved from base 0 to 131,072 turns offset 100 into 131,172. An
// empty result means that offsets stay valid unchanged.
TRowTextSpace::TRebase TRowTextSpace::TakeBlocksOf(TRowTextSpace& Other) {
    TRebase rebase;
    if (&Other == this || Other.FBlocks.empty())
        return rebase;
    if (FBlocks.empty()) {
        // Offsets stay as they are; the append block goes on as it was.
        swap(Other);
        Other.Clear();
        return rebase;
    }
    rebase.FSourceSlots.reserve(Other.FSlots.size());
    for (const TSlot& slot : Other.FSlots)
        rebase.FSourceSlots.push_back(slot.Block);
    rebase.FMoves.resize(Other.FBlocks.size());
    FBlocks.reserve(FBlocks.size() + Other.FBlocks.size());
    for (std::size_t k = 0; k < Other.FBlocks.size(); ++k) {
        TBlock& from = Other.FBlocks[k];
        TRebase::TMove& move = rebase.FMoves[k];
        move.From = from.Base;
        // Read before Register moves the memory out of the source block.
        move.Data = from.Memory.data();
        const TBlock& to = FBlocks[Register(std::move(from.Memory))];
        move.To = to.Base;
        move.Addressed = from.Addressed && to.Addressed;
    }
    Other.Clear();
    return rebase;
}

// Every offset handed out before becomes invalid, and block sizes start small again.
void TRowTextSpace::Clear() {
    FBlocks.clear();
    FSlots.clear();
    FNext = 0;
    FFree = 0;
    FBlockSize = kFirstBlock;
    FLastHeld = 0;
}

// The append position and the slot table describe the blocks, so they have to change hands
// together with them.
void TRowTextSpace::swap(TRowTextSpace& Other) noexcept {
    std::swap(FBlocks, Other.FBlocks);
    std::swap(FSlots, Other.FSlots);
    std::swap(FNext, Other.FNext);
    std::swap(FFree, Other.FFree);
    std::swap(FBlockSize, Other.FBlockSize);
    std::swap(FLastHeld, Other.FLastHeld);
}
