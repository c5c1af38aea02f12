#pragma once
// Output of the byte converters: a string written through a cursor, grown in large steps and cut to
// its length once at the end, so the hot loops do one capacity check per input character.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class ByteWriter {
public:
    explicit ByteWriter(std::size_t expected) { out_.resize(expected + kStep); }

    // Makes room for `count` more bytes.
    void Reserve(std::size_t count) {
        if (length_ + count > out_.size())
            out_.resize(out_.size() * 2 + count + kStep);
    }
    // Writers of bytes whose room was reserved.
    void Put(unsigned char c) { out_[length_++] = char(c); }
    void Put(unsigned char a, unsigned char b) {
        out_[length_++] = char(a);
        out_[length_++] = char(b);
    }
    void Put(unsigned char a, unsigned char b, unsigned char c) {
        Put(a, b);
        Put(c);
    }
    // Copies a run of bytes, making room for it.
    void PutRun(const unsigned char* from, std::size_t count) {
        Reserve(count);
        std::memcpy(out_.data() + length_, from, count);
        length_ += count;
    }

    // Room for `count` bytes written through the returned cursor, which Commit takes back. A local
    // cursor stays in a register where the writes above would reload the string's state.
    unsigned char* Claim(std::size_t count) {
        Reserve(count);
        return reinterpret_cast<unsigned char*>(out_.data()) + length_;
    }
    void Commit(const unsigned char* cursor) {
        length_ = std::size_t(cursor - reinterpret_cast<const unsigned char*>(out_.data()));
    }

    std::string Finish() {
        out_.resize(length_);
        return std::move(out_);
    }

private:
    static constexpr std::size_t kStep = 8192;
    std::string out_;
    std::size_t length_ = 0;
};

// Length of the run of 7-bit bytes at `in`, other than NUL and ESC when `stopAtNulAndEsc`: the
// text that the converters copy as it is, measured eight bytes at a time.
inline std::size_t PlainRunLength(const unsigned char* in, const unsigned char* end, bool stopAtNulAndEsc) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const unsigned char* p = in;
    while (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if (v & kHighs)
            break;
        if (stopAtNulAndEsc && (hasZeroByte(v) || hasZeroByte(v ^ (kOnes * 0x1B))))
            break;
        p += 8;
    }
    while (p < end && *p < 0x80 && !(stopAtNulAndEsc && (*p == 0 || *p == 0x1B)))
        ++p;
    return std::size_t(p - in);
}
