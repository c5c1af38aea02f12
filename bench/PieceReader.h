#pragma once
// Reads a file in pieces through one buffer, the way iconv streams: each piece ends where the caller's
// `cut` says a conversion may stop and start again (a line end, say), and what follows the cut moves
// to the front for the next piece. Reading pieces of a few hundred kilobytes into a buffer that stays
// in the cache is faster than mapping a long file, whose every page costs the processor a lookup.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace piece_reader {

inline constexpr std::size_t kPiece = std::size_t(1) << 18;

// Reads `fd` in pieces of whole Char units. `cut` gives, for the units held, how many of them a piece
// may take (0 when no place to cut is held yet); the buffer grows only when a piece has no such place.
template <class Char> class PieceReader {
public:
    using Cut = std::size_t (*)(std::basic_string_view<Char> held);

    PieceReader(int fd, Cut cut) : fd_(fd), cut_(cut), buffer_(kPiece * sizeof(Char)) {}

    // The next piece, or the rest of the file; empty at the end or after an error.
    std::basic_string_view<Char> Next() {
        std::memmove(buffer_.data(), buffer_.data() + taken_, held_ - taken_);
        held_ -= taken_;
        taken_ = 0;
        while (!ended_) {
            if (held_ == buffer_.size())
                buffer_.resize(buffer_.size() * 2);
            const ssize_t got = read(fd_, buffer_.data() + held_, buffer_.size() - held_);
            if (got < 0) {
                failed_ = true;
                return {};
            }
            ended_ = got == 0;
            held_ += std::size_t(got);
            if (const std::size_t units = ended_ ? 0 : cut_(Units(held_ / sizeof(Char)))) {
                taken_ = units * sizeof(Char);
                return Units(units);
            }
        }
        taken_ = held_ / sizeof(Char) * sizeof(Char);
        return Units(taken_ / sizeof(Char));
    }
    bool Failed() const { return failed_; }
    // Bytes at the end of the file that make no whole unit.
    bool HasPartUnit() const { return ended_ && held_ % sizeof(Char) != 0; }

private:
    std::basic_string_view<Char> Units(std::size_t count) const {
        return {reinterpret_cast<const Char*>(buffer_.data()), count};
    }

    int fd_;
    Cut cut_;
    std::vector<char> buffer_;
    std::size_t held_ = 0;
    std::size_t taken_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// A cut just past the last line end held.
template <class Char> std::size_t AfterLastLineEnd(std::basic_string_view<Char> held) {
    const std::size_t at = held.rfind(Char('\n'));
    return at == held.npos ? 0 : at + 1;
}

} // namespace piece_reader
