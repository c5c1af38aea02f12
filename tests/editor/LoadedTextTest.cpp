// A load's text decoded where it was read and split into rows that slice it, in segments side by
// side, against the one-pass decode of the whole text and the rows SetText makes of it.
#include "editor/DocumentDecode.h"
#include "encoding/EncodingCodes.h"
#include "engine/LineSplitter.h"
#include "editor/LoadedText.h"
#include "engine/RowAttributeStringList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// Writes the bytes to text.bin, replacing the last run's content, and returns what Read then
// holds. A failure comes back as a message in place of the text, so the callers' comparison with
// their bytes fails without a second result to check.
std::string WriteAndRead(const QTemporaryDir& dir, const std::string& bytes, TLoadedText& text,
                         std::size_t segmentBytes = TLoadedText::kSegmentBytes) {
    const QString name = dir.filePath(QStringLiteral("text.bin"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return "not written";
    file.write(bytes.data(), qint64(bytes.size()));
    // Closed before the read, since QFile buffers writes and the tail could otherwise be absent
    // from the disk.
    file.close();
    int error = 0;
    if (!text.Read(name, error, segmentBytes))
        return "not read: " + std::to_string(error);
    return std::string(text.View());
}

using TRowList = std::vector<std::pair<std::string, int>>;

TRowList RowsOf(const TEditorStringList& rows) {
    TRowList list;
    for (int k = 0; k < rows.Count(); ++k)
        list.emplace_back(std::string(rows.Text(k)), rows.GetRowAttribute(k));
    return list;
}

// The expected rows, with attribute 0 for a line that a break ended and 2 for one without: "a\nb"
// gives ("a", 0) and ("b", 2). Finish hands over the line still open after Feed.
TRowList RowsOfSetText(const std::string& text) {
    TRowList list;
    TLineSplitter lines;
    const auto add = [&list](std::string_view line, bool ended) { list.emplace_back(std::string(line), ended ? 0 : 2); };
    lines.Feed(text, add);
    lines.Finish(add);
    return list;
}

// Runs the same bytes through the one-pass decode and the segmented one, then compares text,
// findings and rows. A failed ASSERT here leaves only this function, so the caller's loops go on
// with the next combination; the trace tells which one failed.
void ExpectSameLoad(const QTemporaryDir& dir, const std::string& bytes, std::uint8_t code, bool nullToSpace,
                    std::size_t segmentBytes) {
    SCOPED_TRACE("code " + std::to_string(code) + (nullToSpace ? ", NUL to space" : "") + ", segments of " +
                 std::to_string(segmentBytes));
    std::string held = bytes;
    const TDecodedDocument whole = DecodeDocumentText(held, code, nullToSpace);
    TLoadedText text;
    // Compared inside ASSERT_TRUE, so that a failure does not print megabytes of text.
    ASSERT_TRUE(WriteAndRead(dir, bytes, text, segmentBytes) == bytes);
    const TDecodedDocument decoded = text.Decode(code, nullToSpace, segmentBytes);
    EXPECT_TRUE(text.View() == whole.Text);
    // The segmented decode leaves its text in the TLoadedText, to be had through View; the
    // returned document carries only the findings.
    EXPECT_TRUE(decoded.Text.empty());
    EXPECT_EQ(decoded.LineEnd, whole.LineEnd);
    EXPECT_EQ(decoded.NullCount, whole.NullCount);
    EXPECT_EQ(decoded.HasUnmappable, whole.HasUnmappable);
    EXPECT_EQ(decoded.Lost, whole.Lost);
    EXPECT_EQ(decoded.Decoded, whole.Decoded);
    TEditorStringList rows;
    ASSERT_TRUE(text.MakeRows(rows, segmentBytes));
    EXPECT_TRUE(RowsOf(rows) == RowsOfSetText(whole.Text));
    // Reads one byte past each row's view on purpose. The comparison above stops at the view's
    // size and cannot notice a missing end mark.
    for (int k = 0; k < rows.Count(); ++k)
        ASSERT_EQ(rows.Text(k).data()[rows.Text(k).size()], '\0') << "row " << k; // the scanners read up to it
}

// A text of about Bytes bytes made of Line over and over.
std::string Repeated(const std::string& line, std::size_t bytes) {
    // Adds whole lines only, so the result may run over by less than one line: 3-byte lines for 7
    // bytes give 9.
    std::string text;
    while (text.size() < bytes)
        text += line;
    return text;
}

} // namespace

TEST(LoadedText, DecodedInSegmentsGivesTheWholeTextsDecodeAndRows) {
    QTemporaryDir dir;
    // The s suffix keeps the bytes after an embedded NUL; a plain literal turned into a
    // std::string would end at the first one.
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"Japanese and ASCII, CR LF, no final line end", "日本語のテキスト、ｶﾅ ① and ASCII\r\nnext\r\n\r\nlast"},
        {"CR, LF and CR LF mixed, empty lines", "a\rb\nc\r\n\r\r\n\nd\r"},
        {"look-alikes, a character beyond the first plane", "yen ¥ é 😀 \xEF\xBF\xBD end\n二行目\n"},
        {"byte-order mark", "\xEF\xBB\xBF" "mark\r\nline\r\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF"},
        {"NUL characters", "a\0b\0\r\n\0\nz\0"s},
        {"malformed UTF-8 in several lines",
         "ok \x80 then\nmore \xE6\x97\nand \xC0\xAF\n\xED\xA0\x80 x\nclean line\ncut \xE6\x97"},
        {"EUC-JP: 0x8F before a line feed, kana, a lone lead at the end",
         "ab\x8F\nxy\n\xC6\xFC\x8E\xB1\n\x8F\xB0\xA1z\n\xA4"},
        {"UTF-16: marks, a NUL unit, surrogates, line-feed units, an odd last byte",
         "\xFF\xFE" "a\0\n\0\0\0\xE5\x65=\xD8\x00\xDE\n\0\x00\xD8z\0\n\0\x00\xDC\xFE\xFF\0\n\x30\x42\n"s},
        {"one lone byte", "\xFF"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every text is decoded with all seven codes, also those it was not written in, since
        // bytes that make no sense must still give the same result both ways. Segments of 4 bytes
        // put cuts inside characters and between CR and LF.
        for (const std::uint8_t code : {EditorEncoding::ShiftJIS, EditorEncoding::UTF8, EditorEncoding::UTF8N,
                                        EditorEncoding::EUC, EditorEncoding::UTF16LE, EditorEncoding::UTF16BE,
                                        EditorEncoding::JIS_J})
            for (const bool nullToSpace : {false, true})
                for (const std::size_t segmentBytes : {TLoadedText::kSegmentBytes, std::size_t(4)})
                    ExpectSameLoad(dir, c.Bytes, code, nullToSpace, segmentBytes);
    }
}

TEST(LoadedText, LargeTextsAreDecodedPieceByPieceInSegments) {
    QTemporaryDir dir;
    // Over two megabytes: segments of more than one piece each, and cuts that land everywhere in the
    // line; a malformed sequence or an 0x8F before a line feed in every line.
    const std::string utf8 = Repeated("日本語のテキスト、ｶﾅ ① and ASCII words\r\nbad \xE6\x97\nfine 😀 ¥\n", 2600000);
    const std::string euc = Repeated("\xC6\xFC\xCB\xDC\x8E\xB1 ascii\r\nlead\x8F\nxy\x8F\xB0\xA1\r\n", 2600000);
    std::string utf16 = "\xFF\xFE";
    // Each unit is appended low byte first to match the mark FF FE: U+65E5 becomes E5 65. The NUL
    // unit before the last line feed gives the NUL replacement something to do.
    const std::u16string line = u"日本語 text\r\n😀\0\n"s;
    while (utf16.size() < 2600000)
        for (const char16_t unit : line)
            utf16 += std::string{char(unit & 0xFF), char(unit >> 8)};
    // A mebibyte goes into 2,600,000 bytes about two and a half times, 64 bytes over 40,000 times,
    // so both few large and very many small segments are joined.
    for (const std::size_t segmentBytes : {std::size_t(1) << 20, std::size_t(64)}) {
        ExpectSameLoad(dir, utf8, EditorEncoding::UTF8N, true, segmentBytes);
        ExpectSameLoad(dir, euc, EditorEncoding::EUC, false, segmentBytes);
        ExpectSameLoad(dir, utf16, EditorEncoding::UTF16LE, true, segmentBytes);
        // UTF-8 bytes read as Shift-JIS: only the agreement of both decodes counts, not whether
        // the text makes sense.
        ExpectSameLoad(dir, utf8, EditorEncoding::ShiftJIS, true, segmentBytes);
    }
}

TEST(LoadedText, DecodedFromTheFileInPiecesGivesTheWholeTextsDecode) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pieces.txt"));
    const struct {
        const char* Name;
        // The literal is split after a byte-order mark because a hex escape takes every hex digit
        // that follows, and the letter a is one.
        std::string Bytes;
    } cases[] = {
        {"sequences of every length across every cut", "a日\nｶ😀\n¥é\r\n本\n"},
        {"malformed sequences, a cut-off one before a line feed and at the end",
         "ok \x80 x\n\xE6\x97\nand \xC0\xAF\n\xED\xA0\x80 y\nclean\n\xF0\x9F\x98\ncut \xE6\x97"},
        {"a line without a line feed longer than a piece", "日本語日本語日本語のテキスト"},
        {"UTF-8 byte-order mark, CR LF and lone CRs", "\xEF\xBB\xBF" "a\r\n\r\rb\r\n\xEF\xBB\xBF" "c\r"},
        {"byte-order mark alone", "\xEF\xBB\xBF"},
        {"NULs", "a\0b\n\0\r\n\0"s},
        {"UTF-16LE: mark, CR LF units, a surrogate pair, lone surrogates, an odd last byte",
         "\xFF\xFE" "a\0\r\0\n\0\x3D\xD8\x00\xDE\n\0\x00\xD8\n\0\0\0\xE5\x65\x00\xDC\r\0z"s},
        {"UTF-16BE: mark, a unit 0A00 that is no line feed, NUL", "\xFE\xFF\x0A\x00\x00\n\x00\x00\x65\xE5\x00\n\x30"s},
        {"one lone byte", "\xFF"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Bytes.data(), qint64(c.Bytes.size()));
        file.close();
        for (const std::uint8_t code :
             {EditorEncoding::UTF8, EditorEncoding::UTF8N, EditorEncoding::UTF16LE, EditorEncoding::UTF16BE}) {
            for (const bool nullToSpace : {false, true}) {
                std::string held = c.Bytes;
                const TDecodedDocument whole = DecodeDocumentText(held, code, nullToSpace);
                // Pieces of 1 byte cut every sequence at each of its places, and 9 bytes hold more
                // than two of the longest, four-byte ones. With segments of 3 bytes a piece can be
                // smaller or larger than a segment.
                for (std::size_t pieceBytes = 1; pieceBytes <= 9; ++pieceBytes) {
                    for (const std::size_t segmentBytes : {TLoadedText::kSegmentBytes, std::size_t(3)}) {
                        SCOPED_TRACE("code " + std::to_string(code) + (nullToSpace ? ", NUL to space" : "") +
                                     ", pieces of " + std::to_string(pieceBytes) + ", segments of " +
                                     std::to_string(segmentBytes));
                        TLoadedText text;
                        int error = 0;
                        ASSERT_TRUE(text.Open(name, error, 2));
                        TDecodedDocument decoded;
                        // Unlike Decode after Read, this takes the bytes from the opened file
                        // itself and reports success apart from the findings, which come back
                        // through decoded.
                        ASSERT_TRUE(text.DecodeFile(code, nullToSpace, decoded, error, segmentBytes, pieceBytes));
                        EXPECT_TRUE(text.View() == whole.Text);
                        EXPECT_EQ(decoded.LineEnd, whole.LineEnd);
                        EXPECT_EQ(decoded.NullCount, whole.NullCount);
                        EXPECT_EQ(decoded.HasUnmappable, whole.HasUnmappable);
                        EXPECT_EQ(decoded.Lost, whole.Lost);
                        EXPECT_EQ(decoded.Decoded, whole.Decoded);
                    }
                }
            }
        }
    }
}

TEST(LoadedText, ALineLongerThanARowHoldsGivesNoRows) {
    QTemporaryDir dir;
    const std::string longest(kMaxLineBytes, 'x');
    for (const std::size_t segmentBytes : {TLoadedText::kSegmentBytes, std::size_t(16)}) {
        // The limit counts a line without its break. Two lines of exactly kMaxLineBytes fit, one
        // more byte fails even on a last line without a break, and a lone CR parts two longest
        // lines that would be too long as one.
        for (const auto& [bytes, fits] : std::vector<std::pair<std::string, bool>>{
                 {"a\n" + longest + "\r\nb\n" + longest, true},
                 {"a\n" + longest + "x\r\nb\n", false},
                 {"a\r" + longest + "x", false},
                 {"a\n" + longest + "\r" + longest + "\n", true}}) {
            TLoadedText text;
            ASSERT_TRUE(WriteAndRead(dir, bytes, text) == bytes);
            text.Decode(EditorEncoding::ShiftJIS, false, segmentBytes);
            TEditorStringList rows;
            EXPECT_EQ(text.MakeRows(rows, segmentBytes), fits);
            // One line too long leaves no rows at all, even though "a" before it would fit.
            EXPECT_EQ(rows.Count() > 0, fits);
        }
    }
}

TEST(LoadedText, ReadTakesAFileWithoutASizeAndReportsOneThatCannotBeRead) {
    QTemporaryDir dir;
    TLoadedText text;
    int error = 0;
    // A pipe has no size: the room grows with what arrives.
    std::string written;
    // 300,000 bytes are more than a Linux pipe holds by default (65,536), so they cannot all
    // arrive at once.
    for (int k = 0; written.size() < 300000; ++k)
        written += "row " + std::to_string(k) + "\0\r\n"s;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe waits for the other end, so writing from the reading thread would hang. The
    // file's destructor closes the end, which tells the reader that the text is over.
    std::thread writer([&] {
        QFile end(pipe);
        if (end.open(QIODevice::WriteOnly))
            end.write(written.data(), qint64(written.size()));
    });
    // EXPECT and not ASSERT: returning before the join would destroy a running thread's object and
    // end the program.
    EXPECT_TRUE(text.Read(pipe, error, 1024));
    writer.join();
    EXPECT_TRUE(text.View() == written);

    EXPECT_FALSE(text.Read(dir.filePath(QStringLiteral("missing")), error));
    EXPECT_EQ(error, ENOENT);
    // Reset, or the ENOENT of the call before would satisfy the check below.
    error = 0;
    EXPECT_FALSE(text.Read(dir.path(), error)); // a folder has no bytes to read
    EXPECT_NE(error, 0);
    // The same object held the pipe's text earlier; after failed reads none of it may remain.
    EXPECT_TRUE(text.View().empty());
}
