/*
 * Reads a whole file into memory, detects its encoding and decodes the bytes to a QString.
 */
#include "services/TextFileReading.h"

#include "encoding/EncodingDetect.h"
#include "encoding/StreamDecode.h"
#include "settings/PrefsVariables.h"

#include <QBuffer>
#include <QFile>

#include <cstdint>

bool ReadTextFileAsWide(const QString& FileName, QString& Text) {
    Text.clear();
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        return false;
    QBuffer Stream(&Bytes);
    Stream.open(QIODevice::ReadWrite);
    const std::uint8_t Code = DetectStreamEncoding(Stream, Prefs.FAutoUTF7);
    // Detection may have moved the read position, and the BOM can only be skipped from the first
    // byte.
    Stream.seek(0);
    SkipBOM(Stream, Code);
    ReplaceNullChars(Stream, Code);
    DecodeStreamToWide(Stream, Code, Text);
    return true;
}
