// The spreadsheet reader over the generated workbooks and over small damaged files.
#include "tests/import/ImportFixtures.h"
#include "editor/import/XBiff.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Every event of a read, in order: "name:N", "colw:S:C=W" and "S:R,C:attr=Data".
struct Recorder {
    Log Events;
    // Kept apart from Events so that expected logs need not list progress values.
    std::vector<int> Progress;
    std::string CancelAt; // a cell text that sets Cancel

    // The callbacks hold this object's address, so the recorder must stay in place until the read
    // is over.
    void Attach(TXBiff& Reader) {
        Reader.OnReadSheetName = [this](QObject*, const std::string& Name) { Events.push_back("name:" + Name); };
        Reader.OnReadColW = [this](QObject*, int Sheet, int Col, int Width) {
            Events.push_back("colw:" + std::to_string(Sheet) + ":" + std::to_string(Col) + "=" + std::to_string(Width));
        };
        Reader.OnReadCell = [this](QObject*, int Sheet, int Row, int Col, int Attr, const std::string& Data, bool& Cancel) {
            Events.push_back(std::to_string(Sheet) + ":" + std::to_string(Row) + "," + std::to_string(Col) + ":" +
                             std::to_string(Attr) + "=" + Data);
            // While CancelAt is empty nothing cancels, so a cell with empty text does not end the
            // read by accident.
            Cancel = !CancelAt.empty() && Data == CancelAt;
        };
        Reader.OnProgress = [this](QObject*, int Value) { Progress.push_back(Value); };
    }
};

// Returns a copy of the log; the progress values stay in Events for the caller. Errors of ReadFile
// pass through.
Log Read(const QString& Path, Recorder& Events) {
    TXBiff reader;
    Events.Attach(reader);
    reader.ReadFile(Path);
    return Events.Events;
}

// A record is a two-byte type and a two-byte body length, both low byte first, then the body. The
// length is not checked, so a body must stay below 65536 bytes; 8225 is written as 21 20.
QByteArray Record(std::uint16_t Type, const QByteArray& Body) {
    QByteArray r;
    r.append(static_cast<char>(Type & 0xFF)).append(static_cast<char>(Type >> 8));
    r.append(static_cast<char>(Body.size() & 0xFF)).append(static_cast<char>(Body.size() >> 8));
    return r + Body;
}

const QByteArray kBiff2Bof = Record(0x0009, QByteArray("\x02\x00\x10\x00", 4));
// Version 0x0600 with type 0x0005, the workbook globals. A sheet's own BOF carries 0x0010 in that
// place, as in FormulaResults.
const QByteArray kBiff8Bof = Record(0x0809, QByteArray("\x00\x06\x05\x00", 4) + QByteArray(12, '\0'));

TEST(XBiffTest, ReportsEveryFixtureAsEvents) {
    // The attribute is logged in decimal: 0x04000F is 262159, that is the 15 of the other cells
    // with bit 18 set.
    const std::string sjisLabel = "1:1,0:" + std::to_string(0x04000F) + "=" + SJIS("日本");
    const struct {
        const char* File;
        Log Expected;
    } cases[] = {
        {"workbook.xls",
         {"name:First", "name:Second", // the chart sheet is left out
          "colw:1:0=3072", "colw:1:1=3072", "colw:1:2=3072", "1:0,0:15=Name", "1:0,1:15=" + SJIS("ABCあいう"),
          "1:1,0:15=-5", "1:1,1:15=-0.05", "1:1,2:15=1234.5", // the shared string 99 does not exist
          "2:0,0:15=" + SJIS("合計"), "2:0,1:15=TRUE", "2:0,2:15=2.5", "2:1,0:15=1", "2:1,1:15=2", "2:1,2:15=3",
          "2:2,0:15=Rich"}},
        {"book.xls", {"name:Sheet", "1:0,0:15=rich", sjisLabel}},
        {"biff2.xls", {"1:0,0:0=42", "1:0,1:0=0.125", "1:1,0:0=" + SJIS("日本語"), "1:2,0:0=abc"}},
        {"biff3.xls", {"1:0,0:15=7", "1:1,0:15=xyz"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        Recorder events;
        // Comparing whole logs also catches events that are extra or out of order.
        EXPECT_EQ(Read(FixturePath(c.File), events), c.Expected);
    }
}

TEST(XBiffTest, ReadsAStreamOfItsOwnSectorsWithProgress) {
    Recorder events;
    const Log log = Read(FixturePath("workbook-fat.xls"), events);
    // The 17 events are as many as workbook.xls gives above; 300 rows of three cells follow, rows
    // 3 to 302. It is an ASSERT because the lines below index into the log.
    ASSERT_EQ(log.size(), 17u + 3 * 300);
    EXPECT_EQ(log[16], "2:2,0:15=Rich");
    EXPECT_EQ(log.back(), "2:302,2:15=302");
    EXPECT_EQ(log[log.size() - 2], "2:302,1:15=151");
    EXPECT_EQ(log[log.size() - 3], "2:302,0:15=Rich");
    // Progress rises to 100 at the last record and falls back to 0 when the read has ended.
    ASSERT_GE(events.Progress.size(), 2u);
    // The final 0 is left out of the range, as it would break the rising order.
    EXPECT_TRUE(std::is_sorted(events.Progress.begin(), events.Progress.end() - 1));
    EXPECT_EQ(events.Progress[events.Progress.size() - 2], 100);
    EXPECT_EQ(events.Progress.back(), 0);
}

// The record holds the cells 1, 2 and 3. A log that ends with 1 shows that Cancel takes effect
// between the cells of one record, not only between records. The read returns normally and still
// sets progress back to 0.
TEST(XBiffTest, CancelEndsTheReadAfterTheCell) {
    Recorder events;
    events.CancelAt = "1"; // the first cell of the MULRK record
    const Log log = Read(FixturePath("workbook.xls"), events);
    EXPECT_EQ(log.back(), "2:1,0:15=1");
    EXPECT_EQ(events.Progress.back(), 0);
}

TEST(XBiffTest, RecordTextIsCutToItsBufferAndAtNul) {
    QTemporaryDir dir;
    const struct {
        QByteArray Text;
        std::string Expected;
    } cases[] = {
        {QByteArray(3000, 'a'), std::string(2048, 'a')},
        {QByteArray("ab\0cd", 5), "ab"},
        {QByteArray(), ""},
    };
    for (const auto& c : cases) {
        // Eight zero bytes stand before the text, so row, column and attributes are 0. No text
        // length is filled in either, and the expected texts show that it runs to the end of the
        // record, up to 2048 bytes or the first NUL. An empty text still gives an event.
        const QByteArray label = Record(0x0004, QByteArray(8, '\0') + c.Text);
        Recorder events;
        const Log log = Read(WriteFile(dir, "label.xls", kBiff2Bof + label + Record(0x000A, {})), events);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "1:0,0:0=" + c.Expected);
    }
}

TEST(XBiffTest, FormulaResults) {
    // The result's top bytes FF FF mark a non-number: 1 Boolean (value in the third byte), 0 text
    // (carried by a STRING record), 2 error, 3 empty. Anything else is a double.
    const struct {
        // The first case guards against judging by the first byte alone: its bytes are the double
        // just above 1, which fifteen digits show as 1. Errors and empty results give no event at
        // all.
        QByteArray Result;
        Log Expected;
    } cases[] = {
        {QByteArray("\x01\x00\x00\x00\x00\x00\xF0\x3F", 8), {"1:0,0:15=1"}}, // a double whose first byte is 01
        {QByteArray("\x01\x00\x00\x00\x00\x00\xFF\xFF", 8), {"1:0,0:15=FALSE"}},
        {QByteArray("\x01\x00\x01\x00\x00\x00\xFF\xFF", 8), {"1:0,0:15=TRUE"}},
        {QByteArray("\x02\x00\x07\x00\x00\x00\xFF\xFF", 8), {}},
        {QByteArray("\x03\x00\x00\x00\x00\x00\xFF\xFF", 8), {}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // Row and column are 0, and the 0x0F after them comes back as attribute 15. The result
        // takes the next eight bytes.
        const QByteArray formula = Record(0x0006, QByteArray(4, '\0') + QByteArray("\x0F\x00", 2) + c.Result + QByteArray(8, '\0'));
        Recorder events;
        // The stream opens directly with a sheet, without workbook globals, so no name event comes
        // before the cell.
        const QByteArray sheetBof = Record(0x0809, QByteArray("\x00\x06\x10\x00", 4) + QByteArray(12, '\0'));
        EXPECT_EQ(Read(WriteFile(dir, "formula.xls", sheetBof + formula + Record(0x000A, {})), events), c.Expected);
    }
}

// Each kind of damage must surface as EXBiffError with the exact text for the user; an exception
// of another type passes the catch below and fails the test.
TEST(XBiffTest, DamagedFilesRaiseTheUsersMessage) {
    const std::string openFailed = "ファイルを開くことに失敗しました";
    const std::string unknown = "未知のフォーマット.";
    const std::string readError = "ストリーム読込みエラー.";
    QByteArray brokenChain = FixtureBytes("workbook-fat.xls");
    // Finds the directory's first sector, adds one for the header, steps over the 128-byte root
    // entry and reaches the size at 120. The size then exceeds the file, while the compound file
    // itself still opens.
    PutU32(brokenChain, (GetU32(brokenChain, 48) + 1) * 512 + 128 + 120, 0xFFFFFFF0); // the stream's size
    // Cut to 30 bytes below, it ends in the middle of a record.
    const QByteArray biff2 = FixtureBytes("biff2.xls");
    const struct {
        const char* What;
        QByteArray File; // null: no file at all
        std::string Message;
    } cases[] = {
        {"no file", QByteArray(), openFailed},
        {"no BOF record", QByteArray("\x01\x02\x03\x04\x05", 5), readError},
        {"record cut by the end of the file", biff2.left(30), readError},
        {"record too short for its fields", kBiff2Bof + Record(0x0203, QByteArray(4, '\0')), readError},
        {"shared strings over 8224 bytes", kBiff8Bof + Record(0x00FC, QByteArray(8225, '\0')), unknown},
        {"continued shared strings over 8224 bytes",
         kBiff8Bof + Record(0x00FC, QByteArray(8, '\0')) + Record(0x003C, QByteArray(8225, '\0')), unknown},
        {"stream beyond its compound file", brokenChain, readError},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A null array leaves missing.xls unwritten, so opening it fails.
        const QString path = c.File.isNull() ? dir.filePath("missing.xls") : WriteFile(dir, "damaged.xls", c.File);
        TXBiff reader;
        try {
            reader.ReadFile(path);
            ADD_FAILURE() << "no exception";
        } catch (const EXBiffError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

} // namespace
