#include "grep/HitLineBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Pieces handed out at once on several threads never overlap, whatever their sizes, up to pieces
// larger than a whole block; pieces given back make room for new ones that are as sound.
TEST(HitLineBlocks, PiecesFromManyThreadsKeepTheirOwnBytes) {
    constexpr int Threads = 8;
    constexpr int PiecesPerThread = 600;
    const auto sizeOf = [](int Thread, int Piece) {
        // Mostly the lines of a file of some hits, now and then a file of a great many.
        return Piece % 97 == 0 ? std::size_t(600'000 + Thread * 1000) : std::size_t(1 + (Thread * 131 + Piece * 17) % 9000);
    };
    const auto fill = [](int Thread, int Piece) { return char('A' + (Thread * 7 + Piece) % 26); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::vector<std::shared_ptr<THitLines>>> pieces(Threads);
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t)
            workers.emplace_back([&, t] {
                for (int p = 0; p < PiecesPerThread; ++p) {
                    std::shared_ptr<THitLines> piece = NewHitLines(sizeOf(t, p));
                    std::fill_n(piece->Data(), piece->Bytes().size(), fill(t, p));
                    pieces[std::size_t(t)].push_back(std::move(piece));
                }
            });
        for (std::thread& worker : workers)
            worker.join();
        for (int t = 0; t < Threads; ++t)
            for (int p = 0; p < PiecesPerThread; ++p) {
                const std::string_view bytes = pieces[std::size_t(t)][std::size_t(p)]->Bytes();
                ASSERT_EQ(bytes.size(), sizeOf(t, p));
                ASSERT_EQ(std::count(bytes.begin(), bytes.end(), fill(t, p)), std::ptrdiff_t(bytes.size()))
                    << "thread " << t << " piece " << p;
            }
    }
}

} // namespace
