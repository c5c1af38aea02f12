// The picture-size readers on any header bytes: no crash, no endless loop, a size only when the
// bytes hold one, and the readers never read past the data they were given.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/ImageSize.h"

#include <QBuffer>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    for (bool (*Reader)(QIODevice&, TImageSize&) : {ReadPngSize, ReadGifSize, ReadJpegSize}) {
        QBuffer File;
        File.setData(Bytes);
        File.open(QIODevice::ReadOnly);
        TImageSize Found;
        const bool Read = Reader(File, Found);
        FuzzCheck(File.pos() <= File.size(), "the reader stays within the data");
        FuzzCheck(Read || Found == TImageSize{}, "no size without a readable header");
    }
    // The smallest headers that hold a size: 24 bytes of PNG, 10 of GIF, 11 of JPEG.
    TImageSize Found;
    QBuffer Short;
    Short.setData(Bytes.left(23));
    Short.open(QIODevice::ReadOnly);
    FuzzCheck(!ReadPngSize(Short, Found), "a PNG header shorter than 24 bytes has no size");
    return 0;
}
