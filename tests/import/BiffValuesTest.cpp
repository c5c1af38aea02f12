// Cell numbers as text, RK numbers and the shared-string table.
#include "editor/import/BiffValues.h"
#include "tests/import/ImportFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BiffValuesTest, NumbersKeepFifteenDigitsAndAnUpperCaseExponent) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-0.05, "-0.05"},
        {1234567.891, "1234567.891"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {1e100, "1E100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-2.5e-7, "-2.5E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBiffNumber(c.Value), c.Text) << c.Text;
}

// The low two bits of an RK number are flags: bit 1 marks a signed 30-bit integer in the upper
// bits, bit 0 a division by 100. So -5 shifted left by two gives -5 with flag 2 and -0.05 with
// flag 3. 0x7FFFFFFE and 0x80000002 hold the largest and smallest integer.
TEST(BiffValuesTest, RkNumbers) {
    const struct {
        std::uint32_t Rk;
        double Value;
    } cases[] = {
        {(static_cast<std::uint32_t>(-5) << 2) | 2, -5},
        {(static_cast<std::uint32_t>(-5) << 2) | 3, -0.05},
        {0x7FFFFFFE, 536870911},
        {0x80000002, -536870912},
        {0x3FF00000, 1.0},  // the top 30 bits of the double 1
        {0x3FF00001, 0.01}, // the same, divided by 100
        {0xC0240000, -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RkValue(c.Rk), c.Value) << std::hex << c.Rk;
}

// A shared-string table being built: bytes, and the end of each record.
struct TableBytes {
    std::string Bytes;
    // Offsets into Bytes, rising because End takes the current size; record headers are not part
    // of Bytes.
    std::vector<std::size_t> Ends;

    // A literal converts to a view that stops at its first NUL, so parts with zero bytes must come
    // as a std::string of given length.
    TableBytes& Put(std::string_view Part) {
        Bytes += Part;
        return *this;
    }
    // Count is in characters, not bytes, and is stored low byte first.
    TableBytes& String(std::uint16_t Count, std::uint8_t Options) {
        return Put(std::string{static_cast<char>(Count & 0xFF), static_cast<char>(Count >> 8), static_cast<char>(Options)});
    }
    TableBytes& End() {
        Ends.push_back(Bytes.size());
        return *this;
    }
};

// The first four bytes stay zero; the second four hold the number of distinct strings, low byte
// first.
TableBytes Table(std::uint8_t Unique) { return TableBytes().Put(std::string(4, '\0')).Put(std::string{static_cast<char>(Unique), 0, 0, 0}); }

// Low byte first and without the terminator: U+3042 becomes 42 30.
std::string Utf16(const char16_t* Text) {
    std::string bytes;
    for (; *Text; ++Text)
        bytes += std::string{static_cast<char>(*Text & 0xFF), static_cast<char>(*Text >> 8)};
    return bytes;
}

// After a record end inside the characters, a new options byte comes first and may change their
// width, hence the "\x01" before the 16-bit parts. Options 0x0C announce one run of four bytes and
// an extension of two, which are the six 'z' bytes to pass over.
TEST(BiffValuesTest, SharedStringTable) {
    const struct {
        const char* What;
        TableBytes Table;
        std::size_t MaxBytes;
        std::vector<std::string> Strings;
    } cases[] = {
        {"8-bit strings", Table(2).String(3, 0).Put("abc").String(1, 0).Put("d").End(), 0xFFFF, {"abc", "d"}},
        {"8-bit before a record end, 16-bit after",
         Table(1).String(5, 0).Put("ABC").End().Put("\x01").Put(Utf16(u"あい")).End(), 0xFFFF, {SJIS("ABCあい")}},
        {"characters all after the record end",
         Table(1).String(2, 0).End().Put("\x01").Put(Utf16(u"あい")).End(), 0xFFFF, {SJIS("あい")}},
        {"runs and extension skipped",
         Table(2).String(2, 0x0C).Put(std::string("\x01\x00\x02\x00\x00\x00", 6)).Put("ab").Put(std::string(6, 'z'))
             .String(1, 0).Put("c").End(),
         0xFFFF, {"ab", "c"}},
        {"a string past the end ends the table", Table(2).String(2, 0).Put("ab").String(10, 0).Put("cde").End(), 0xFFFF,
         {"ab"}},
        {"a 16-bit character cut by a record end",
         Table(1).String(2, 1).Put(std::string("A\0B", 3)).End().Put(std::string("\0\0", 2)).End(), 0xFFFF, {}},
        {"characters beyond the buffer are cut", Table(1).String(6, 0).Put("abcdef").End(), 4, {"abcd"}},
        {"8-bit characters are Latin-1", Table(1).String(2, 0).Put("A\xA5").End(), 0xFFFF, {SJIS("A¥")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ReadSharedStringTable(c.Table.Bytes, c.Table.Ends, c.MaxBytes), c.Strings);
    }
}

} // namespace
