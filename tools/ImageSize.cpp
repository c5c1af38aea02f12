/*
 * Finds the pixel size of a picture by reading its header bytes, without decoding the image.
 * GetImageSize picks a reader by the file extension, opens the file and hands it over at position
 * 0. The PNG and GIF readers expect their fields at fixed places, while the JPEG reader walks from
 * segment to segment until a frame header turns up. The readers share small helpers that report
 * the end of the data as false, and they write Size only once both numbers have been read.
 */
#include "tools/ImageSize.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// Reads exactly N bytes; false at the end of the data.
template <std::size_t N> bool ReadImageBytes(QIODevice& File, std::array<unsigned char, N>& Bytes) {
    // A short read and the error result -1 both differ from N, so one comparison covers them; the
    // device may still have moved.
    return File.read(reinterpret_cast<char*>(Bytes.data()), N) == static_cast<qint64>(N);
}

bool ReadImageByte(QIODevice& File, unsigned char& Byte) {
    char Read = 0;
    if (!File.getChar(&Read))
        return false;
    Byte = static_cast<unsigned char>(Read);
    return true;
}

bool ReadBigEndian16(QIODevice& File, unsigned& Value) {
    std::array<unsigned char, 2> Bytes{};
    if (!ReadImageBytes(File, Bytes))
        return false;
    Value = (Bytes[0] << 8) | Bytes[1];
    return true;
}

// Moves forward by Count bytes; false when that passes the end of the data.
bool SkipImageBytes(QIODevice& File, qint64 Count) {
    if (Count <= 0)
        return true;
    if (!File.isSequential()) {
        // QFile lets a seek go past the end, so the position is checked first. Landing exactly on
        // the end is allowed.
        if (File.pos() + Count > File.size())
            return false;
        return File.seek(File.pos() + Count);
    }
    return File.skip(Count) == Count;
}

bool IsStartOfFrame(unsigned Marker) {
    // 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame, hence the three separate
    // runs.
    return (Marker >= 0xC0 && Marker <= 0xC3) || (Marker >= 0xC9 && Marker <= 0xCB) ||
           (Marker >= 0xCD && Marker <= 0xCF);
}

// Finds 0xFF, any further 0xFF bytes, then 0xD8; false at the end of the data.
bool FindStartOfImage(QIODevice& File) {
    unsigned char Byte = 0;
    bool AfterMarker = false;
    while (ReadImageByte(File, Byte)) {
        if (AfterMarker && Byte == 0xD8)
            return true;
        // Stays true through a run of 0xFF, so FF FF D8 matches, while in FF 00 D8 the zero clears
        // it.
        AfterMarker = Byte == 0xFF;
    }
    return false;
}

} // namespace

bool ReadPngSize(QIODevice& File, TImageSize& Size) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    std::array<unsigned char, 8> Signature{};
    std::array<unsigned char, 4> Kind{};
    std::array<unsigned char, 8> Dimensions{};
    // The order follows the file layout: signature, the chunk length (skipped), the chunk name,
    // then width and height, 24 bytes in all.
    if (!ReadImageBytes(File, Signature) || Signature != kSignature || !SkipImageBytes(File, 4) ||
        !ReadImageBytes(File, Kind) || Kind != std::array<unsigned char, 4>{'I', 'H', 'D', 'R'} ||
        !ReadImageBytes(File, Dimensions))
        return false;
    // The low 16 bits of each 32-bit big-endian number.
    Size.Width = static_cast<std::uint16_t>((Dimensions[2] << 8) | Dimensions[3]);
    // A height of 70000 (0x11170) comes out as 0x1170, which is 4464.
    Size.Height = static_cast<std::uint16_t>((Dimensions[6] << 8) | Dimensions[7]);
    return true;
}

bool ReadGifSize(QIODevice& File, TImageSize& Size) {
    std::array<unsigned char, 3> Name{};
    std::array<unsigned char, 4> Dimensions{};
    // The three bytes after the name are the version and are skipped, so 87a and 89a files are
    // both read.
    if (!ReadImageBytes(File, Name) || Name != std::array<unsigned char, 3>{'G', 'I', 'F'} ||
        !SkipImageBytes(File, 3) || !ReadImageBytes(File, Dimensions))
        return false;
    // GIF numbers have the low byte first: 0x40 0x01 is 320.
    Size.Width = static_cast<std::uint16_t>(Dimensions[0] | (Dimensions[1] << 8));
    Size.Height = static_cast<std::uint16_t>(Dimensions[2] | (Dimensions[3] << 8));
    return true;
}

bool ReadJpegSize(QIODevice& File, TImageSize& Size) {
    if (!FindStartOfImage(File))
        return false;
    unsigned char Byte = 0;
    while (ReadImageByte(File, Byte)) {
        // Bytes between segments that are not 0xFF are passed over.
        if (Byte != 0xFF)
            continue;
        unsigned char Marker = 0;
        if (!ReadImageByte(File, Marker))
            return false;
        // A repeated start-of-image marker has no length field, so the scan goes on at once.
        if (Marker == 0xD8)
            continue;
        if (Marker != 0x01 && (Marker < 0xC0 || Marker == 0xFF))
            return false;
        // The length counts its own two bytes, so a segment of length 16 has 14 more to skip.
        unsigned Length = 0;
        if (!ReadBigEndian16(File, Length))
            return false;
        if (IsStartOfFrame(Marker)) {
            unsigned Height = 0, Width = 0;
            // The skipped byte is the sample precision. Height comes before width here, unlike in
            // PNG and GIF.
            if (!SkipImageBytes(File, 1) || !ReadBigEndian16(File, Height) || !ReadBigEndian16(File, Width))
                return false;
            Size.Width = static_cast<std::uint16_t>(Width);
            Size.Height = static_cast<std::uint16_t>(Height);
            return true;
        }
        // A length below 2 would count its own two bytes backwards: the segment chain is broken.
        if (Length < 2 || !SkipImageBytes(File, Length - 2))
            return false;
    }
    return false;
}

bool GetImageSize(const QString& FileName, TImageSize& Size, QString* Error) {
    // Cleared first, so each path that finds no size leaves 0 x 0 and not the caller's old values.
    Size = {};
    // Only the part after the last dot counts: "a.b.jpg" gives ".JPG", and a name without an
    // extension gives ".", which matches no reader.
    const QString Extension = QLatin1Char('.') + QFileInfo(FileName).suffix().toUpper();
    bool (*Reader)(QIODevice&, TImageSize&) = nullptr;
    if (Extension == QLatin1String(".GIF"))
        Reader = ReadGifSize;
    else if (Extension == QLatin1String(".JPG") || Extension == QLatin1String(".JPEG"))
        Reader = ReadJpegSize;
    else if (Extension == QLatin1String(".PNG"))
        Reader = ReadPngSize;
    else
        return true;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = File.errorString();
        // Only an unreadable PNG stops the command; the other readers give 0 x 0.
        return Reader != ReadPngSize;
    }
    TImageSize Read;
    // A header that cannot be read is no error: Size stays 0 x 0 and the answer is still true.
    if (Reader(File, Read))
        Size = Read;
    return true;
}
