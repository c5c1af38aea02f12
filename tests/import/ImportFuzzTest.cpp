// Seeded random damage to the fixtures: the compound-file reader and both importers may only refuse
// a file with their own errors, never crash, overrun or hang (run under the sanitizers).
#include "platform/CompoundFile.h"
#include "tests/import/ImportFixtures.h"
#include "editor/import/ReadDoc.h"
#include "editor/import/XBiff.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

namespace {

QByteArray Mutate(QByteArray File, std::mt19937& Random) {
    const std::uint32_t interesting[] = {0, 1, 0x7F, 0xFF, 0x2020, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
    const int changes = 1 + static_cast<int>(Random() % 6);
    for (int i = 0; i < changes && File.size() > 4; ++i) {
        // Half the changes fall into the first 4096 bytes, where the headers, records and tables lie.
        const qsizetype span = (Random() % 2) ? std::min<qsizetype>(File.size(), 4096) : File.size();
        const qsizetype at = static_cast<qsizetype>(Random() % static_cast<std::uint32_t>(span - 4));
        switch (Random() % 4) {
        case 0:
            File[at] = static_cast<char>(Random());
            break;
        case 1:
            PutU32(File, at & ~qsizetype(3), static_cast<std::uint32_t>(Random()));
            break;
        case 2:
            PutU32(File, at, interesting[Random() % std::size(interesting)]);
            break;
        default:
            File.truncate(at);
            break;
        }
    }
    return File;
}

TEST(ImportFuzzTest, DamagedFilesFailOnlyWithTheReadersErrors) {
    const char* fixtures[] = {"workbook.xls", "workbook-fat.xls", "book.xls", "biff2.xls", "biff3.xls",
                              "wide.doc",     "bytes.doc",        "text.rtf.doc"};
    QTemporaryDir dir;
    std::mt19937 random(3128);
    int refused = 0, read = 0;
    for (int round = 0; round < 3000; ++round) {
        const char* name = fixtures[round % std::size(fixtures)];
        const QByteArray file = Mutate(FixtureBytes(name), random);
        SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));

        TCompoundFile storage;
        if (storage.Open(file)) {
            for (const char16_t* stream : {u"Workbook", u"Book"}) {
                try {
                    storage.ReadRootStream(QStringView(stream));
                } catch (const ECompoundFileError&) {
                }
            }
        }

        const QString path = WriteFile(dir, "fuzz.bin", file);
        TXBiff biff;
        biff.OnReadCell = [](QObject*, int, int, int, int, const std::string&, bool&) {};
        biff.OnReadColW = [](QObject*, int, int, int) {};
        biff.OnReadSheetName = [](QObject*, const std::string&) {};
        try {
            biff.ReadFile(path);
            ++read;
        } catch (const EXBiffError&) {
            ++refused;
        }

        TStringList lines;
        try {
            TReadDoc().GetText(path, lines);
        } catch (const EReadDocError&) {
        }
    }
    // The damage reaches both outcomes: the inputs are neither all refused nor all harmless.
    EXPECT_GT(refused, 100);
    EXPECT_GT(read, 100);
}

} // namespace
