// In import_tests: it reads the compound files that the build writes for the import tests.
// The compound-file reader: streams found by name, and damaged files refused without a crash.
#include "platform/CompoundFile.h"
#include "tests/import/ImportFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Chain entry that says no sector follows.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

// The header fills the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
qsizetype SectorAt(std::uint32_t Sector) { return (static_cast<qsizetype>(Sector) + 1) * 512; }

// Where the fields of the generated files lie: the stream is the first entry after the root.
qsizetype StreamEntry(const QByteArray& File) { return SectorAt(GetU32(File, 48)) + 128; }
// Offset 116 of a 128-byte directory entry holds the first sector, offset 120 the size. For a
// stream in the mini stream the start counts mini sectors, so it belongs with MiniFatEntry, not
// FatEntry.
std::uint32_t StreamStart(const QByteArray& File) { return GetU32(File, StreamEntry(File) + 116); }
// A FAT sector holds 128 entries of four bytes. For sector 200 the FAT sector's number is in the
// second header slot, at 80, and the entry lies 4 * 72 = 288 bytes into it. This works only for
// FAT sectors listed in the header itself.
qsizetype FatEntry(const QByteArray& File, std::uint32_t Sector) {
    return SectorAt(GetU32(File, 76 + 4 * (Sector / 128))) + 4 * (Sector % 128);
}
// Looks only in the first mini FAT sector, so MiniSector must be below 128.
qsizetype MiniFatEntry(const QByteArray& File, std::uint32_t MiniSector) {
    return SectorAt(GetU32(File, 60)) + 4 * MiniSector;
}

TEST(CompoundFileTest, ReadsRootStreamsByNameWithoutRegardToCase) {
    struct Case {
        const char* File;
        const char16_t* Name;
    };
    // workbook.xls keeps its stream in the mini stream; workbook-fat.xls in sectors of its own, with
    // its last FAT sector listed in a DIFAT sector.
    for (const Case& c : {Case{"workbook.xls", u"Workbook"}, Case{"workbook.xls", u"WORKBOOK"},
                          Case{"workbook-fat.xls", u"workbook"}, Case{"book.xls", u"Book"}}) {
        SCOPED_TRACE(c.File);
        const QByteArray file = FixtureBytes(c.File);
        TCompoundFile storage;
        ASSERT_TRUE(storage.Open(file));
        const std::optional<QByteArray> stream = storage.ReadRootStream(QStringView(c.Name));
        ASSERT_TRUE(stream.has_value());
        // The expected size comes from the directory entry in the file, so padding left over from
        // the last sector would show here.
        EXPECT_EQ(static_cast<std::uint32_t>(stream->size()), GetU32(file, StreamEntry(file) + 120));
        EXPECT_TRUE(stream->startsWith(QByteArray("\x09\x08", 2)));
        EXPECT_TRUE(stream->endsWith(QByteArray("\x0A\x00\x00\x00", 4))); // the last EOF record
    }
    // The header has room for 109 FAT sectors, and a DIFAT sector serves from the 110th on; 110 of
    // them alone take 110 * 512 = 56320 bytes.
    EXPECT_GT(FixtureBytes("workbook-fat.xls").size(), 110 * 512);
}

// A missing name is an empty result, not an exception. "Workboo" rules out matching by prefix, and
// "Root Entry" is a directory entry but no stream.
TEST(CompoundFileTest, AnAbsentNameIsNoStream) {
    TCompoundFile storage;
    ASSERT_TRUE(storage.Open(FixtureBytes("workbook.xls")));
    EXPECT_FALSE(storage.ReadRootStream(u"Book").has_value());
    EXPECT_FALSE(storage.ReadRootStream(u"Workboo").has_value());
    EXPECT_FALSE(storage.ReadRootStream(u"Root Entry").has_value());
}

// Damage to the header, FAT or directory must already fail in Open, while damage to one stream's
// chain or size may show only when that stream is read.
TEST(CompoundFileTest, DamagedFilesAreRefused) {
    struct Case {
        const char* What;
        const char* File;
        std::function<void(QByteArray&)> Damage;
        bool OpenRefused; // otherwise the stream read throws
    };
    // The two cyclic stream cases point the sector after the first back to the first, so they need
    // fixtures whose streams begin with two adjacent sectors.
    const Case cases[] = {
        {"cyclic stream chain", "workbook-fat.xls",
         [](QByteArray& f) { PutU32(f, FatEntry(f, StreamStart(f) + 1), StreamStart(f)); }, false},
        {"sector number beyond the table", "workbook-fat.xls",
         [](QByteArray& f) { PutU32(f, FatEntry(f, StreamStart(f)), 0x00FFFFFF); }, false},
        {"sector number beyond the file", "workbook-fat.xls",
         [](QByteArray& f) { PutU32(f, FatEntry(f, StreamStart(f)), static_cast<std::uint32_t>(f.size() / 512 + 5)); },
         false},
        {"chain shorter than the stream", "workbook-fat.xls",
         [](QByteArray& f) { PutU32(f, FatEntry(f, StreamStart(f)), kEndOfChain); }, false},
        {"stream size beyond the file", "workbook-fat.xls",
         [](QByteArray& f) { PutU32(f, StreamEntry(f) + 120, 0xFFFFFFF0); }, false},
        {"cyclic mini stream chain", "workbook.xls",
         [](QByteArray& f) { PutU32(f, MiniFatEntry(f, StreamStart(f) + 1), StreamStart(f)); }, false},
        {"mini sector beyond the mini stream", "workbook.xls",
         [](QByteArray& f) { PutU32(f, MiniFatEntry(f, StreamStart(f)), 5000); }, false},
        {"cyclic directory chain", "workbook.xls",
         [](QByteArray& f) { PutU32(f, FatEntry(f, GetU32(f, 48)), GetU32(f, 48)); }, true},
        {"cyclic DIFAT chain", "workbook-fat.xls",
         [](QByteArray& f) {
             const std::uint32_t difat = GetU32(f, 68);
             PutU32(f, 44, 111); // a 111th FAT sector must come from a second DIFAT sector
             // The last of the 128 slots in a DIFAT sector names the next DIFAT sector, so this
             // one follows itself.
             PutU32(f, SectorAt(difat) + 4 * 127, difat);
         },
         true},
        {"FAT sector count beyond the file", "workbook.xls", [](QByteArray& f) { PutU32(f, 44, 1000); }, true},
        {"truncated file", "workbook-fat.xls", [](QByteArray& f) { f.truncate(f.size() / 2); }, true},
        {"header only", "workbook.xls", [](QByteArray& f) { f.truncate(512); }, true},
        {"unknown sector size", "workbook.xls", [](QByteArray& f) { f[30] = 20; }, true},
        {"not a compound file", "biff2.xls", [](QByteArray&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray file = FixtureBytes(c.File);
        // FixtureBytes returns nothing for a file it cannot open, and the damage functions would
        // then index into an empty array.
        ASSERT_FALSE(file.isEmpty());
        c.Damage(file);
        TCompoundFile storage;
        if (c.OpenRefused) {
            EXPECT_FALSE(storage.Open(file));
            // A refused file must leave the object usable: reading yields no stream and does not
            // throw.
            EXPECT_FALSE(storage.ReadRootStream(u"Workbook").has_value());
        } else {
            ASSERT_TRUE(storage.Open(file));
            EXPECT_THROW(storage.ReadRootStream(u"Workbook"), ECompoundFileError);
        }
    }
}

} // namespace
