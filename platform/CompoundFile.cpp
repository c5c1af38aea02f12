/*
 * Checks a compound file held in memory and copies single streams out of it. Opening reads the
 * header, joins the allocation table from its scattered sectors and then loads the directory,
 * which needs that table. A later read looks a name up in the directory and follows a chain of
 * sector numbers, through the main table for large streams or through the mini table and the root
 * entry's stream for small ones. Damage met while opening gives false; damage met while reading a
 * stream is thrown to the caller.
 */
#include "platform/CompoundFile.h"

#include <QString>

#include <algorithm>

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatCount = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;
const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Little-endian. The casts matter where char is signed: the bytes FE FF must give 0xFFFE, and a
// sign-extended byte would set the bits above it too.
std::uint16_t U16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

std::uint32_t U32(const char* p) { return U16(p) | static_cast<std::uint32_t>(U16(p + 2)) << 16; }

std::uint64_t U64(const char* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }

[[noreturn]] void Damaged(const char* What) { throw ECompoundFileError(What); }

} // namespace

bool TCompoundFile::Open(QByteArray Data) {
    FData = std::move(Data);
    FFat.clear();
    FEntries.clear();
    try {
        // The order matters: ReadDirectory walks FFat with the sector size and count that
        // ReadHeaderAndFat sets. A chain error ends in the same clean-up as a plain false.
        if (ReadHeaderAndFat() && ReadDirectory())
            return true;
    } catch (const ECompoundFileError&) {
    }
    FData.clear();
    FFat.clear();
    FEntries.clear();
    return false;
}

bool TCompoundFile::ReadHeaderAndFat() {
    if (static_cast<std::size_t>(FData.size()) < kHeaderSize || !FData.startsWith(QByteArrayView(kSignature, 8)))
        return false;
    const char* h = FData.constData();
    FMajorVersion = U16(h + 26);
    const int sectorShift = U16(h + 30);
    // Two layouts pass: version 3 with 1 << 9 = 512-byte sectors and version 4 with 1 << 12 =
    // 4096. The mini sector shift must be 6, so FMiniSectorSize can be a fixed 64.
    if (U16(h + 28) != 0xFFFE || U16(h + 32) != 6 || !((FMajorVersion == 3 && sectorShift == 9) ||
                                                       (FMajorVersion == 4 && sectorShift == 12)))
        return false;
    FSectorSize = 1u << sectorShift;
    FMiniSectorSize = 64;
    FMiniCutoff = U32(h + 56);
    // For example, 1025 bytes in 512-byte sectors give 1024 / 512 = 2: sector 1 starts at 1024 and
    // has a single byte.
    const std::size_t size = static_cast<std::size_t>(FData.size());
    // Sector n starts at (n + 1) * sector size: the header fills the place of sector -1. A last sector
    // cut short by the end of the file counts; reads check their own end.
    FSectorCount = static_cast<std::uint32_t>((size - 1) / FSectorSize);
    FFirstDirSector = U32(h + 48);
    FFirstMiniFatSector = U32(h + 60);
    FMiniFatSectorCount = U32(h + 64);

    const std::uint32_t fatCount = U32(h + 44);
    if (fatCount == 0 || fatCount > FSectorCount)
        return false;
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (std::size_t i = 0; i < kHeaderDifatCount && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(h + 76 + 4 * i));
    // Further FAT sector numbers come from the DIFAT sectors, each ending in the number of the next.
    std::vector<bool> seen(FSectorCount, false);
    const std::uint32_t perDifat = FSectorSize / 4 - 1;
    // FAT sectors are still owed while this runs, so a next number past the sector count, the end
    // mark included, is a failure.
    for (std::uint32_t difat = U32(h + 68); fatSectors.size() < fatCount;) {
        if (difat >= FSectorCount || seen[difat])
            return false;
        seen[difat] = true;
        const std::size_t at = static_cast<std::size_t>(difat + 1) * FSectorSize;
        if (at + FSectorSize > size)
            return false;
        for (std::uint32_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(h + at + 4 * i));
        difat = U32(h + at + 4 * perDifat);
    }

    FFat.reserve(static_cast<std::size_t>(fatCount) * (FSectorSize / 4));
    for (std::uint32_t sector : fatSectors) {
        // Entry n of the joined table is the successor of sector n, so the FAT sectors must be
        // appended whole and in listed order. With 128 entries to a 512-byte sector, sector 300 is
        // entry 44 of the third one.
        const std::size_t at = (static_cast<std::size_t>(sector) + 1) * FSectorSize;
        if (sector >= FSectorCount || at + FSectorSize > size)
            return false;
        for (std::uint32_t i = 0; i < FSectorSize / 4; ++i)
            FFat.push_back(U32(h + at + 4 * i));
    }
    return true;
}

std::vector<std::uint32_t> TCompoundFile::Chain(const std::vector<std::uint32_t>& Table, std::uint32_t Start,
                                                std::size_t Limit, bool AllowShort) const {
    std::vector<std::uint32_t> sectors;
    std::vector<bool> seen(Table.size(), false);
    // Stops once Limit sectors are listed, without testing the link after them, so a longer chain
    // is accepted and a Limit of 0 accepts any Start. The end mark is tested before the range
    // because it lies outside the table too and would count as damage.
    for (std::uint32_t current = Start; sectors.size() < Limit; current = Table[current]) {
        if (current == kEndOfChain && AllowShort)
            break;
        if (current >= Table.size())
            Damaged("sector chain leaves the allocation table");
        if (seen[current])
            Damaged("sector chain runs in a circle");
        seen[current] = true;
        sectors.push_back(current);
    }
    return sectors;
}

QByteArray TCompoundFile::ReadChain(const QByteArray& Source, std::size_t Base, std::uint32_t Unit,
                                    const std::vector<std::uint32_t>& Table, std::uint32_t Start,
                                    std::uint64_t Size) const {
    // Testing Size first bounds the reservation and the rounding below. 100 bytes in units of 64
    // need (100 + 63) / 64 = 2 pieces, of 64 and 36 bytes. Only the bytes taken must lie in
    // Source, so a last sector cut short still serves if it holds them.
    if (Size > static_cast<std::uint64_t>(Source.size()))
        Damaged("stream larger than what holds it");
    QByteArray out;
    out.reserve(static_cast<qsizetype>(Size));
    std::uint64_t left = Size;
    for (std::uint32_t sector : Chain(Table, Start, static_cast<std::size_t>((Size + Unit - 1) / Unit), false)) {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left, Unit));
        const std::size_t at = Base + static_cast<std::size_t>(sector) * Unit;
        if (at + take > static_cast<std::size_t>(Source.size()))
            Damaged("sector beyond the end of what holds it");
        out.append(Source.constData() + at, static_cast<qsizetype>(take));
        left -= take;
    }
    return out;
}

QByteArray TCompoundFile::ReadFatStream(std::uint32_t Start, std::uint64_t Size) const {
    return ReadChain(FData, FSectorSize, FSectorSize, FFat, Start, Size);
}

// Works on two levels: mini sector numbers count 64-byte pieces inside the root entry's stream,
// which is itself gathered through the FAT. Mini sector 9 is at byte 576 of that stream, with no
// header to skip. Without a mini FAT the table is empty, so a stream of any length but 0 throws.
QByteArray TCompoundFile::ReadMiniStream(std::uint32_t Start, std::uint64_t Size) const {
    const QByteArray miniFatBytes =
        FFirstMiniFatSector == kEndOfChain
            ? QByteArray()
            : ReadFatStream(FFirstMiniFatSector, std::min<std::uint64_t>(static_cast<std::uint64_t>(FMiniFatSectorCount) * FSectorSize,
                                                                          static_cast<std::uint64_t>(FData.size())));
    std::vector<std::uint32_t> miniFat;
    miniFat.reserve(static_cast<std::size_t>(miniFatBytes.size()) / 4);
    for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
        miniFat.push_back(U32(miniFatBytes.constData() + i));
    // The mini stream itself is the root entry's stream.
    const TEntry& root = FEntries.front();
    return ReadChain(ReadFatStream(root.Start, root.Size), 0, FMiniSectorSize, miniFat, Start, Size);
}

bool TCompoundFile::ReadDirectory() {
    // The directory's length is not recorded (version 3): its chain is followed to its end, and a
    // chain cannot hold more sectors than the file.
    const std::vector<std::uint32_t> sectors = Chain(FFat, FFirstDirSector, FSectorCount, true);
    for (std::uint32_t sector : sectors) {
        const std::size_t at = (static_cast<std::size_t>(sector) + 1) * FSectorSize;
        if (sector >= FSectorCount || at + FSectorSize > static_cast<std::size_t>(FData.size()))
            return false;
        // Links name entries by their position in FEntries, so unused entries are kept as well;
        // skipping one would shift those after it.
        for (std::size_t offset = 0; offset < FSectorSize; offset += kEntrySize) {
            const char* e = FData.constData() + at + offset;
            TEntry entry;
            // The length is in bytes and counts a closing unit, which is dropped: 10 gives i = 0,
            // 2, 4, 6, four characters. Over 64 the name stays empty.
            const std::size_t nameBytes = U16(e + 64);
            for (std::size_t i = 0; nameBytes <= 64 && i + 2 < nameBytes; i += 2)
                entry.Name.append(QChar(U16(e + i)));
            entry.Type = static_cast<std::uint8_t>(e[66]);
            entry.Left = U32(e + 68);
            entry.Right = U32(e + 72);
            entry.Child = U32(e + 76);
            entry.Start = U32(e + 116);
            // Version 3 files may leave garbage in the high half of the size.
            entry.Size = FMajorVersion == 3 ? U32(e + 120) : U64(e + 120);
            FEntries.push_back(std::move(entry));
        }
    }
    return !FEntries.empty() && FEntries.front().Type == kRootEntry;
}

// Needs a non-empty FEntries. Child links below the root are not followed, so streams inside
// nested storages are not found. The result points into FEntries, which the next Open clears.
const TCompoundFile::TEntry* TCompoundFile::FindRootChild(QStringView Name) const {
    // The children of a storage form a binary tree through their Left and Right links; it is walked
    // whole, so a damaged ordering does not hide a name, and every entry is visited at most once.
    std::vector<bool> seen(FEntries.size(), false);
    std::vector<std::uint32_t> pending{FEntries.front().Child};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoStream || index >= FEntries.size() || seen[index])
            continue;
        seen[index] = true;
        const TEntry& entry = FEntries[index];
        if (entry.Type == kStreamEntry && Name.compare(entry.Name, Qt::CaseInsensitive) == 0)
            return &entry;
        pending.push_back(entry.Left);
        pending.push_back(entry.Right);
    }
    return nullptr;
}

std::optional<QByteArray> TCompoundFile::ReadRootStream(QStringView Name) const {
    if (FEntries.empty())
        return std::nullopt;
    const TEntry* entry = FindRootChild(Name);
    if (!entry)
        return std::nullopt;
    // The boundary belongs to the FAT: with a cutoff of 4096, 4095 bytes lie in the mini stream
    // and 4096 in ordinary sectors.
    if (entry->Size < FMiniCutoff)
        return ReadMiniStream(entry->Start, entry->Size);
    return ReadFatStream(entry->Start, entry->Size);
}
