#include "grep/HitLineBlocks.h"

#include "engine/LargeBlock.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {
// Blocks kept for reuse once free: enough for the files a run has in hand at once.
constexpr std::size_t kKeptFreeBlocks = 8;

class TBlockPool {
public:
    TLargeBlock Take() {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            if (!FFree.empty()) {
                TLargeBlock block = std::move(FFree.back());
                FFree.pop_back();
                return block;
            }
        }
        return TLargeBlock(TLargeBlock::kHugePage);
    }
    void GiveBack(TLargeBlock Block) {
        const std::lock_guard<std::mutex> lock(FLock);
        if (FFree.size() < kKeptFreeBlocks)
            FFree.push_back(std::move(Block));
    }
    // Room for Size bytes at the end of the block being filled, or in a new one.
    std::shared_ptr<THitLines> Piece(std::size_t Size);

    std::mutex FLock;
    std::vector<TLargeBlock> FFree;
    std::shared_ptr<THitLines::TBlock> FFilling;
    std::size_t FUsed = 0;
};

// Made once and never taken apart: pieces may outlive every other static of the program.
TBlockPool& Pool() {
    static auto* pool = new TBlockPool;
    return *pool;
}
} // namespace

struct THitLines::TBlock {
    TBlock(TLargeBlock Block, bool Pooled) : Bytes(std::move(Block)), Pooled(Pooled) {}
    ~TBlock() {
        if (Pooled)
            Pool().GiveBack(std::move(Bytes));
    }
    TLargeBlock Bytes;
    bool Pooled; // given back to the pool once free, else freed
};

std::shared_ptr<THitLines> TBlockPool::Piece(std::size_t Size) {
    if (Size > TLargeBlock::kHugePage / 4) {
        // A large piece has a block of its own.
        auto block = std::make_shared<THitLines::TBlock>(TLargeBlock(Size), false);
        char* data = block->Bytes.data();
        return std::make_shared<THitLines>(std::move(block), data, Size);
    }
    // A block let go of here goes back to the pool only once the lock is released.
    std::shared_ptr<THitLines::TBlock> dropped, block;
    std::size_t start = 0;
    {
        std::unique_lock<std::mutex> lock(FLock);
        const auto full = [&] { return !FFilling || TLargeBlock::kHugePage - FUsed < Size; };
        if (full()) {
            lock.unlock();
            auto fresh = std::make_shared<THitLines::TBlock>(Take(), true);
            lock.lock();
            // Another thread may have started a block meanwhile.
            if (full()) {
                dropped = std::exchange(FFilling, std::move(fresh));
                FUsed = 0;
            } else {
                dropped = std::move(fresh);
            }
        }
        block = FFilling;
        start = FUsed;
        FUsed += Size;
    }
    char* data = block->Bytes.data() + start;
    return std::make_shared<THitLines>(std::move(block), data, Size);
}

std::shared_ptr<THitLines> NewHitLines(std::size_t Size) { return Pool().Piece(Size); }
