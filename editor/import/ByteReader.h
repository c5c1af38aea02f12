#pragma once
// Little-endian reads from a byte range of an imported file that never pass the end of the range:
// a read that would raises EShortRead, which each importer turns into its own message.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class EShortRead {};

class TByteReader {
public:
    TByteReader(const char* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    std::size_t Position() const { return FPosition; }
    std::size_t Size() const { return FSize; }
    std::size_t Remaining() const { return FSize - FPosition; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint16_t U16() {
        const std::string_view b = Take(2);
        return static_cast<std::uint16_t>(Byte(b, 0) | Byte(b, 1) << 8);
    }
    std::uint32_t U24() {
        const std::string_view b = Take(3);
        return Byte(b, 0) | Byte(b, 1) << 8 | Byte(b, 2) << 16;
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    double F64() {
        const std::uint64_t low = U32();
        const std::uint64_t bits = low | static_cast<std::uint64_t>(U32()) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The next Count bytes.
    std::string_view Take(std::size_t Count) {
        if (Count > Remaining())
            throw EShortRead();
        const std::string_view bytes(FData + FPosition, Count);
        FPosition += Count;
        return bytes;
    }
    // The next Count bytes, or as many as there are.
    std::string_view TakeUpTo(std::size_t Count) { return Take(Count < Remaining() ? Count : Remaining()); }
    void Skip(std::size_t Count) { Take(Count); }
    // A reader of the next Count bytes alone; this one moves past them.
    TByteReader Sub(std::size_t Count) {
        const std::string_view bytes = Take(Count);
        return TByteReader(bytes.data(), bytes.size());
    }

private:
    static std::uint32_t Byte(std::string_view Bytes, std::size_t Index) {
        return static_cast<unsigned char>(Bytes[Index]);
    }

    const char* FData;
    std::size_t FSize;
    std::size_t FPosition = 0;
};
