// A pattern meets exactly the line-break bytes a file holds: "\r", "\n" and "\r\n" find and replace
// the CR, LF and CR LF of the file and nothing else, in files with LF, CR, CR LF and mixed breaks.
// The expected hits and bytes were made with perl, the pattern written for perl as the tool reads it:
// "." takes no CR or LF, and "$" is the end of a line at any break ("[^\r\n]" and
// "(?=\r\n|\r|\n|\z)"), and "^" is the start of a line at any break
// ("(?:\A|(?<=\n)(?!\z)|(?<=\r)(?!\n|\z))"). In an LF file that is perl's own "." and "$" under /m.
#include "tests/grep/GrepFixture.h"

#include <QFileInfo>
#include <utime.h>

namespace {

const std::pair<const char*, QByteArray> kFiles[] = {{"lf", "ab\ncd\nef"},
                                                     {"cr", "ab\rcd\ref"},
                                                     {"crlf", "ab\r\ncd\r\nef"},
                                                     {"mixed", "ab\ncd\r\nef\r"}};

// One pattern over one file: the hits as line:column, the file after every hit is replaced by "X",
// and after every hit is replaced by nothing.
struct TBreakCase {
    const char* Find;
    const char* File;
    const char* Hits;
    const char* ByX;
    const char* ByNothing;
};

const TBreakCase kCases[] = {
    {"\\r", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"\\r", "cr", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r", "crlf", "1:3 2:3", "abX\ncdX\nef", "ab\ncd\nef"},
    {"\\r", "mixed", "2:3 3:3", "ab\ncdX\nefX", "ab\ncd\nef"},
    {"\\n", "lf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\n", "cr", "", "ab\rcd\ref", "ab\rcd\ref"},
    {"\\n", "crlf", "1:4 2:4", "ab\rXcd\rXef", "ab\rcd\ref"},
    {"\\n", "mixed", "1:3 2:4", "abXcd\rXef\r", "abcd\ref\r"},
    {"\\r\\n", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"\\r\\n", "cr", "", "ab\rcd\ref", "ab\rcd\ref"},
    {"\\r\\n", "crlf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r\\n", "mixed", "2:3", "ab\ncdXef\r", "ab\ncdef\r"},
    {"b\\r", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"b\\r", "cr", "1:2", "aXcd\ref", "acd\ref"},
    {"b\\r", "crlf", "1:2", "aX\ncd\r\nef", "a\ncd\r\nef"},
    {"b\\r", "mixed", "", "ab\ncd\r\nef\r", "ab\ncd\r\nef\r"},
    {"\\r\\nc", "crlf", "1:3", "abXd\r\nef", "abd\r\nef"},
    {"\\r\\nc", "mixed", "", "ab\ncd\r\nef\r", "ab\ncd\r\nef\r"},
    {".*\\n", "lf", "1:1 2:1", "XXef", "ef"},
    {".*\\n", "cr", "", "ab\rcd\ref", "ab\rcd\ref"},
    {".*\\n", "crlf", "1:4 2:4", "ab\rXcd\rXef", "ab\rcd\ref"},
    {".*\\n", "mixed", "1:1 2:4", "Xcd\rXef\r", "cd\ref\r"},
    {".$", "lf", "1:2 2:2 3:2", "aX\ncX\neX", "a\nc\ne"},
    {".$", "cr", "1:2 2:2 3:2", "aX\rcX\reX", "a\rc\re"},
    {".$", "crlf", "1:2 2:2 3:2", "aX\r\ncX\r\neX", "a\r\nc\r\ne"},
    {".$", "mixed", "1:2 2:2 3:2", "aX\ncX\r\neX\r", "a\nc\r\ne\r"},
    {"b$\\n?", "lf", "1:2", "aXcd\nef", "acd\nef"},
    {"b$\\n?", "cr", "1:2", "aX\rcd\ref", "a\rcd\ref"},
    {"b$\\n?", "crlf", "1:2", "aX\r\ncd\r\nef", "a\r\ncd\r\nef"},
    {"b$\\n?", "mixed", "1:2", "aXcd\r\nef\r", "acd\r\nef\r"},
    // any line break, a lone CR, and a character next to a break
    {"\\r\\n|\\r|\\n", "lf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r\\n|\\r|\\n", "cr", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r\\n|\\r|\\n", "crlf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r\\n|\\r|\\n", "mixed", "1:3 2:3 3:3", "abXcdXefX", "abcdef"},
    {"\\r\\n?", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"\\r\\n?", "cr", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r\\n?", "crlf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r\\n?", "mixed", "2:3 3:3", "ab\ncdXefX", "ab\ncdef"},
    {"[\\r\\n]+", "lf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"[\\r\\n]+", "cr", "1:3 2:3", "abXcdXef", "abcdef"},
    {"[\\r\\n]+", "crlf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"[\\r\\n]+", "mixed", "1:3 2:3 3:3", "abXcdXefX", "abcdef"},
    {"\\R", "lf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\R", "cr", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\R", "crlf", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\R", "mixed", "1:3 2:3 3:3", "abXcdXefX", "abcdef"},
    {"\\r(?!\\n)", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"\\r(?!\\n)", "cr", "1:3 2:3", "abXcdXef", "abcdef"},
    {"\\r(?!\\n)", "crlf", "", "ab\r\ncd\r\nef", "ab\r\ncd\r\nef"},
    {"\\r(?!\\n)", "mixed", "3:3", "ab\ncd\r\nefX", "ab\ncd\r\nef"},
    {"(?<=\\n)c", "lf", "2:1", "ab\nXd\nef", "ab\nd\nef"},
    {"(?<=\\n)c", "cr", "", "ab\rcd\ref", "ab\rcd\ref"},
    {"(?<=\\n)c", "crlf", "2:1", "ab\r\nXd\r\nef", "ab\r\nd\r\nef"},
    {"(?<=\\n)c", "mixed", "2:1", "ab\nXd\r\nef\r", "ab\nd\r\nef\r"},
    {"(?<=\\r)c", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"(?<=\\r)c", "cr", "2:1", "ab\rXd\ref", "ab\rd\ref"},
    {"(?<=\\r)c", "crlf", "", "ab\r\ncd\r\nef", "ab\r\ncd\r\nef"},
    {"(?<=\\r)c", "mixed", "", "ab\ncd\r\nef\r", "ab\ncd\r\nef\r"},
    {"b\\rc", "lf", "", "ab\ncd\nef", "ab\ncd\nef"},
    {"b\\rc", "cr", "1:2", "aXd\ref", "ad\ref"},
    {"b\\rc", "crlf", "", "ab\r\ncd\r\nef", "ab\r\ncd\r\nef"},
    {"b\\rc", "mixed", "", "ab\ncd\r\nef\r", "ab\ncd\r\nef\r"},
    {"^c", "lf", "2:1", "ab\nXd\nef", "ab\nd\nef"},
    {"^c", "cr", "2:1", "ab\rXd\ref", "ab\rd\ref"},
    {"^c", "crlf", "2:1", "ab\r\nXd\r\nef", "ab\r\nd\r\nef"},
    {"^c", "mixed", "2:1", "ab\nXd\r\nef\r", "ab\nd\r\nef\r"},
};

class GrepBreakBytes : public GrepRun {
protected:
    void SetUp() override {
        GrepRun::SetUp();
        Cond.CheckBoxRegexp = true;
    }
    void WriteAll() {
        for (const auto& [name, bytes] : kFiles)
            Write(QString::fromLatin1(name) + ".txt", bytes);
    }
    // Every file's time set back a day, to tell a file written again from one left alone.
    void AgeAll() {
        for (const auto& [name, bytes] : kFiles) {
            const utimbuf old{1000000000, 1000000000};
            ASSERT_EQ(::utime(Path(QString::fromLatin1(name) + ".txt").toLocal8Bit().constData(), &old), 0);
        }
    }
    bool Untouched(const char* Name) const {
        return QFileInfo(Path(QString::fromLatin1(Name) + ".txt")).lastModified().toSecsSinceEpoch() == 1000000000;
    }
    // The hits of the last search in one file, as line:column.
    std::string HitsIn(const char* Name) const {
        QStringList hits;
        for (const TGrepResultRow& row : Rows)
            if (QFileInfo(row.Path).completeBaseName() == QLatin1String(Name))
                hits << QString("%1:%2").arg(row.Line).arg(row.Column);
        return hits.join(' ').toStdString();
    }
    // The row a replace gave one file; empty when it gave none.
    std::string ReplaceRowOf(const char* Name) const {
        for (const TGrepResultRow& row : Rows)
            if (QFileInfo(row.Path).completeBaseName() == QLatin1String(Name))
                return row.DisplayText().toStdString();
        return std::string();
    }
};

TEST_F(GrepBreakBytes, SearchFindsTheBreakBytesTheFileHolds) {
    WriteAll();
    for (const TBreakCase& c : kCases) {
        Cond.ComboBoxFindStr = QString::fromLatin1(c.Find);
        Driver->StartSearch();
        EXPECT_EQ(HitsIn(c.File), c.Hits) << c.Find << " in " << c.File;
    }
}

// A replace changes the file byte for byte as perl does; a file where no replacement changed a byte is
// not counted and not written again.
TEST_F(GrepBreakBytes, ReplaceChangesExactlyTheBytesOfItsHits) {
    for (const char* replacement : {"X", ""}) {
        for (const TBreakCase& c : kCases) {
            WriteAll();
            AgeAll();
            Cond.ComboBoxFindStr = QString::fromLatin1(c.Find);
            Cond.ComboBoxReplaceStr = QString::fromLatin1(replacement);
            Change(gmReplace);
            const QByteArray expected = *replacement ? c.ByX : c.ByNothing;
            const QString file = QString::fromLatin1(c.File) + ".txt";
            EXPECT_EQ(Read(file), expected) << c.Find << " by '" << replacement << "' in " << c.File;
            const int hits = int(QString::fromLatin1(c.Hits).split(' ', Qt::SkipEmptyParts).size());
            if (hits == 0) {
                EXPECT_TRUE(Untouched(c.File)) << c.Find << " in " << c.File;
                EXPECT_EQ(ReplaceRowOf(c.File), "") << c.Find << " in " << c.File;
            } else {
                EXPECT_EQ(ReplaceRowOf(c.File), std::to_string(hits) + " 個置き換えました。") << c.Find << " in " << c.File;
            }
        }
    }
}

// Replacements that put back what they took are no change: only those that change a byte count, and a
// file none of them changed keeps its time.
TEST_F(GrepBreakBytes, ReplacementsThatChangeNothingAreNotCountedOrWritten) {
    WriteAll();
    AgeAll();
    const struct {
        const char* Find;
        const char* Replacement;
        const char* Row; // the row of the LF file
    } cases[] = {{"b", "b", ""}, {"(b|d)", "\\1", ""}, {"[bd]", "d", "1 個置き換えました。"}};
    for (const auto& c : cases) {
        Cond.ComboBoxFindStr = QString::fromLatin1(c.Find);
        Cond.ComboBoxReplaceStr = QString::fromLatin1(c.Replacement);
        Change(gmReplace);
        EXPECT_EQ(ReplaceRowOf("lf"), c.Row) << c.Find;
        EXPECT_EQ(Untouched("lf"), !*c.Row) << c.Find;
    }
    EXPECT_EQ(Read("lf.txt"), QByteArray("ad\ncd\nef"));
}

// A UTF-16 file meets its own breaks the same: a lone CR is a line break, with no LF after it.
TEST_F(GrepBreakBytes, UTF16FileMeetsItsOwnBreaks) {
    const auto wide = [](const char* Text) {
        const QString text = QString::fromLatin1(Text);
        return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    Write("u16.txt", wide("ab\rcd\r\nef\r"));
    const struct {
        const char* Find;
        const char* Hits;
        const char* ByX;
    } cases[] = {{"\\R", "1:3 2:3 3:3", "abXcdXefX"},
                 {"\\r(?!\\n)", "1:3 3:3", "abXcd\r\nefX"},
                 {"(?<=\\r)c", "2:1", "ab\rXd\r\nef\r"},
                 {"(?<=\\n)c", "", "ab\rcd\r\nef\r"}};
    for (const auto& c : cases) {
        Cond.ComboBoxFindStr = QString::fromLatin1(c.Find);
        Driver->StartSearch();
        EXPECT_EQ(HitsIn("u16"), c.Hits) << c.Find;
        Cond.ComboBoxReplaceStr = "X";
        Change(gmReplace);
        EXPECT_EQ(Read("u16.txt"), wide(c.ByX)) << c.Find;
        Write("u16.txt", wide("ab\rcd\r\nef\r"));
    }
}

// Deleting the lines that hold a hit meets the same bytes: "\n" is on no line of a file broken by CR.
TEST_F(GrepBreakBytes, LineDeleteMeetsTheBreakBytesTheFileHolds) {
    WriteAll();
    Cond.ComboBoxFindStr = "\\n";
    Change(gmDeleteLines);
    const std::pair<const char*, QByteArray> expected[] = {
        {"lf", "ef"}, {"cr", "ab\rcd\ref"}, {"crlf", "ef"}, {"mixed", "ef\r"}};
    for (const auto& [name, bytes] : expected)
        EXPECT_EQ(Read(QString::fromLatin1(name) + ".txt"), bytes) << name;
}

} // namespace
