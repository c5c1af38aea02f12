// The CP932 codec against glibc's iconv as an independent oracle, over every byte, byte pair and
// UTF-16 unit. Where Windows and glibc differ by design, the Windows behaviour is spelled out.
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// One iconv conversion direction, reset before each use so no state leaks between calls.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The converted bytes, or nothing when iconv rejects any part of the input.
    std::optional<std::string> convert(const std::string& input) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string in = input;
        std::string out(input.size() * 4 + 8, '\0');
        char* inPtr = in.data();
        char* outPtr = out.data();
        size_t inLeft = in.size();
        size_t outLeft = out.size();
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

// glibc's decoding of bytes to exactly one UTF-16 unit, if it gives one.
std::optional<char16_t> OracleDecode(Iconv& oracle, const std::string& bytes) {
    const auto out = oracle.convert(bytes);
    if (!out || out->size() != 2)
        return std::nullopt;
    return char16_t(static_cast<unsigned char>((*out)[0]) | static_cast<unsigned char>((*out)[1]) << 8);
}

// glibc's code for one UTF-16 unit, in the form EncodeChar returns, or -1.
int OracleEncode(Iconv& oracle, char16_t unit) {
    const std::string in{char(unit & 0xFF), char(unit >> 8)};
    const auto out = oracle.convert(in);
    if (!out || out->empty() || out->size() > 2)
        return -1;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>((*out)[i]); };
    return out->size() == 1 ? byte(0) : byte(0) << 8 | byte(1);
}

std::string Bytes(int code) {
    return code < 0x100 ? std::string(1, char(code)) : std::string{char(code >> 8), char(code & 0xFF)};
}

std::string Hex(int value, const char* prefix = "0x") {
    char text[16];
    std::snprintf(text, sizeof text, "%s%04X", prefix, value);
    return text;
}

// Collects mismatches so that one failure lists the first few instead of thousands of lines.
class Mismatches {
public:
    void add(const std::string& what) {
        if (++count_ <= 20)
            text_ += "\n  " + what;
    }
    testing::AssertionResult result() const {
        if (count_ == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << count_ << " mismatches:" << text_;
    }

private:
    int count_ = 0;
    std::string text_;
};

// Windows decodes these single bytes, glibc rejects them; Windows keeps them so that files holding
// them survive a load and save unchanged.
const std::map<int, char16_t> kWindowsSingleBytes = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// glibc encodes these look-alikes one way (YEN SIGN to the backslash byte, and so on). We have no
// best-fit mapping: they have no code, so a save never changes a character into another silently.
const std::vector<char16_t> kGlibcOneWayEncodes = {0x00A2, 0x00A3, 0x00A5, 0x00AC, 0x2014,
                                                   0x2016, 0x203E, 0x2212, 0x301C};

// Windows' preference among the codes of one character: JIS X 0208 (and everything else) first,
// then NEC row 13, then the IBM extension, then the NEC-selected IBM extension.
int PreferenceRank(int code) {
    if (code >= 0x8740 && code <= 0x879C)
        return 1;
    if (code >= 0xFA40 && code <= 0xFC4B)
        return 2;
    if (code >= 0xED40 && code <= 0xEEFC)
        return 3;
    return 0;
}

// Compares long results by their first difference instead of printing them whole.
template <class String> testing::AssertionResult SameText(const String& actual, const String& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure()
           << "lengths " << actual.size() << " and " << expected.size() << ", first difference at " << at;
}

// Expected decodings, checked one code at a time by the caller and here once more as one long text,
// so that the string decoder is held to the same answers.
struct DecodeChecks {
    Mismatches mismatches;
    std::string text;
    std::u16string expected;

    void append(const std::string& bytes, char16_t ch) {
        text += bytes;
        expected += ch;
    }
    void verify() const {
        EXPECT_TRUE(mismatches.result());
        EXPECT_TRUE(SameText(cp932::ToUnicode(text).toStdU16String(), expected));
    }
};

class Cp932Oracle : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(decoder.ok() && encoder.ok()) << "glibc iconv lacks CP932"; }
    Iconv decoder{"UTF-16LE", "CP932"};
    Iconv encoder{"CP932", "UTF-16LE"};
};

TEST_F(Cp932Oracle, DecodesEverySingleByteAsIconvOrWindows) {
    DecodeChecks checks;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (cp932::IsLeadByte(byte)) {
            if (cp932::DecodeSingle(byte) != cp932::kReplacementChar)
                checks.mismatches.add("lead byte " + Hex(b) + " alone");
            continue;
        }
        const auto windows = kWindowsSingleBytes.find(b);
        const auto expected = windows != kWindowsSingleBytes.end()
                                  ? std::optional<char16_t>(windows->second)
                                  : OracleDecode(decoder, std::string(1, char(b)));
        if (!expected || cp932::DecodeSingle(byte) != *expected)
            checks.mismatches.add("byte " + Hex(b) + " -> " + Hex(cp932::DecodeSingle(byte)));
        checks.append(std::string(1, char(b)), expected.value_or(0));
    }
    checks.verify();
}

// Every two bytes: a lead and a trail byte give iconv's character or, when iconv refuses them,
// the replacement character; so does anything that is no pair at all.
TEST_F(Cp932Oracle, DecodesEveryBytePairAsIconv) {
    DecodeChecks checks;
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair{char(lead), char(trail)};
            const bool isPair = cp932::IsLeadByte(static_cast<unsigned char>(lead)) &&
                                cp932::IsTrailByte(static_cast<unsigned char>(trail));
            const char16_t expected = isPair ? OracleDecode(decoder, pair).value_or(cp932::kReplacementChar)
                                             : cp932::kReplacementChar;
            const char16_t actual =
                cp932::DecodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            if (actual != expected)
                checks.mismatches.add("pair " + Hex(lead << 8 | trail) + " -> " + Hex(actual) +
                                      ", expected " + Hex(expected));
            if (isPair)
                checks.append(pair, expected);
        }
    }
    checks.verify();
}

TEST_F(Cp932Oracle, EncodesEveryUnitAsIconvOrWindows) {
    Mismatches mismatches;
    std::u16string all;
    std::string expectedAll;
    std::size_t expectedUnmappable = 0;
    for (int u = 0; u < 0x10000; ++u) {
        const auto unit = char16_t(u);
        int expected = -1; // surrogates alone have no code anywhere
        if (u < 0xD800 || u > 0xDFFF) {
            expected = OracleEncode(encoder, unit);
            all += unit;
        }
        for (const auto& [byte, ch] : kWindowsSingleBytes)
            if (ch == unit)
                expected = byte;
        for (char16_t oneWay : kGlibcOneWayEncodes)
            if (oneWay == unit)
                expected = -1;
        if (cp932::EncodeChar(unit) != expected)
            mismatches.add(Hex(u, "U+") + " -> " + Hex(cp932::EncodeChar(unit)) + ", expected " +
                           Hex(expected));
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        if (expected < 0) {
            expectedAll += cp932::kDefaultChar;
            ++expectedUnmappable;
        } else {
            expectedAll += Bytes(expected);
        }
    }
    EXPECT_TRUE(mismatches.result());
    std::size_t unmappable = 0;
    EXPECT_TRUE(SameText(cp932::FromUnicode(QStringView(all), &unmappable), expectedAll));
    EXPECT_EQ(unmappable, expectedUnmappable);
}

// Every decodable code encodes back to itself, except the duplicates, which encode to the code
// Windows prefers for their character.
TEST(Cp932RoundTrip, EveryCodeComesBackOrYieldsToThePreferredDuplicate) {
    Mismatches mismatches;
    const int replacementCode = cp932::EncodeChar(cp932::kReplacementChar);
    for (int code = 0; code <= 0xFCFC; ++code) {
        const auto lead = static_cast<unsigned char>(code >> 8);
        const auto trail = static_cast<unsigned char>(code & 0xFF);
        char16_t ch;
        if (code < 0x100)
            ch = cp932::IsLeadByte(trail) ? cp932::kReplacementChar : cp932::DecodeSingle(trail);
        else if (cp932::IsLeadByte(lead) && cp932::IsTrailByte(trail))
            ch = cp932::DecodePair(lead, trail);
        else
            continue;
        if (ch == cp932::kReplacementChar && code != replacementCode)
            continue; // unassigned
        const int back = cp932::EncodeChar(ch);
        if (back == code)
            continue;
        const bool preferredDuplicate = back >= 0x100 && cp932::DecodePair(back >> 8, back & 0xFF) == ch &&
                                        PreferenceRank(back) < PreferenceRank(code);
        if (!preferredDuplicate)
            mismatches.add(Hex(code) + " -> " + Hex(ch, "U+") + " -> " + Hex(back));
        const std::string bytes = Bytes(code);
        if (cp932::FromUnicode(cp932::ToUnicode(bytes)) != Bytes(back))
            mismatches.add("string round trip of " + Hex(code));
    }
    EXPECT_TRUE(mismatches.result());
}

TEST(Cp932RoundTrip, DuplicatesEncodeToTheWindowsChoice) {
    const struct {
        char16_t ch;
        int code;
    } cases[] = {
        {0x2170, 0xFA40}, // small roman numeral one: IBM before NEC-selected IBM (0xEEEF)
        {0x2252, 0x81E0}, // approximately equal: JIS X 0208 before NEC row 13 (0x8790)
        {0xFFE2, 0x81CA}, // full-width not sign: JIS X 0208 before 0xEEF9 and 0xFA54
        {0x2160, 0x8754}, // roman numeral one: NEC row 13 before IBM (0xFA4A)
        {0x2235, 0x81E6}, // because: JIS X 0208 before 0x879A and 0xFA5B
        {0x7E8A, 0xFA5C}, // an IBM kanji: IBM before NEC-selected IBM (0xED40)
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp932::EncodeChar(c.ch), c.code) << Hex(c.ch, "U+");
}

TEST(Cp932Decode, StrayLeadBytesStandAloneAndUnassignedPairsConsumeBoth) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\x82", u"\u30FB"},                        // lead byte at the end
        {"\x82\r\n", u"\u30FB\r\n"},                // the line end survives
        {"\x82 \x82\xA0", u"\u30FB \u3042"},        // a space ends the stray lead byte
        {std::string("\x81\0b", 3), u"\u30FB\0b"s}, // an embedded zero byte
        {"\x82\x7F\x82", u"\u30FB\x7F\u30FB"},      // 0x7F is never a trail byte
        {"\x88\xFD", u"\u30FB\uF8F1"},              // nor is 0xFD
        {"\x85\x40z", u"\u30FBz"},                  // unassigned pair: one replacement
        {"\xEF\x40\x82\xA9", u"\u30FB\u304B"},      // unassigned row, then a kana
        {"\xFC\x4B\xFC\x4C", u"\u9ED1\u30FB"},      // the last assigned pair, then past it
        {"\xF0\x40\xF9\xFC", u"\uE000\uE757"},      // user-defined area
        {"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp932::ToUnicode(c.bytes), QString::fromStdU16String(c.text))
            << testing::PrintToString(c.bytes);
}

// Long texts are decoded a block at a time and encoded eight ASCII units at a time: every text, cut
// anywhere, must give what the codec gives character by character. The bytes come from a small
// alphabet rich in what changes a character's place: bytes that may lead or trail, stray ones, kana,
// line ends and runs of ASCII.
TEST(Cp932LongText, ConvertsAsCharacterByCharacterWhereverBlocksEnd) {
    const unsigned char alphabet[] = {'a', ' ', '\r', '\n', 0x00, 0x40, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x88, 0x9F,
                                      0xA0, 0xA1, 0xB1, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFF, 0xA0, 0x5C};
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        const std::size_t size = random() % 400;
        while (bytes.size() < size) {
            if (random() % 6 == 0)
                bytes.append(random() % 20, char('A' + random() % 26)); // an ASCII run
            else
                bytes += char(alphabet[random() % sizeof alphabet]);
        }
        std::u16string expected;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (cp932::IsLeadByte(c) && i + 1 < bytes.size() && cp932::IsTrailByte(static_cast<unsigned char>(bytes[i + 1])))
                expected += cp932::DecodePair(c, static_cast<unsigned char>(bytes[++i]));
            else
                expected += cp932::DecodeSingle(c);
        }
        const QString text = cp932::ToUnicode(bytes);
        ASSERT_EQ(text, QString::fromStdU16String(expected)) << testing::PrintToString(bytes);

        std::string encoded;
        for (const QChar ch : text) {
            const int code = cp932::EncodeChar(ch.unicode());
            if (code < 0)
                encoded += cp932::kDefaultChar;
            else if (code > 0xFF)
                encoded += {char(code >> 8), char(code & 0xFF)};
            else
                encoded += char(code);
        }
        ASSERT_EQ(cp932::FromUnicode(text), encoded) << testing::PrintToString(bytes);
    }
}

// Encoding takes blocks of units at once and goes back to one character at a time only for a block
// holding a unit without a code: texts mixing ASCII runs, kana, units without a code, look-alikes
// and surrogate pairs (also across a block's end) must give what the codec gives character by
// character, with the same count of lost characters, in both mappings.
TEST(Cp932LongText, EncodesUnitsWithoutCodeAsCharacterByCharacterWhereverBlocksEnd) {
    const char16_t alphabet[] = {u'a', u' ', u'\r', u'\n', 0x3042, 0xFF71, 0x4E9C, 0x00A5, 0x00E9,
                                 0xD83D, 0xDE00, 0xD800, 0xDC00, 0xE000, 0x0080, 0xF8F0};
    std::mt19937 random(20261215);
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        const std::size_t size = random() % 200;
        while (text.size() < size) {
            if (random() % 5 == 0)
                text.append(random() % 40, char16_t('A' + random() % 26)); // an ASCII run
            else
                text += alphabet[random() % std::size(alphabet)];
        }
        for (const cp932::Mapping mapping : {cp932::Mapping::Exact, cp932::Mapping::BestFit}) {
            std::string expected;
            std::size_t expectedLost = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char16_t unit = text[i];
                const int exact = cp932::EncodeChar(unit);
                const int code = mapping == cp932::Mapping::BestFit ? cp932::EncodeCharBestFit(unit) : exact;
                expectedLost += exact < 0;
                if (code > 0xFF) {
                    expected += {char(code >> 8), char(code & 0xFF)};
                } else if (code >= 0) {
                    expected += char(code);
                } else {
                    expected += cp932::kDefaultChar;
                    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                        text[i + 1] <= 0xDFFF)
                        ++i; // a surrogate pair is one character
                }
            }
            std::size_t lost = 0;
            ASSERT_EQ(cp932::FromUnicode(QStringView(text), &lost, mapping), expected)
                << testing::PrintToString(text);
            ASSERT_EQ(lost, expectedLost) << testing::PrintToString(text);
        }
    }
}

TEST(Cp932Encode, UnmappableCharactersBecomeOneDefaultCharEach) {
    using namespace std::string_literals;
    const struct {
        std::u16string text;
        std::string bytes;
        std::size_t unmappable;
    } cases[] = {
        {u"a\U0001F600b", "a?b", 1},              // a surrogate pair is one character
        {u"\U0001F600\U00020B9F", "??", 2},       // two pairs in a row
        {u"\xD800!", "?!", 1},                    // lone high surrogate
        {u"a\xDC00", "a?", 1},                    // lone low surrogate
        {u"\xDC00\xD800", "??", 2},               // reversed pair: two lone surrogates
        {u"x\xD800", "x?", 1},                    // high surrogate at the end
        {u"\u00A5\u3042\u00E9", "?\x82\xA0?", 2}, // no best fit for yen sign or e acute
        {u"\u3042\uFF71\r\n", "\x82\xA0\xB1\r\n", 0},
        {u"\0"s, "\0"s, 0},
        {u"", "", 0},
    };
    for (const auto& c : cases) {
        std::size_t unmappable = 99;
        EXPECT_EQ(cp932::FromUnicode(QStringView(c.text), &unmappable), c.bytes);
        EXPECT_EQ(unmappable, c.unmappable);
    }
    EXPECT_EQ(cp932::FromUnicode(u"\U0001F600"), "?"); // the count is optional
}

} // namespace
