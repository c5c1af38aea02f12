// Cp932Bench decode|encode FILE
//   decode: FILE holds CP932 text; writes it as UTF-16LE to standard output.
//   encode: FILE holds UTF-16LE text; writes it as CP932 to standard output.
// It does what `iconv -f CP932 -t UTF-16LE` and back do, so that the two are timed over the same
// whole run: start, read the file, convert, write. Like iconv it streams: the file is read in pieces
// of about 256 KB into one buffer, each converted up to its last line end, where a character
// always begins, into one output buffer.
#include "platform/Cp932Buffers.h"
#include "bench/PieceReader.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace piece_reader;

static_assert(std::endian::native == std::endian::little, "UTF-16LE is written as it is held");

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

bool Decode(int fd) {
    PieceReader<char> reader(fd, AfterLastLineEnd<char>);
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
    PieceReader<char16_t> reader(fd, AfterLastLineEnd<char16_t>);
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
