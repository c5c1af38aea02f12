/*
 * Checks how two numberings of encodings and their display names map to one another. An editor
 * code yields a long or short name and a stored code; a long name leads to a stored code, and a
 * stored code back to an editor code. The way back is lossy, since several editor codes share a
 * name or a stored code, so the expected values are spelled out on both sides. Line-end names,
 * code page 932 conversion with its loss count and the find-all mask are held to literal
 * expectations too.
 */
#include "encoding/EncodingCodes.h"

#include <gtest/gtest.h>

namespace {

// The code is kept as an int so that the trace prints a number, where a std::uint8_t would print
// as a character; it is narrowed at each call.
struct CodeRow {
    int code;
    const char16_t* longName;
    const char16_t* shortName;
    int stored;
};

// Codes without an entry of their own, such as 5, 13 and 127, fall back to Shift-JIS and stored 5.
// Code 4 shares that name but is stored as 0. For 0x8C, masking with 0x7F leaves 12, hence stored
// 99.
TEST(EncodingCodes, NamesAndStoredCodeOfEveryEditorCode) {
    const CodeRow rows[] = {
        {0, u"Shift-JIS", u"SJIS", 5},
        {1, u"Unicode(UTF-8 BOM有)", u"UTF8", 8},
        {2, u"Unicode(UTF-16)", u"UNIC", 6},
        {3, u"Unicode(UTF-16 Big-Endian)", u"UNI(B)", 7},
        {4, u"Shift-JIS", u"SJIS", 0},
        {5, u"Shift-JIS", u"SJIS", 5},
        {6, u"JIS", u"JIS", 2},
        {7, u"JIS", u"JIS", 3},
        {8, u"EUC", u"EUC", 4},
        {9, u"自動判別", u"自動判別", 9},
        {10, u"Unicode(UTF-8 BOM無)", u"UTF8N", 10},
        {11, u"Unicode(UTF-7)", u"UTF7", 11},
        {12, u"判別不可", u"判別不可", 99},
        {13, u"Shift-JIS", u"SJIS", 5},
        {127, u"Shift-JIS", u"SJIS", 5},
        {0x89, u"自動判別", u"自動判別", 9}, // only the low seven bits count
        {0x8C, u"判別不可", u"判別不可", 99},
    };
    for (const CodeRow& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(GetEncodingNameW(std::uint8_t(row.code), true), QString::fromUtf16(row.longName));
        EXPECT_EQ(GetEncodingNameW(std::uint8_t(row.code), false), QString::fromUtf16(row.shortName));
        EXPECT_EQ(EditorToStoredEncoding(std::uint8_t(row.code)), row.stored);
    }
}

TEST(EncodingCodes, NarrowNamesAreShiftJisBytes) {
    // The pairs are the code page 932 bytes of the wide names above: 97 4C ends code 1 and 96 B3
    // ends code 10.
    EXPECT_EQ(GetEncodingName(9, true), "\x8E\xA9\x93\xAE\x94\xBB\x95\xCA");
    EXPECT_EQ(GetEncodingName(12, false), "\x94\xBB\x95\xCA\x95\x73\x89\xC2");
    EXPECT_EQ(GetEncodingName(1, true), "Unicode(UTF-8 BOM\x97\x4C)");
    EXPECT_EQ(GetEncodingName(10, true), "Unicode(UTF-8 BOM\x96\xB3)");
}

TEST(EncodingCodes, StoredToEditor) {
    // Stored 0 and 5 both give editor code 0, and so does a number outside the table, such as 12,
    // -1 or 100.
    const std::pair<int, int> rows[] = {{0, 0},  {1, 0},   {2, 6},  {3, 7},  {4, 8},   {5, 0},
                                        {6, 2},  {7, 3},   {8, 1},  {9, 9},  {10, 10}, {11, 11},
                                        {12, 0}, {99, 12}, {-1, 0}, {100, 0}};
    for (const auto& [stored, editor] : rows)
        EXPECT_EQ(StoredToEditorEncoding(stored), editor) << stored;
}

TEST(EncodingCodes, IdFromNameIsExactAndJisReadsBackAsJ) {
    EXPECT_EQ(GetEncodingIdFromName("JIS"), 2);
    EXPECT_EQ(GetEncodingIdFromName("EUC"), 4);
    EXPECT_EQ(GetEncodingIdFromName("Shift-JIS"), 5);
    EXPECT_EQ(GetEncodingIdFromName("Unicode(UTF-16)"), 6);
    EXPECT_EQ(GetEncodingIdFromName("Unicode(UTF-16 Big-Endian)"), 7);
    // These names hold Shift-JIS bytes, so they are fetched from GetEncodingName instead of being
    // typed in this UTF-8 source.
    EXPECT_EQ(GetEncodingIdFromName(GetEncodingName(1, true)), 8);
    EXPECT_EQ(GetEncodingIdFromName(GetEncodingName(9, true)), 9);
    EXPECT_EQ(GetEncodingIdFromName(GetEncodingName(10, true)), 10);
    EXPECT_EQ(GetEncodingIdFromName("Unicode(UTF-7)"), 11);
    EXPECT_EQ(GetEncodingIdFromName("shift-jis"), 0);
    // A result of 0 means the name was not recognised, so the name of code 12 does not lead back
    // to its stored 99.
    EXPECT_EQ(GetEncodingIdFromName(GetEncodingName(12, true)), 0);
    EXPECT_EQ(GetEncodingIdFromName(""), 0);
    // Naming editor code 7 and reading the name back gives editor code 6; ASCII comes back as Shift-JIS.
    EXPECT_EQ(StoredToEditorEncoding(GetEncodingIdFromName(GetEncodingName(7, true))), 6);
    EXPECT_EQ(StoredToEditorEncoding(EditorToStoredEncoding(4)), 0);
}

TEST(EncodingCodes, NameTablesInHistoryOrder) {
    const auto& names = EncodingNameTable();
    EXPECT_EQ(names[0], "JIS");
    EXPECT_EQ(names[2], "Shift-JIS");
    EXPECT_EQ(names[4], "Unicode(UTF-16 Big-Endian)");
    EXPECT_EQ(names[5], GetEncodingName(1, true));
    EXPECT_EQ(names[6], GetEncodingName(10, true));
    EXPECT_EQ(names[7], "Unicode(UTF-7)");
    EXPECT_EQ(LineEndNameTable(), (std::array<std::string, 3>{"CR + LF", "CR ONLY", "LF ONLY"}));
}

TEST(EncodingCodes, LineEndNames) {
    EXPECT_EQ(GetLineEndIdFromName("CR + LF"), 1);
    EXPECT_EQ(GetLineEndIdFromName("CR ONLY"), 2);
    EXPECT_EQ(GetLineEndIdFromName("LF ONLY"), 3);
    EXPECT_EQ(GetLineEndIdFromName("cr + lf"), 0);
    const std::pair<int, const char*> rows[] = {{1, "CRLF"}, {2, "CR"}, {3, "LF"}};
    // Copied by value, not bound as const, because GetLineEndName takes a variable it may change,
    // as the check of `invalid` shows.
    for (auto [code, name] : rows) {
        EXPECT_EQ(GetLineEndName(code), name);
    }
    int invalid = 7;
    EXPECT_EQ(GetLineEndName(invalid), "CRLF");
    EXPECT_EQ(invalid, 1);
}

TEST(EncodingCodes, Cp932ConversionsCountWhatDoesNotComeBack) {
    // Starts at 99 so that the first check proves the count is written even for empty input.
    std::size_t lost = 99;
    EXPECT_TRUE(SJISToWide("", &lost).isEmpty());
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(SJISToWide("a\x93\xFA\x96\x7B\xB1", &lost), QStringLiteral("a日本ｱ"));
    EXPECT_EQ(lost, 0u);
    // An unassigned pair and a lead byte cut off by the end.
    SJISToWide("\x85\x40x\x82", &lost);
    EXPECT_EQ(lost, 2u);
    EXPECT_TRUE(WideToSJIS(u"", &lost).empty());
    // The emoji has no code at all, e acute a look-alike: both count, as neither comes back.
    EXPECT_EQ(WideToSJIS(QStringLiteral("a日😀é"), &lost), "a\x93\xFA?e");
    EXPECT_EQ(lost, 2u);
}

TEST(EncodingCodes, FindAllMask) {
    EXPECT_EQ(MakeFindAllMask(QStringLiteral("/tmp")), QStringLiteral("/tmp/*.*"));
    // The separator is added only when the folder does not already end in one.
    EXPECT_EQ(MakeFindAllMask(QStringLiteral("/tmp/")), QStringLiteral("/tmp/*.*"));
}

} // namespace
