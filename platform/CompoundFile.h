#pragma once
// A read-only reader of compound files (structured storage): a FAT file system inside one file, with
// a directory of named storages and streams. It only reads streams at the root level into memory.
// The file comes from outside, so every sector index, chain and size is checked against the file:
// a damaged file is refused, never followed.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// A stream whose allocation chain or size does not fit the file.
class ECompoundFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCompoundFile {
public:
    // Takes the whole file. False when it is not a compound file, or when its header, allocation
    // tables or directory are damaged; the reader is then empty.
    bool Open(QByteArray Data);

    // The bytes of the stream Name directly below the root storage (names compare without regard to
    // case); nullopt when there is no such stream. Throws ECompoundFileError when the stream's chain
    // or size is damaged.
    std::optional<QByteArray> ReadRootStream(QStringView Name) const;

private:
    struct TEntry {
        QString Name;
        std::uint8_t Type = 0;
        std::uint32_t Left = 0, Right = 0, Child = 0;
        std::uint32_t Start = 0;
        std::uint64_t Size = 0;
    };

    bool ReadHeaderAndFat();
    bool ReadDirectory();
    // The sectors of the chain from Start, at most Limit of them (the chain may end sooner only when
    // AllowShort); throws when an index leaves the table or a sector is met twice.
    std::vector<std::uint32_t> Chain(const std::vector<std::uint32_t>& Table, std::uint32_t Start,
                                     std::size_t Limit, bool AllowShort) const;
    // Size bytes from the pieces of Source, Unit bytes each with piece n at Base + n * Unit, that the
    // chain from Start in Table lists.
    QByteArray ReadChain(const QByteArray& Source, std::size_t Base, std::uint32_t Unit,
                         const std::vector<std::uint32_t>& Table, std::uint32_t Start, std::uint64_t Size) const;
    QByteArray ReadFatStream(std::uint32_t Start, std::uint64_t Size) const;
    QByteArray ReadMiniStream(std::uint32_t Start, std::uint64_t Size) const;
    const TEntry* FindRootChild(QStringView Name) const;

    QByteArray FData;
    std::uint32_t FSectorSize = 0;
    std::uint32_t FMiniSectorSize = 0;
    std::uint32_t FMiniCutoff = 0;
    std::uint32_t FSectorCount = 0; // sectors that lie, at least partly, in the file
    int FMajorVersion = 0;
    std::uint32_t FFirstDirSector = 0, FFirstMiniFatSector = 0, FMiniFatSectorCount = 0;
    std::vector<std::uint32_t> FFat, FMiniFat;
    std::vector<TEntry> FEntries;
    QByteArray FMiniStream;
};
