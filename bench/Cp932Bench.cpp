// Cp932Bench decode|encode FILE
//   decode: FILE holds CP932 text; writes it as UTF-16LE to standard output.
//   encode: FILE holds UTF-16LE text; writes it as CP932 to standard output.
// It does what `iconv -f CP932 -t UTF-16LE` and back do, so that the two are timed over the same
// whole run: start, read the file, convert, write. Like iconv it streams: the file is read in pieces
// of about 256 KB into one buffer, each converted up to its last line end, where a character
// always begins, into one output buffer.
#include "Cp932Buffers.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

static_assert(std::endian::native == std::endian::little, "UTF-16LE is written as it is held");

constexpr std::size_t kPiece = std::size_t(1) << 18;

bool WriteAll(const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, p, size);
        if (written <= 0)
            return false;
        p += written;
        size -= std::size_t(written);
    }
    return true;
}

// Reads a file in pieces of whole lines of Char units, through one buffer that grows only for a
// line longer than a piece.
template <class Char> class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(kPiece * sizeof(Char)) {}

    // The next piece: whole lines, or the rest of the file; empty at the end or after an error.
    std::basic_string_view<Char> Next() {
        // What the last piece left (a line without its end yet) moves to the front.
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
            if (const std::size_t end = LastLineEnd(); end > 0) {
                taken_ = end;
                return Units(end);
            }
        }
        taken_ = held_ / sizeof(Char) * sizeof(Char);
        return Units(taken_);
    }
    bool Failed() const { return failed_; }
    // Bytes at the end of the file that make no whole unit.
    bool HasPartUnit() const { return ended_ && held_ % sizeof(Char) != 0; }

private:
    // The byte just past the last line end held, 0 when none is held.
    std::size_t LastLineEnd() const {
        const std::basic_string_view<Char> units = Units(held_ / sizeof(Char) * sizeof(Char));
        const std::size_t at = units.rfind(Char('\n'));
        return at == units.npos ? 0 : (at + 1) * sizeof(Char);
    }
    std::basic_string_view<Char> Units(std::size_t bytes) const {
        return {reinterpret_cast<const Char*>(buffer_.data()), bytes / sizeof(Char)};
    }

    int fd_;
    std::vector<char> buffer_;
    std::size_t held_ = 0;
    std::size_t taken_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

bool Decode(int fd) {
    LineReader<char> reader(fd);
    std::vector<char16_t> text;
    for (std::string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
        if (text.size() < piece.size())
            text.resize(piece.size());
        const std::size_t units = cp932::ToUnicodeInto(piece, text.data());
        if (!WriteAll(text.data(), units * 2))
            return false;
    }
    return !reader.Failed();
}

bool Encode(int fd) {
    LineReader<char16_t> reader(fd);
    std::vector<char> encoded;
    for (std::u16string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
        if (encoded.size() < piece.size() * 2)
            encoded.resize(piece.size() * 2);
        const std::size_t size = cp932::FromUnicodeInto(piece, encoded.data());
        if (!WriteAll(encoded.data(), size))
            return false;
    }
    if (reader.HasPartUnit()) {
        std::fputs("Cp932Bench: the UTF-16LE input has an odd number of bytes\n", stderr);
        return false;
    }
    return !reader.Failed();
}

} // namespace

int main(int argc, char** argv) {
    const bool decode = argc == 3 && std::strcmp(argv[1], "decode") == 0;
    const bool encode = argc == 3 && std::strcmp(argv[1], "encode") == 0;
    if (!decode && !encode) {
        std::fputs("usage: Cp932Bench decode|encode FILE\n", stderr);
        return 2;
    }
    const int fd = open(argv[2], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "Cp932Bench: cannot read %s\n", argv[2]);
        return 1;
    }
    const bool done = decode ? Decode(fd) : Encode(fd);
    close(fd);
    if (!done)
        std::fprintf(stderr, "Cp932Bench: converting %s failed\n", argv[2]);
    return done ? 0 : 1;
}
