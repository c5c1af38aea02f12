#include "editor/import/ReadDoc.h"

#include "editor/import/ByteReader.h"
#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"

#include <QFile>

#include <algorithm>
#include <string>

namespace {

const char* const kNotAllRead = "ファイルを全て読み込むことが出来ませんでした.";

constexpr std::size_t kTextKindOffset = 516;
constexpr std::size_t kTextStartOffset = 536;
constexpr std::size_t kTextEndOffset = 540;
constexpr std::size_t kHeaderEnd = 544;
constexpr std::size_t kByteTextOffset = 768;
constexpr std::size_t kByteTextBlock = 513;
constexpr std::size_t kWideTextBlock = 512;

// The little-endian 32-bit value at Offset; the caller has checked that the file holds it.
std::uint32_t U32At(const QByteArray& Data, std::size_t Offset) {
    return TByteReader(Data.constData() + Offset, 4).U32();
}

bool IsByteTextKind(unsigned char Kind) { return Kind == 0x69 || Kind == 0xC0 || Kind == 0xE0; }

// One block of byte text: the bytes of a double-byte character are stored trail first and are put
// back in order; the block ends at its first 00 byte not taken as part of a pair; 01 bytes are fill.
void AppendByteTextBlock(std::string Block, std::string& Pending) {
    for (std::size_t i = 0; i < Block.size();) {
        if (i + 1 < Block.size() && cp932::IsLeadByte(static_cast<unsigned char>(Block[i + 1]))) {
            std::swap(Block[i], Block[i + 1]);
            i += 2;
            continue;
        }
        if (Block[i] == '\0')
            Block[i] = '\1';
        ++i;
    }
    Block.resize(std::min(Block.size(), Block.find('\0')));
    std::erase(Block, '\1');
    Pending += Block;
}

void ReadByteText(const QByteArray& Data, TStringList& Lines) {
    const std::size_t size = static_cast<std::size_t>(Data.size());
    if (size < kByteTextOffset)
        throw EReadDocError(kNotAllRead);
    std::string pending;
    for (std::size_t at = kByteTextOffset; at < size; at += kByteTextBlock)
        AppendByteTextBlock(std::string(Data.constData() + at, std::min(kByteTextBlock, size - at)), pending);
    std::size_t start = 0;
    for (std::size_t cr = pending.find('\r'); cr != std::string::npos; cr = pending.find('\r', start)) {
        Lines.Add(pending.substr(start, cr - start));
        start = cr + 1;
    }
    // The text after the last CR is a line too.
    if (start < pending.size())
        Lines.Add(pending.substr(start));
}

void ReadWideText(const QByteArray& Data, std::uint64_t TextStart, std::uint32_t TextEnd, TStringList& Lines) {
    const std::uint64_t size = static_cast<std::uint64_t>(Data.size());
    // The text begins at the first block from the recorded start whose first word is not zero; the
    // search, like the block count, stops at the end of the file.
    std::uint64_t at = TextStart + kWideTextBlock;
    while (at + 4 <= size && U32At(Data, at) == 0)
        at += kWideTextBlock;
    std::string text;
    for (std::uint32_t block = 0; block < TextEnd / kWideTextBlock && at < size; ++block, at += kWideTextBlock) {
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kWideTextBlock, size - at));
        const char* bytes = Data.constData() + at;
        if (bytes[0] == '\0')
            continue;
        std::u16string units;
        for (std::size_t i = 0; i + 1 < length; i += 2) {
            const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                        static_cast<unsigned char>(bytes[i + 1]) << 8);
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        std::string piece = WideToSJIS(QStringView(units));
        std::erase_if(piece, [](char c) { return static_cast<unsigned char>(c) < 0x0A; });
        text += piece;
    }
    Lines.SetText(text);
}

} // namespace

TReadDoc::TReadDoc(QObject* Owner) : QObject(Owner) {}

int TReadDoc::GetText(const QString& FileName, TStringList& Lines) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return 0;
    if (data.startsWith("{\\rtf1"))
        return 1;
    if (static_cast<std::size_t>(data.size()) < kHeaderEnd)
        return 0;
    if (IsByteTextKind(static_cast<unsigned char>(data[kTextKindOffset])))
        ReadByteText(data, Lines);
    else
        ReadWideText(data, U32At(data, kTextStartOffset), U32At(data, kTextEndOffset), Lines);
    return 0;
}
