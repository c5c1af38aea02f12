// The character tables of the plain search: word delimiters, upper case, full-width forms, the kana
// and their sound marks, and the case of double-byte letters.
#include "engine/SjisSearch.h"

#include "platform/Cp932.h"

namespace {
// Half-width text writes a voiced kana as two bytes, the kana and then this mark, so code that
// handles one has to look a byte ahead.
constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;

// Entries go by byte, not by character, so a trail byte is judged by the same table. Digits, ASCII
// letters, 0x81-0x9F and 0xA6-0xFC stay false and count as parts of words.
constexpr std::array<bool, 256> MakeWordDelimiters() {
    std::array<bool, 256> table{};
    auto mark = [&table](int From, int To) {
        // Both ends are included. The counter is an int because an unsigned char could never pass
        // a To of 0xFF and the loop would not end.
        for (int b = From; b <= To; ++b)
            table[static_cast<std::size_t>(b)] = true;
    };
    mark(0x00, '/');
    mark(':', '@');
    mark('[', '`');
    mark('{', 0x80);
    mark(0xA0, 0xA5);
    mark(0xFD, 0xFF);
    return table;
}

// Bytes from 0x80 up map to themselves, so half-width kana and lead bytes survive folding. A trail
// byte can equal a small letter, so callers must know which bytes are whole characters.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 0x20 : b);
    return table;
}

// Full-width forms of 0x20-0x7E.
constexpr std::uint16_t kAsciiZenkaku[0x7F - 0x20] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B,
    0x8143, 0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x8260, 0x8261, 0x8262,
    0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279, 0x816D,
    0x818F, 0x816E, 0x814F, 0x8151, 0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293,
    0x8294, 0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,
};

// JIS row 0x25 low bytes of the kana 0xA6-0xDD.
constexpr unsigned char kKanaLow[0xDE - 0xA6] = {
    0x72, 0x21, 0x23, 0x25, 0x27, 0x29, 0x63, 0x65, 0x67, 0x43, // ｦ ｧ-ｫ ｬ-ｮ ｯ
    0x00,                                                       // ｰ
    0x22, 0x24, 0x26, 0x28, 0x2A,                               // ｱ-ｵ
    0x2B, 0x2D, 0x2F, 0x31, 0x33, 0x35, 0x37, 0x39, 0x3B, 0x3D, // ｶ-ｿ
    0x3F, 0x41, 0x44, 0x46, 0x48,                               // ﾀ-ﾄ
    0x4A, 0x4B, 0x4C, 0x4D, 0x4E,                               // ﾅ-ﾉ
    0x4F, 0x52, 0x55, 0x58, 0x5B,                               // ﾊ-ﾎ
    0x5E, 0x5F, 0x60, 0x61, 0x62,                               // ﾏ-ﾓ
    0x64, 0x66, 0x68,                                           // ﾔ-ﾖ
    0x69, 0x6A, 0x6B, 0x6C, 0x6D,                               // ﾗ-ﾛ
    0x6F, 0x73,                                                 // ﾜ ﾝ
};

constexpr std::array<TKanaVoiced, 0xDE - 0xA6> MakeKanaVoiced() {
    std::array<TKanaVoiced, 0xDE - 0xA6> table{};
    for (int b = 0xA6; b <= 0xDD; ++b) {
        // 0xB3 is left out although it takes the voiced mark: its low byte 0x26 plus one is 0x27,
        // the small kana of 0xAA. IsCombiningPair and CombinedKana treat it on their own.
        const bool voiced = (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE);
        table[static_cast<std::size_t>(b - 0xA6)] = {kKanaLow[b - 0xA6], voiced};
    }
    return table;
}

// Starts from the identity so that bytes without a full-width form stay below 0x100, which
// ToZenkaku reads as one byte to write. Example: 0xB1 has low byte 0x22, and JisToSJis(0x2522)
// gives 0x8341.
constexpr std::array<std::uint16_t, 256> MakeZenkakuTable() {
    std::array<std::uint16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(b);
    for (int b = 0x20; b <= 0x7E; ++b)
        table[static_cast<std::size_t>(b)] = kAsciiZenkaku[b - 0x20];
    for (int b = 0xA6; b <= 0xDD; ++b)
        if (kKanaLow[b - 0xA6] != 0)
            table[static_cast<std::size_t>(b)] = JisToSJis(static_cast<std::uint16_t>(0x2500 | kKanaLow[b - 0xA6]));
    table[0xA1] = 0x8142; // 。
    table[0xA2] = 0x8175; // 「
    table[0xA3] = 0x8176; // 」
    table[0xA4] = 0x8141; // 、
    table[0xA5] = 0x8144;
    // The kana loop passes over this byte because its low byte is zero, so it is set here.
    table[0xB0] = 0x815B; // prolonged sound mark
    // Used for a mark that follows no kana it can join; joined marks go through CombinedKana
    // instead.
    table[kVoicedMark] = 0x814A;
    table[kSemiVoicedMark] = 0x814B;
    return table;
}
} // namespace

// The initializers are constant expressions, so the tables are filled before any dynamic
// initialization runs.
const std::array<bool, 256> WordDelimiters = MakeWordDelimiters();
const std::array<unsigned char, 256> SearchUpperTable = MakeUpperTable();
const std::array<std::uint16_t, 256> ZenkakuTable = MakeZenkakuTable();
const std::array<TKanaVoiced, 0xDE - 0xA6> KanaVoicedTable = MakeKanaVoiced();

bool IsCombiningPair(unsigned char Kana, unsigned char Mark) {
    // The range test must come before the lookup, since KanaVoicedTable has entries for 0xA6-0xDD
    // only.
    if (Mark == kVoicedMark)
        return Kana == 0xB3 || (Kana >= 0xA6 && Kana <= 0xDD && KanaVoicedTable[Kana - 0xA6].Voiced);
    return Mark == kSemiVoicedMark && Kana >= 0xCA && Kana <= 0xCE;
}

// Call only for a pair that IsCombiningPair accepts: the table index is not checked here.
std::uint16_t CombinedKana(unsigned char Kana, unsigned char Mark) {
    if (Kana == 0xB3)
        return 0x8394; // ヴ
    // The row places the voiced and semi-voiced forms right after the plain kana: 0xCA has 0x4F,
    // with 0xDE it becomes 0x50 and with 0xDF 0x51, giving 0x8370.
    const unsigned low = KanaVoicedTable[Kana - 0xA6].Low + (Mark == kVoicedMark ? 1 : 2);
    return JisToSJis(static_cast<std::uint16_t>(0x2500 | low));
}

// HasDoubleByteFoldTarget in the search lists the capitals produced here, and CanStartWith the one
// case where the lead byte changes (0xEE to 0x87). A range added here must be added there, or hits
// are missed.
std::uint16_t DbcsUpper(std::uint16_t Code) {
    const unsigned lead = Code >> 8;
    const unsigned trail = Code & 0xFF;
    switch (lead) {
    case 0x82: // Latin
        return trail >= 0x81 && trail <= 0x9A ? static_cast<std::uint16_t>(Code - 0x21) : Code;
    case 0x83: // Greek
        return trail >= 0xBF && trail <= 0xD6 ? static_cast<std::uint16_t>(Code - 0x20) : Code;
    case 0x84: // Cyrillic: the small letters skip 0x7F, the capitals do not
        // The two offsets keep the capitals unbroken: 0x7E becomes 0x4E and 0x80 becomes 0x4F.
        if (trail >= 0x70 && trail <= 0x7E)
            return static_cast<std::uint16_t>(Code - 0x30);
        return trail >= 0x80 && trail <= 0x91 ? static_cast<std::uint16_t>(Code - 0x31) : Code;
    case 0xEE: // small roman numerals have their capitals in the NEC row
        return trail >= 0xEF && trail <= 0xF8 ? static_cast<std::uint16_t>(0x8754 + (trail - 0xEF)) : Code;
    // Single-byte codes have a lead of zero and come through here unchanged.
    default:
        return Code;
    }
}

std::string ToZenkaku(std::string_view S) {
    std::string result;
    // No input byte yields more than two output bytes, so this is enough room.
    result.reserve(S.size() * 2);
    auto put = [&result](std::uint16_t Code) {
        if (Code > 0xFF)
            result += static_cast<char>(Code >> 8);
        result += static_cast<char>(Code & 0xFF);
    };
    for (std::size_t at = 0; at < S.size();) {
        const auto b = static_cast<unsigned char>(S[at]);
        // Tested before the kana so that a trail byte in the kana range is never converted by
        // itself.
        if (cp932::IsLeadByte(b) && at + 1 < S.size()) {
            result.append(S.substr(at, 2));
            at += 2;
        } else if (at + 1 < S.size() && IsCombiningPair(b, static_cast<unsigned char>(S[at + 1]))) {
            // Gives one code for two bytes, as TMatcher::CompareChar does for the text, so both
            // sides compare alike: 0xB6 0xDE becomes 0x834B.
            put(CombinedKana(b, static_cast<unsigned char>(S[at + 1])));
            at += 2;
        } else {
            // A lead byte at the very end also lands here and is kept as it is.
            put(ZenkakuTable[b]);
            ++at;
        }
    }
    return result;
}
