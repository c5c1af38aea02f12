// Opening a file and saving it without an edit gives back its bytes, for every encoding with a
// writer and for the line-end and last-line variants; the cases where the bytes change are pinned.
#include "tests/editor/EditorFixture.h"
#include "editor/EncodedWriter.h"
#include "encoding/EncodingCodes.h"
#include "encoding/Utf7.h"

namespace {

struct Variant {
    const char* Name;
    const char* Text; // UTF-8, CR LF breaks unless the variant says otherwise
};

const Variant kVariants[] = {
    {"final break", "日本語のテキスト\r\nabc ｶﾅ ①\r\n"},
    {"no final break", "日本語のテキスト\r\nabc ｶﾅ ①"},
    {"LF only", "一行目\n二行目\n"},
    {"CR only", "一行目\r二行目"},
    {"single line", "ASCII only"},
    {"blank lines", "\r\n\r\nx\r\n\r\n"},
};

const std::uint8_t kCodes[] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11};

// The file bytes of a text in an encoding, with the text's own line breaks.
QByteArray FileBytes(const char* utf8, std::uint8_t code) {
    const std::string sjis = WideToSJIS(QString::fromUtf8(utf8));
    std::string bytes;
    const int lineEnd = sjis.find("\r\n") != std::string::npos ? 1 : sjis.find('\r') != std::string::npos ? 2 : 3;
    EXPECT_TRUE(EncodeDocumentText(sjis, code, lineEnd, bytes));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

class RoundTrip : public EditorFixture {
protected:
    // Opens a file in `code`, saves it unchanged in the same code and line end, returns the bytes.
    QByteArray OpenAndSave(const QByteArray& bytes, std::uint8_t code) {
        const QString path = MakeFile("in.txt", bytes);
        EXPECT_TRUE(Editor->LoadFromFileSync(path, code, 0)) << Editor->FErrorText.toStdString();
        EXPECT_TRUE(Editor->Save(PathOf("out.txt"), code, Editor->FLineEnd, false, false))
            << Editor->FErrorText.toStdString();
        return Contents("out.txt");
    }
};

TEST_F(RoundTrip, EveryEncodingKeepsTheBytesOfEveryVariant) {
    for (const std::uint8_t code : kCodes) {
        for (const Variant& variant : kVariants) {
            const QByteArray bytes = FileBytes(variant.Text, code);
            EXPECT_EQ(OpenAndSave(bytes, code), bytes) << "code " << int(code) << ", " << variant.Name;
        }
    }
}

TEST_F(RoundTrip, AutomaticDetectionKeepsTheBytesOfTheUnicodeForms) {
    for (const std::uint8_t code : {1, 2, 3, 10}) {
        const QByteArray bytes = FileBytes(kVariants[1].Text, code);
        ASSERT_TRUE(LoadThreaded(MakeFile("auto.txt", bytes)));
        EXPECT_EQ(Editor->FEncoding, code);
        ASSERT_TRUE(Editor->Save(PathOf("auto.txt"), Editor->FEncoding, Editor->FLineEnd, false, false));
        EXPECT_EQ(Contents("auto.txt"), bytes) << "code " << int(code);
    }
}

TEST_F(RoundTrip, ShiftJISBytesWithoutACharacterComeBackAsTheyWere) {
    // An invalid pair, a lone lead byte at the end and a user-defined character.
    const QByteArray bytes("A\x81\x20" "B\xF0\x40\r\nC\x81", 10);
    EXPECT_EQ(OpenAndSave(bytes, 0), bytes);
}

TEST_F(RoundTrip, VendorCharactersOfEUCComeBack) {
    const QByteArray bytes("\xAD\xA1\xFC\xEE\r\n"); // NEC row 13 and an NEC-selected IBM character
    EXPECT_EQ(OpenAndSave(bytes, 8), bytes);
}

TEST_F(RoundTrip, NulBytesAreKeptUnlessTurnedIntoSpaces) {
    const QByteArray bytes("a\0b\r\n", 5);
    Editor->NulltoSpace = false;
    EXPECT_EQ(OpenAndSave(bytes, 0), bytes);
    Editor->NulltoSpace = true;
    EXPECT_EQ(OpenAndSave(bytes, 0), QByteArray("a b\r\n"));
}

// Where the written form cannot be the file's own, and what the saved bytes are.
TEST_F(RoundTrip, PinnedDifferences) {
    struct Case {
        const char* Name;
        QByteArray In;
        std::uint8_t Code;
        QByteArray Out;
    };
    const Case cases[] = {
        // Every line break of a document takes the file's first one.
        {"mixed line ends", "a\r\nb\nc\rd", 0, "a\r\nb\r\nc\r\nd"},
        // An odd last byte of UTF-16 is no unit and is dropped.
        {"odd-length UTF-16", QByteArray("\xFF\xFE" "A\0B", 5), 2, QByteArray("\xFF\xFE" "A\0", 4)},
        // UTF-16 without a byte-order mark is written with one.
        {"UTF-16 without mark", QByteArray("A\0", 2), 2, QByteArray("\xFF\xFE" "A\0", 4)},
        // An empty document in UTF-8 with mark is the mark alone.
        {"empty UTF-8", QByteArray(), 1, "\xEF\xBB\xBF"},
        // Single-byte runs of JIS are announced by the escape of the document's code.
        // JIS X 0212 characters have no Shift-JIS form (the load says so and opens read-only).
        {"JIS X 0212 in EUC-JP", "\x8F\xF3\xF3x", 8, "?x"},
        {"JIS ESC ( B saved as code 6", "\x1B$B$\"\x1B(Bx", 6, "\x1B$B$\"\x1B(Jx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenAndSave(c.In, c.Code), c.Out) << c.Name;
}

TEST_F(RoundTrip, UTF7WrittenByUsComesBack) {
    const std::string bytes = WideToUTF7(QString::fromUtf8("A+B 日本\r\n"));
    const QByteArray file(bytes.data(), qsizetype(bytes.size()));
    EXPECT_EQ(OpenAndSave(file, 11), file);
}

TEST_F(RoundTrip, ReadingAnotherFileLeavesTheDocumentsLineEndAndEncoding) {
    ASSERT_TRUE(Editor->LoadFromFileSync(MakeFile("doc.txt", "a\r\nb\r\n"), 0, 0));
    QString text;
    ASSERT_TRUE(Editor->ReadFileAsText(MakeFile("other.txt", "\xEF\xBB\xBFx\ny\n"), text));
    EXPECT_EQ(text, QStringLiteral("x\ny\n"));
    EXPECT_EQ(Editor->FLineEnd, 1);
    EXPECT_EQ(Editor->FEncoding, 0);
}

} // namespace
