/*
 * Finds and reads the generated fixtures, writes altered copies to a temporary directory, and gets
 * or sets little-endian numbers inside their bytes. A fixture that cannot be opened comes back
 * empty, and a failed write goes unreported, so tests notice either only through their own checks.
 */
#include "tests/import/ImportFixtures.h"

#include "encoding/EncodingCodes.h"

#include <QFile>

QString FixturePath(const char* Name) { return QStringLiteral(IMPORT_FIXTURE_DIR "/") + QString::fromUtf8(Name); }

QByteArray FixtureBytes(const char* Name) {
    QFile file(FixturePath(Name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString WriteFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Bytes) {
    const QString path = Dir.filePath(Name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(Bytes);
    return path;
}

std::string SJIS(const char* Utf8) { return WideToSJIS(QString::fromUtf8(Utf8)); }

// Starts at the highest byte; the unsigned cast keeps bytes from 0x80 up from being sign-extended.
std::uint32_t GetU32(const QByteArray& Bytes, qsizetype Offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(Bytes[Offset + i]);
    return value;
}

void PutU32(QByteArray& Bytes, qsizetype Offset, std::uint32_t Value) {
    for (int i = 0; i < 4; ++i)
        Bytes[Offset + i] = static_cast<char>(Value >> (8 * i));
}
