#pragma once
// The width and height of a picture read from the header of a PNG, GIF or JPEG file. Each reader
// reads only what it needs, stops at the end of the data and never believes a length that would
// send it backwards, so a damaged or hostile file gives 0 x 0.
#include <QString>

#include <cstdint>

class QIODevice;

struct TImageSize {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    bool operator==(const TImageSize&) const = default;
};

// Each reader starts at the device's position; true when it found the size (the low 16 bits of a
// larger PNG size).
bool ReadPngSize(QIODevice& File, TImageSize& Size);
bool ReadGifSize(QIODevice& File, TImageSize& Size);
bool ReadJpegSize(QIODevice& File, TImageSize& Size);

// The size of a picture file by its extension (.PNG, .GIF, .JPG, .JPEG in any case); 0 x 0 for other
// files and for headers that cannot be read. False only when a PNG file cannot be opened, with the
// system's reason in Error.
bool GetImageSize(const QString& FileName, TImageSize& Size, QString* Error = nullptr);
