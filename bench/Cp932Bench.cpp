// Cp932Bench decode|encode FILE
//   decode: FILE holds CP932 text; writes it as UTF-16LE to standard output.
//   encode: FILE holds UTF-16LE text; writes it as CP932 to standard output.
// It does what `iconv -f CP932 -t UTF-16LE` and back do, so that the two are timed over the same
// whole run: start, read the file, convert, write. Like iconv it streams: the text is converted in
// pieces of about a megabyte that end at a line end, where a character always begins, through one
// output buffer.
#include "Cp932Buffers.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

static_assert(std::endian::native == std::endian::little, "UTF-16LE is written as it is held");

constexpr std::size_t kPiece = std::size_t(1) << 20;

// The file mapped read-only; empty when it cannot be read.
class MappedFile {
public:
    explicit MappedFile(const char* path) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info {};
        if (fstat(fd, &info) == 0) {
            const auto size = std::size_t(info.st_size);
            void* data = size ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : nullptr;
            ok_ = data != MAP_FAILED;
            if (ok_ && data) {
                data_ = static_cast<const char*>(data);
                size_ = size;
                madvise(data, size, MADV_SEQUENTIAL);
            }
        }
        close(fd);
    }
    ~MappedFile() {
        if (data_)
            munmap(const_cast<char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return ok_; }
    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool ok_ = false;
};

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

// The end of the piece that starts at `from`: just past the first line end at or after a
// piece's length, or the end of the text.
template <class Char> std::size_t PieceEnd(std::basic_string_view<Char> text, std::size_t from) {
    if (text.size() - from <= kPiece)
        return text.size();
    const std::size_t lineEnd = text.find(Char('\n'), from + kPiece - 1);
    return lineEnd == text.npos ? text.size() : lineEnd + 1;
}

bool Decode(std::string_view bytes) {
    std::vector<char16_t> text;
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = PieceEnd(bytes, from);
        text.resize(std::max(text.size(), end - from));
        const std::size_t units = cp932::ToUnicodeInto(bytes.substr(from, end - from), text.data());
        if (!WriteAll(text.data(), units * 2))
            return false;
        from = end;
    }
    return true;
}

bool Encode(std::string_view bytes) {
    if (bytes.size() % 2 != 0) {
        std::fputs("Cp932Bench: the UTF-16LE input has an odd number of bytes\n", stderr);
        return false;
    }
    const std::u16string_view text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    std::vector<char> encoded;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = PieceEnd(text, from);
        encoded.resize(std::max(encoded.size(), (end - from) * 2));
        const std::size_t size = cp932::FromUnicodeInto(QStringView(text.substr(from, end - from)), encoded.data());
        if (!WriteAll(encoded.data(), size))
            return false;
        from = end;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool decode = argc == 3 && std::strcmp(argv[1], "decode") == 0;
    const bool encode = argc == 3 && std::strcmp(argv[1], "encode") == 0;
    if (!decode && !encode) {
        std::fputs("usage: Cp932Bench decode|encode FILE\n", stderr);
        return 2;
    }
    const MappedFile file(argv[2]);
    if (!file.ok()) {
        std::fprintf(stderr, "Cp932Bench: cannot read %s\n", argv[2]);
        return 1;
    }
    const bool done = decode ? Decode(file.bytes()) : Encode(file.bytes());
    return done ? 0 : 1;
}
