#pragma once
// Output of the byte converters, written through a cursor so the hot loops do one capacity check per
// input character. It either collects the whole text (in a buffer grown in large steps and copied
// out at its length once at the end) or streams it: a small buffer that is handed to a sink each time
// it fills, so a long conversion touches no more memory than that buffer. The buffer is never
// cleared first: a converter claims room for the most bytes its input could give, often three times
// what it writes, and filling that with zeros cost more than the conversion itself.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ByteWriter {
public:
    // Receives each filled piece of a streamed output; false stops further delivery.
    using Sink = std::function<bool(std::string_view)>;

    // Collects the whole output, expected to be about `expected` bytes.
    explicit ByteWriter(std::size_t expected) { Grow(expected + kStep); }
    // Streams the output to `sink`; call Flush after the last write.
    explicit ByteWriter(Sink sink) : sink_(std::move(sink)) { Grow(kStreamBuffer); }

    // Makes room for `count` more bytes (a few at a time when streaming).
    void Reserve(std::size_t count) {
        if (length_ + count <= size_)
            return;
        if (sink_)
            Flush();
        if (length_ + count > size_)
            Grow(size_ * 2 + count + kStep);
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
        while (count > 0) {
            std::size_t room;
            unsigned char* cursor = Claim(count, room);
            std::memcpy(cursor, from, room);
            Commit(cursor + room);
            from += room;
            count -= room;
        }
    }

    // Room for writing through the returned cursor, which Commit takes back: `room` receives how
    // many bytes may be written, `wanted` when collecting, at least min(wanted, 4096) and at most
    // `wanted` when streaming. A local cursor stays in a register where the writes above would
    // reload the string's state.
    unsigned char* Claim(std::size_t wanted, std::size_t& room) {
        if (sink_) {
            if (size_ - length_ < std::min(wanted, kMinClaim))
                Flush();
            room = std::min(wanted, size_ - length_);
        } else {
            Reserve(wanted);
            room = wanted;
        }
        return reinterpret_cast<unsigned char*>(out_.get()) + length_;
    }
    // Claim for converting the input from `in` to `end` when no byte taken gives more than
    // `perByte` bytes and a step may store up to eight: `stop` receives the point of the input up
    // to which a step may start.
    unsigned char* ClaimFor(const unsigned char* in, const unsigned char* end, std::size_t perByte,
                            const unsigned char*& stop) {
        std::size_t room;
        unsigned char* cursor = Claim(perByte * std::size_t(end - in) + 8, room);
        stop = in + std::min(std::size_t(end - in), (room - 8) / perByte);
        return cursor;
    }
    void Commit(const unsigned char* cursor) {
        length_ = std::size_t(cursor - reinterpret_cast<const unsigned char*>(out_.get()));
    }

    // The collected output.
    std::string Finish() { return std::string(out_.get(), length_); }
    // Streaming: hands what is buffered to the sink. False once the sink has refused a piece.
    bool Flush() {
        if (length_ > 0 && delivered_)
            delivered_ = sink_(std::string_view(out_.get(), length_));
        length_ = 0;
        return delivered_;
    }

private:
    // A buffer of `size` bytes holding what was written so far.
    void Grow(std::size_t size) {
        std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(size);
        if (length_ > 0)
            std::memcpy(grown.get(), out_.get(), length_);
        out_ = std::move(grown);
        size_ = size;
    }

    static constexpr std::size_t kStep = 8192, kStreamBuffer = std::size_t(1) << 17, kMinClaim = 4096;
    Sink sink_;
    std::unique_ptr<char[]> out_;
    std::size_t size_ = 0;
    std::size_t length_ = 0;
    bool delivered_ = true;
};

namespace plain_bytes {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
// The high bit of the first zero byte of `v` is set in the result (later ones may be set wrongly).
inline std::uint64_t FirstZeroByte(std::uint64_t v) {
    return (v - kOnes) & ~v & kHighs;
}
inline std::uint64_t NulOrEscBytes(std::uint64_t v) {
    return FirstZeroByte(v) | FirstZeroByte(v ^ (kOnes * 0x1B));
}
// The same for NUL, ESC and the shift bytes SO (0E) and SI (0F).
inline std::uint64_t JisControlBytes(std::uint64_t v) {
    return NulOrEscBytes(v) | FirstZeroByte((v ^ (kOnes * 0x0E)) & (kOnes * 0xFE));
}
// How many bytes come before the first byte flagged in `flags` (eight when none is).
inline std::size_t BytesBefore(std::uint64_t flags) {
    return flags ? std::size_t(std::countr_zero(flags)) / 8 : 8;
}
inline std::uint64_t CopyEight(const unsigned char* in, unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, in, 8);
    std::memcpy(p, &v, 8);
    return v;
}

} // namespace plain_bytes

// Copiers of the text that the converters pass on as it is, from `in` (whose byte is such text)
// towards `end`: the bytes before the first one that is not 7-bit, or before the first NUL, ESC, SO
// or SI, among the next eight. They move `in` and `p` past what they copied, and may store eight bytes.
inline void CopyPlain(const unsigned char*& in, const unsigned char* end, unsigned char*& p) {
    using namespace plain_bytes;
    const std::size_t copied = end - in >= 8 ? BytesBefore(CopyEight(in, p) & kHighs) : (*p = *in, 1);
    in += copied;
    p += copied;
}
// CopyPlain for a conversion in place, where `p` never passes `in`: all eight bytes are stored only
// where they land on bytes read already, and where the output has caught up with the input the
// bytes are left where they are.
inline void CopyPlainInPlace(const unsigned char*& in, const unsigned char* end, unsigned char*& p) {
    using namespace plain_bytes;
    if (end - in < 8) {
        *p++ = *in++;
        return;
    }
    std::uint64_t eight;
    std::memcpy(&eight, in, 8);
    const std::size_t copied = BytesBefore(eight & kHighs);
    if (in - p >= 8)
        std::memcpy(p, &eight, 8);
    else if (p != in)
        std::memmove(p, in, copied);
    in += copied;
    p += copied;
}
inline void CopyUntilJisControl(const unsigned char*& in, const unsigned char* end, unsigned char*& p) {
    using namespace plain_bytes;
    const std::size_t copied = end - in >= 8 ? BytesBefore(JisControlBytes(CopyEight(in, p))) : (*p = *in, 1);
    in += copied;
    p += copied;
}

// Length of the run of 7-bit bytes at `in`, other than NUL and ESC when `stopAtNulAndEsc`: the
// text that the converters copy as it is, measured eight bytes at a time.
inline std::size_t PlainRunLength(const unsigned char* in, const unsigned char* end, bool stopAtNulAndEsc) {
    using namespace plain_bytes;
    const unsigned char* p = in;
    while (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if (v & kHighs)
            break;
        if (stopAtNulAndEsc && NulOrEscBytes(v))
            break;
        p += 8;
    }
    while (p < end && *p < 0x80 && !(stopAtNulAndEsc && (*p == 0 || *p == 0x1B)))
        ++p;
    return std::size_t(p - in);
}
