// The one-pass decode of a loaded file against the way through wide text, and reading a whole file.
#include "editor/DocumentDecode.h"
#include "encoding/EncodingCodes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>
#include <thread>

using namespace std::string_literals;

namespace {

void ExpectSameDecode(const std::string& bytes, std::uint8_t code, bool nullToSpace) {
    SCOPED_TRACE("code " + std::to_string(code) + (nullToSpace ? ", NUL to space" : ""));
    const TDecodedDocument wide =
        DecodeDocumentBytes(QByteArray(bytes.data(), qsizetype(bytes.size())), code, nullToSpace);
    std::string held = bytes;
    const TDecodedDocument direct = DecodeDocumentText(held, code, nullToSpace);
    EXPECT_EQ(direct.Text, wide.Text);
    EXPECT_EQ(direct.LineEnd, wide.LineEnd);
    EXPECT_EQ(direct.NullCount, wide.NullCount);
    EXPECT_EQ(direct.HasUnmappable, wide.HasUnmappable);
    EXPECT_EQ(direct.Lost, wide.Lost);
    EXPECT_EQ(direct.Decoded, wide.Decoded);
}

} // namespace

TEST(DocumentDecode, OnePassGivesWhatTheWideWayGives) {
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"Japanese and ASCII, CR LF", "日本語のテキスト、ｶﾅ ① and ASCII words long enough\r\nnext\r\n"},
        {"LF only", "一行目\n二行目\n"},
        {"look-alikes, a character beyond the first plane, U+FFFD", "yen ¥ é 😀 \xEF\xBF\xBD end\n"},
        {"byte-order mark", "\xEF\xBB\xBF" "mark\r\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF"},
        {"NUL characters", "a\0b\0\r\n\0"s},
        {"malformed: a lone continuation byte", "ok \x80 then more text\r\n"},
        {"malformed: an overlong form and a surrogate", "\xC0\xAF \xED\xA0\x80 x"},
        {"malformed: cut off at the end", "text \xE6\x97"},
        {"a lone byte that cannot start a character", "\xFF"},
        {"empty", ""},
        {"UTF-16: marks, a NUL unit, a pair and lone surrogate halves, an odd last byte",
         "\xFF\xFE" "a\0\0\0\xE5\x65=\xD8\x00\xDE\x00\xD8z\0\x00\xDC\xFE\xFF\0\0\x30\x42\n"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const std::uint8_t code :
             {EditorEncoding::ShiftJIS, EditorEncoding::UTF8, EditorEncoding::UTF8N, EditorEncoding::EUC,
              EditorEncoding::UTF16LE, EditorEncoding::UTF16BE})
            for (const bool nullToSpace : {false, true})
                ExpectSameDecode(c.Bytes, code, nullToSpace);
    }
}

TEST(DocumentDecode, ConvertedWhereItLiesMatchesTheWideWay) {
    // The Shift-JIS form trails the UTF-8 (or EUC-JP) by a byte or more for each character read:
    // runs of ASCII of every length up to 18 after 0 to 9 such characters, and a malformed byte after
    // each run.
    const std::string digits = "0123456789abcdefgh";
    for (int japanese = 0; japanese <= 9; ++japanese) {
        for (std::size_t run = 1; run <= digits.size(); ++run) {
            SCOPED_TRACE(std::to_string(japanese) + " characters, then " + std::to_string(run) + " ASCII");
            std::string text;
            for (int k = 0; k < japanese; ++k)
                text += "日";
            text += digits.substr(0, run) + "本ｱ😀♥" + digits.substr(0, run);
            ExpectSameDecode(text, EditorEncoding::UTF8N, false);
            ExpectSameDecode(text + "\x80" "語" + digits.substr(0, run) + "\xE6\x97", EditorEncoding::UTF8, true);
            // EUC-JP: each half-width kana (8E xx) gives one byte, each JIS X 0212 character (8F xx xx) one.
            std::string euc;
            for (int k = 0; k < japanese; ++k)
                euc += k % 2 ? "\x8E\xB1" : "\x8F\xB0\xA1";
            ExpectSameDecode(euc + digits.substr(0, run) + "\xC6\xFC" + digits.substr(0, run) + "\xA4", EditorEncoding::EUC, true);
        }
    }
}

TEST(DocumentDecode, ShiftJISAndEUCTakeTheBytesOverAndOtherCodesKeepThem) {
    std::string bytes = "\x93\xFA\x96\x7B\r\n";
    EXPECT_EQ(DecodeDocumentText(bytes, EditorEncoding::ShiftJIS, false).Text, "\x93\xFA\x96\x7B\r\n");
    EXPECT_TRUE(bytes.empty());
    bytes = "\xE6\x97\xA5\xE6\x9C\xAC\r\n"; // UTF-8: converted where it lies and taken over
    EXPECT_EQ(DecodeDocumentText(bytes, EditorEncoding::UTF8N, false).Text, "\x93\xFA\x96\x7B\r\n");
    EXPECT_TRUE(bytes.empty());
    bytes = "\xC6\xFC\x8E\xB1x\x8F\xB0\xA1"; // EUC-JP: converted where it lies, kana and JIS X 0212 too
    EXPECT_EQ(DecodeDocumentText(bytes, EditorEncoding::EUC, false).Text, "\x93\xFA\xB1x?");
    EXPECT_TRUE(bytes.empty());
    bytes = "\x1B$B$\"\x1B(B"; // JIS: through the bytes, left as they were
    EXPECT_EQ(DecodeDocumentText(bytes, EditorEncoding::JIS_J, false).Text, "\x82\xA0");
    EXPECT_EQ(bytes, "\x1B$B$\"\x1B(B");
}

TEST(DocumentDecode, ReadFileBytesReadsEveryByteOrReportsTheError) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("file.bin"));
    std::string written;
    for (int k = 0; written.size() < 300000; ++k)
        written += "row " + std::to_string(k) + "\0\r\n"s;
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(written.data(), qint64(written.size()));
    file.close();
    int error = 0;

    // Whole and up to a limit, and from a pipe, which has no size.
    QByteArray array;
    ASSERT_TRUE(ReadFileBytes(name, 0, array, error));
    EXPECT_TRUE(array.toStdString() == written);
    for (const qint64 limit : {qint64(1), qint64(70000), qint64(written.size()), qint64(written.size() + 5)}) {
        ASSERT_TRUE(ReadFileBytes(name, limit, array, error));
        EXPECT_TRUE(array.toStdString() == written.substr(0, std::size_t(limit))) << limit;
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::thread writer([&] {
        QFile end(pipe);
        if (end.open(QIODevice::WriteOnly))
            end.write(written.data(), qint64(written.size()));
    });
    EXPECT_TRUE(ReadFileBytes(pipe, 0, array, error));
    writer.join();
    EXPECT_TRUE(array.toStdString() == written);
    error = 0;
    EXPECT_FALSE(ReadFileBytes(dir.filePath(QStringLiteral("missing")), 0, array, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(ReadFileBytes(dir.path(), 0, array, error));
    EXPECT_NE(error, 0);
    EXPECT_TRUE(array.isEmpty());
}

TEST(DocumentDecode, OverlongLinesAreFoundWhereverTheyStand) {
    // Lines of the longest length a row takes pass; one byte more fails, whether it stands first,
    // after many short lines, last, or is cut by a lone CR.
    const std::string longest(kMaxLineBytes, 'x');
    std::string shortLines;
    for (int n = 0; n < 5000; ++n)
        shortLines += std::string(std::size_t(n % 97), 'y') + (n % 3 ? "\r\n" : "\n");
    const struct {
        std::string Text;
        bool Overlong;
    } cases[] = {
        {longest, false},
        {longest + "x", true},
        {longest + "\r\n" + longest + "\n" + longest, false},
        {shortLines + longest + "\n" + shortLines, false},
        {shortLines + longest + "x\r\n" + shortLines, true},
        {shortLines + longest + "x", true},
        {shortLines + longest + "\r" + longest + "\r" + shortLines, false},
        {shortLines + longest + "\r" + longest + "x\r" + shortLines, true},
        {shortLines, false},
        {std::string(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasOverlongLine(c.Text), c.Overlong) << c.Text.size();
}
