/*
 * Converts Shift-JIS text between half and full width, between upper and lower case and between
 * the two kana, and tidies blanks. The width conversions look characters up in tables that are
 * built once, on first use, from JIS codes and JisToSjis. Case and kana changes instead go through
 * Unicode in MapCharacters. The loops that replace characters step over a double-byte character as
 * a unit, because its second byte can look like a letter, a symbol or a half-width kana.
 * ConvertText picks the conversion for a command code, and ConvertClasses chains the class
 * conversions, each working on the result of the one before.
 */
#include "tools/KanaWidth.h"

#include "platform/Cp932.h"

#include <QChar>
#include <array>
#include <cstdint>

namespace {

// In half-width text a sound mark is a byte of its own after the kana; in full width most marked
// kana are single characters.
constexpr unsigned char kVoicedMark = 0xDE;     // ﾞ
constexpr unsigned char kSemiVoicedMark = 0xDF; // ﾟ
constexpr unsigned kFullVoicedMark = 0x814A;     // ゛
constexpr unsigned kFullSemiVoicedMark = 0x814B; // ゜
constexpr unsigned kIdeographicBlank = 0x8140;

unsigned char Byte(std::string_view Text, std::size_t I) { return static_cast<unsigned char>(Text[I]); }

// High byte first, as Shift-JIS stores it. Meant for two-byte codes; a code below 0x100 would put
// a zero byte into the text.
void PutCode(std::string& Out, unsigned Code) {
    Out += static_cast<char>(Code >> 8);
    Out += static_cast<char>(Code & 0xFF);
}

// Whether a double-byte character starts at I (a lead byte with a byte after it).
bool IsPairAt(std::string_view Text, std::size_t I) { return cp932::IsLeadByte(Byte(Text, I)) && I + 1 < Text.size(); }

// Reads the byte at I + 1 without a check, so IsPairAt must have answered true for I.
unsigned PairAt(std::string_view Text, std::size_t I) { return (unsigned(Byte(Text, I)) << 8) | Byte(Text, I + 1); }

// One class: its half-width bytes matched position by position with their full-width codes.
class TWidthTable {
public:
    // Full carries no length of its own and must hold at least as many codes as Half has bytes.
    TWidthTable(std::string_view Half, const unsigned* Full) {
        for (std::size_t I = 0; I < Half.size(); ++I) {
            FFull[Byte(Half, I)] = static_cast<std::uint16_t>(Full[I]);
            FHalf[Full[I]] = Byte(Half, I);
        }
    }
    // 0 means that the character is not in this class; the callers then keep it as it is.
    unsigned FullOf(unsigned char C) const { return FFull[C]; }
    // The mask keeps the index inside the table whatever code comes in.
    unsigned char HalfOf(unsigned Code) const { return FHalf[Code & 0xFFFF]; }

private:
    std::array<std::uint16_t, 256> FFull{};
    std::array<unsigned char, 0x10000> FHalf{};
};

// The full-width codes of a run of consecutive JIS codes.
template <std::size_t N> std::array<unsigned, N> JisRun(unsigned First) {
    std::array<unsigned, N> Codes{};
    for (std::size_t I = 0; I < N; ++I)
        Codes[I] = JisToSjis(First + static_cast<unsigned>(I));
    return Codes;
}

const TWidthTable& DigitTable() {
    static const auto Full = JisRun<10>(0x2330);
    static const TWidthTable Table("0123456789", Full.data());
    return Table;
}

const TWidthTable& LetterTable() {
    // Capitals and small letters are two runs, since the JIS codes between Z and a are not
    // letters. Their order must match the string given to the table below.
    static const auto Full = [] {
        std::array<unsigned, 52> Codes{};
        const auto Upper = JisRun<26>(0x2341);
        const auto Lower = JisRun<26>(0x2361);
        for (std::size_t I = 0; I < 26; ++I) {
            Codes[I] = Upper[I];
            Codes[26 + I] = Lower[I];
        }
        return Codes;
    }();
    static const TWidthTable Table("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", Full.data());
    return Table;
}

const TWidthTable& SymbolTable() {
    // Matched by position with the string below: entry 0 is the blank, and the last three are the
    // long vowel mark and the corner brackets. A symbol added to one list needs its partner at the
    // same place in the other. Codes not listed, such as the opening double quote 0x8167, stay in
    // full width when symbols are narrowed.
    static const unsigned Full[] = {0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A,
                                    0x8181, 0x8165, 0x8162, 0x817C, 0x814F, 0x818F, 0x8150, 0x816F, 0x8197, 0x816D,
                                    0x817B, 0x8196, 0x8170, 0x8147, 0x8146, 0x816E, 0x8183, 0x8184, 0x8148, 0x8151,
                                    0x8141, 0x8142, 0x8145, 0x8143, 0x8144, 0x815E, 0x815B, 0x8175, 0x8176};
    static const TWidthTable Table(" !\"#$%&'()=`|-^\\~{@[+*};:]<>?_\xA4\xA1\xA5,./\xB0\xA2\xA3", Full);
    return Table;
}

// Half-width katakana 0xA6-0xDD: the cell of the full-width kana in row 5 (0 for none).
constexpr std::array<unsigned char, 0xDE - 0xA6> kKanaCells = {
    0x72,                                     // ｦ
    0x21, 0x23, 0x25, 0x27, 0x29,             // ｧｨｩｪｫ
    0x63, 0x65, 0x67,                         // ｬｭｮ
    0x43,                                     // ｯ
    0x00,                                     // ｰ (a symbol)
    0x22, 0x24, 0x26, 0x28, 0x2A,             // ｱｲｳｴｵ
    0x2B, 0x2D, 0x2F, 0x31, 0x33,             // ｶｷｸｹｺ
    0x35, 0x37, 0x39, 0x3B, 0x3D,             // ｻｼｽｾｿ
    0x3F, 0x41, 0x44, 0x46, 0x48,             // ﾀﾁﾂﾃﾄ
    0x4A, 0x4B, 0x4C, 0x4D, 0x4E,             // ﾅﾆﾇﾈﾉ
    0x4F, 0x52, 0x55, 0x58, 0x5B,             // ﾊﾋﾌﾍﾎ
    0x5E, 0x5F, 0x60, 0x61, 0x62,             // ﾏﾐﾑﾒﾓ
    0x64, 0x66, 0x68,                         // ﾔﾕﾖ
    0x69, 0x6A, 0x6B, 0x6C, 0x6D,             // ﾗﾘﾙﾚﾛ
    0x6F,                                     // ﾜ
    0x73,                                     // ﾝ
};

// The range test keeps the index inside the table. The long vowel mark 0xB0 also gives 0, which
// sends it on to the symbol table.
unsigned KanaCell(unsigned char C) { return C >= 0xA6 && C <= 0xDD ? kKanaCells[C - 0xA6] : 0; }
// ｶ to ﾄ and ﾊ to ﾎ take the voiced mark; only ﾊ to ﾎ take the semi-voiced one.
bool TakesVoicedMark(unsigned char C) { return (C >= 0xB6 && C <= 0xC4) || (C >= 0xCA && C <= 0xCE); }
// Only this group has three cells to a kana: ハ 0x4F, バ 0x50 and パ 0x51, so the semi-voiced form is
// the base cell plus 2.
bool TakesSemiVoicedMark(unsigned char C) { return C >= 0xCA && C <= 0xCE; }
// The row-5 cell of a half-width kana with the voiced mark: the cell after its own, and ヴ for ｳ; 0 when
// the kana takes no voiced mark.
constexpr unsigned kCellVu = 0x74;
// ｶ has cell 0x2B and gives 0x2C, ガ. For ｳ the next cell, 0x27, is the small ェ, so ヴ has to be
// named separately.
unsigned VoicedCell(unsigned char C, unsigned Cell) {
    if (C == 0xB3)
        return kCellVu;
    return TakesVoicedMark(C) ? Cell + 1 : 0;
}

// Cell 0x22, ア, gives JIS 0x2522 and so Shift-JIS 0x8341.
unsigned RowFive(unsigned Cell) { return JisToSjis(0x2500 + Cell); }

// Row-5 cells 0x21-0x76 to half width: the half-width kana and its sound mark (0 for none).
struct THalfKana {
    unsigned char Kana = 0, Mark = 0;
};

const std::array<THalfKana, 0x77>& HalfKanaTable() {
    static const auto Table = [] {
        std::array<THalfKana, 0x77> Cells{};
        // The reverse table is derived from kKanaCells, so a change there reaches both directions.
        // With the entries set by hand below, each cell from 0x21 to 0x76 has a kana.
        for (unsigned C = 0xA6; C <= 0xDD; ++C) {
            const unsigned Cell = KanaCell(static_cast<unsigned char>(C));
            if (!Cell)
                continue;
            const auto Kana = static_cast<unsigned char>(C);
            Cells[Cell] = {Kana, 0};
            if (TakesVoicedMark(Kana))
                Cells[Cell + 1] = {Kana, kVoicedMark};
            if (TakesSemiVoicedMark(Kana))
                Cells[Cell + 2] = {Kana, kSemiVoicedMark};
        }
        // Apart from ヴ, these kana have no half-width form of their own and take the nearest one,
        // so the way back differs: ヮ becomes ﾜ and returns as ワ.
        Cells[0x6E] = {0xDC, 0};           // ヮ: ﾜ
        Cells[0x70] = {0xB2, 0};           // ヰ: ｲ
        Cells[0x71] = {0xB4, 0};           // ヱ: ｴ
        Cells[kCellVu] = {0xB3, kVoicedMark}; // ヴ: ｳﾞ
        Cells[0x75] = {0xB6, 0};           // ヵ: ｶ
        Cells[0x76] = {0xB9, 0};           // ヶ: ｹ
        return Cells;
    }();
    return Table;
}

// Converts the character at I of half-width text to full width and answers how many bytes it took:
// a digit or letter, a half-width kana with the sound mark after it, a symbol; anything else is
// copied.
std::size_t HalfToFullAt(std::string_view Text, std::size_t I, std::string& Out) {
    const unsigned char C = Byte(Text, I);
    // Has to come before the other tests, which would take the two bytes of a pair for characters
    // of their own.
    if (IsPairAt(Text, I)) {
        Out.append(Text.substr(I, 2));
        return 2;
    }
    if ((C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z')) {
        // The cell of a digit or letter equals its ASCII code: '5' is 0x35, JIS 0x2335, Shift-JIS
        // 0x8254.
        PutCode(Out, JisToSjis(0x2300 + C));
        return 1;
    }
    if (const unsigned Cell = KanaCell(C)) {
        // 0 at the end of the text equals neither mark, so the last kana is written alone.
        const unsigned char Next = I + 1 < Text.size() ? Byte(Text, I + 1) : 0;
        // ｶﾞ, the bytes B6 DE, becomes the single ガ, 0x834B, and both bytes count as taken.
        if (const unsigned Voiced = Next == kVoicedMark ? VoicedCell(C, Cell) : 0) {
            PutCode(Out, RowFive(Voiced));
        } else if (Next == kSemiVoicedMark && TakesSemiVoicedMark(C)) {
            // ﾊﾟ, the bytes CA DF, leads to cell 0x51 and becomes パ, 0x8370.
            PutCode(Out, RowFive(Cell + 2));
        } else {
            // ｱﾞ ends as two full-width characters, 0x8341 and 0x814A; the mark is consumed here
            // too, so 2 is returned.
            PutCode(Out, RowFive(Cell));
            if (Next != kVoicedMark && Next != kSemiVoicedMark)
                return 1;
            // A mark the kana does not combine with stays beside it, in full width.
            PutCode(Out, Next == kVoicedMark ? kFullVoicedMark : kFullSemiVoicedMark);
        }
        return 2;
    }
    // A sound mark with no kana before it has neither a kana cell nor a symbol entry and is copied
    // as it is.
    if (const unsigned Full = SymbolTable().FullOf(C))
        PutCode(Out, Full);
    else
        Out += static_cast<char>(C);
    return 1;
}

std::string HalfToFull(std::string_view Text, const TWidthTable& Table) {
    std::string Out;
    // A byte grows to two at most, so the buffer does not have to grow.
    Out.reserve(Text.size() * 2);
    for (std::size_t I = 0; I < Text.size();) {
        // Full-width text is left alone, which makes a second run change nothing. A test of single
        // bytes would find the 'A' in ア, 0x83 0x41.
        if (IsPairAt(Text, I)) {
            Out.append(Text.substr(I, 2));
            I += 2;
            continue;
        }
        const unsigned char C = Byte(Text, I++);
        if (const unsigned Full = Table.FullOf(C))
            PutCode(Out, Full);
        else
            Out += static_cast<char>(C);
    }
    return Out;
}

// Copies the text; each double-byte character goes through Convert, which writes its replacement and
// answers true, or answers false to keep it.
template <class F> std::string ConvertPairs(std::string_view Text, F Convert) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        if (!IsPairAt(Text, I)) {
            Out += Text[I++];
            continue;
        }
        // Convert must write nothing when it answers false, or the character would appear twice.
        if (!Convert(PairAt(Text, I), Out))
            Out.append(Text.substr(I, 2));
        I += 2;
    }
    return Out;
}

std::string FullToHalf(std::string_view Text, const TWidthTable& Table) {
    return ConvertPairs(Text, [&Table](unsigned Code, std::string& Out) {
        // 0 means outside the class, and the answer false then keeps the pair.
        const unsigned char Half = Table.HalfOf(Code);
        if (Half)
            Out += static_cast<char>(Half);
        return Half != 0;
    });
}

// Maps every character through Unicode; a character whose image has no Shift-JIS code of its own
// keeps its bytes.
template <class F> std::string MapCharacters(std::string_view Text, F Map) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        const bool Pair = IsPairAt(Text, I);
        const std::size_t Length = Pair ? 2 : 1;
        const char16_t Ch = Pair ? cp932::DecodePair(Byte(Text, I), Byte(Text, I + 1)) : cp932::DecodeSingle(Byte(Text, I));
        const char16_t Mapped = Map(Ch);
        // An unchanged character is never encoded again, so one that has several Shift-JIS codes
        // keeps the code it came with. Bytes that could not be decoded are kept as well.
        const int Code = Mapped != Ch && Ch != cp932::kReplacementChar ? cp932::EncodeChar(Mapped) : -1;
        if (Code < 0)
            Out.append(Text.substr(I, Length));
        else if (Code > 0xFF)
            PutCode(Out, static_cast<unsigned>(Code));
        else
            Out += static_cast<char>(Code);
        I += Length;
    }
    return Out;
}

} // namespace

// Two JIS rows share one lead byte: the odd row has trail bytes from 0x40, the even one from 0x9F.
// The offset for the lead changes after row 0x5E to jump over 0xA0 to 0xDF, the half-width kana,
// and the one for the trail changes at 0x60 to leave out 0x7F. JIS 0x2421 gives 0x829F. There is
// no range check; both bytes are expected within 0x21 to 0x7E.
unsigned JisToSjis(unsigned Jis) {
    const unsigned J1 = Jis >> 8, J2 = Jis & 0xFF;
    const unsigned S1 = ((J1 + 1) >> 1) + (J1 <= 0x5E ? 0x70 : 0xB0);
    const unsigned S2 = J2 + ((J1 & 1) ? (J2 < 0x60 ? 0x1F : 0x20) : 0x7E);
    return (S1 << 8) | S2;
}

// The trail byte tells which row of the pair is meant: below 0x9F it is the odd one, hence the
// step back. 0x8341 gives lead 0x26, less one 0x25, and trail 0x22, so 0x2522. Input that is not a
// valid pair still gives some number, so callers have to test the row and cell they want.
unsigned SjisToJis(unsigned Sjis) {
    const unsigned S1 = Sjis >> 8, S2 = Sjis & 0xFF;
    unsigned J1 = (S1 - (S1 <= 0x9F ? 0x70 : 0xB0)) << 1;
    unsigned J2;
    if (S2 < 0x9F) {
        --J1;
        J2 = S2 - (S2 < 0x7F ? 0x1F : 0x20);
    } else {
        J2 = S2 - 0x7E;
    }
    return ((J1 & 0xFF) << 8) | (J2 & 0xFF);
}

std::string DigitsToFullWidth(std::string_view Text) { return HalfToFull(Text, DigitTable()); }
std::string LettersToFullWidth(std::string_view Text) { return HalfToFull(Text, LetterTable()); }
std::string SymbolsToFullWidth(std::string_view Text) { return HalfToFull(Text, SymbolTable()); }
std::string DigitsToHalfWidth(std::string_view Text) { return FullToHalf(Text, DigitTable()); }
std::string LettersToHalfWidth(std::string_view Text) { return FullToHalf(Text, LetterTable()); }
std::string SymbolsToHalfWidth(std::string_view Text) { return FullToHalf(Text, SymbolTable()); }

std::string KatakanaToFullWidth(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size() * 2);
    for (std::size_t I = 0; I < Text.size();) {
        const unsigned char C = Byte(Text, I);
        if (IsPairAt(Text, I)) {
            Out.append(Text.substr(I, 2));
            I += 2;
        } else if (C >= 0xA0 && C <= 0xDF) {
            I += HalfToFullAt(Text, I, Out);
        } else {
            Out += static_cast<char>(C);
            ++I;
        }
    }
    return Out;
}

std::string KatakanaToHalfWidth(std::string_view Text) {
    const auto& Table = HalfKanaTable();
    return ConvertPairs(Text, [&Table](unsigned Code, std::string& Out) {
        // Only row 5 holds katakana; hiragana and the unassigned codes of row 4 are kept.
        const unsigned Jis = SjisToJis(Code);
        // ガ, 0x834B, is JIS 0x252C; cell 0x2C holds ｶ and the voiced mark, so B6 DE is written.
        // Cells above 0x76 have no kana and would lie outside the table.
        const unsigned Cell = Jis & 0xFF;
        if ((Jis >> 8) != 0x25 || Cell < 0x21 || Cell > 0x76)
            return false;
        Out += static_cast<char>(Table[Cell].Kana);
        if (Table[Cell].Mark)
            Out += static_cast<char>(Table[Cell].Mark);
        return true;
    });
}

std::string ConvertClasses(std::string_view Text, const TCharClasses& Classes, bool ToFullWidth) {
    // Each step sees the output of the one before. Widened characters are pairs, which later steps
    // skip, and half-width kana bytes are not lead bytes, so they cannot be taken for the start of
    // a pair.
    std::string Out(Text);
    if (Classes.Digits)
        Out = ToFullWidth ? DigitsToFullWidth(Out) : DigitsToHalfWidth(Out);
    if (Classes.Letters)
        Out = ToFullWidth ? LettersToFullWidth(Out) : LettersToHalfWidth(Out);
    // The two directions are not mirror images: KatakanaToFullWidth also widens ｰ, ｡ and ｢, but
    // KatakanaToHalfWidth leaves their full-width forms, which narrow only with Symbols.
    if (Classes.Katakana)
        Out = ToFullWidth ? KatakanaToFullWidth(Out) : KatakanaToHalfWidth(Out);
    if (Classes.Symbols)
        Out = ToFullWidth ? SymbolsToFullWidth(Out) : SymbolsToHalfWidth(Out);
    return Out;
}

std::string ToFullWidth(std::string_view Text) { return ConvertClasses(Text, {true, true, true, true}, true); }
std::string ToHalfWidth(std::string_view Text) { return ConvertClasses(Text, {true, true, true, true}, false); }

std::string ToUpperCase(std::string_view Text) {
    // Works beyond ASCII: full-width ａ, 0x8281, becomes Ａ, 0x8260. The mapping is one character to
    // one, so no text expands into several letters.
    return MapCharacters(Text, [](char16_t Ch) { return char16_t(QChar::toUpper(Ch)); });
}

std::string ToLowerCase(std::string_view Text) {
    return MapCharacters(Text, [](char16_t Ch) { return char16_t(QChar::toLower(Ch)); });
}

std::string HiraganaToKatakana(std::string_view Text) {
    return MapCharacters(Text, [](char16_t Ch) {
        // In Unicode the two kana blocks lie 0x60 apart: あ U+3042 becomes ア U+30A2. The two codes
        // named singly are the iteration marks.
        return (Ch >= 0x3041 && Ch <= 0x3096) || Ch == 0x309D || Ch == 0x309E ? char16_t(Ch + 0x60) : Ch;
    });
}

std::string KatakanaToHiragana(std::string_view Text) {
    return MapCharacters(Text, [](char16_t Ch) {
        // ヴ maps to U+3094, which has no Shift-JIS code, so MapCharacters keeps it as katakana.
        // The long vowel mark U+30FC lies outside the range and stays.
        return (Ch >= 0x30A1 && Ch <= 0x30F6) || Ch == 0x30FD || Ch == 0x30FE ? char16_t(Ch - 0x60) : Ch;
    });
}

std::string JoinBlankRuns(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    // A plain byte scan is enough because 0x20 is never the second byte of a pair. The last byte
    // written is the only state: "a   b" becomes "a b", and a leading run also shrinks to one
    // blank. Tabs and ideographic blanks are not touched.
    for (const char C : Text)
        if (C != ' ' || Out.empty() || Out.back() != ' ')
            Out += C;
    return Out;
}

std::string IdeographicBlanksToHalfWidth(std::string_view Text) {
    return ConvertPairs(Text, [](unsigned Code, std::string& Out) {
        // Blanks are replaced one for one: two in a row become two half-width blanks, not one.
        if (Code != kIdeographicBlank)
            return false;
        Out += ' ';
        return true;
    });
}

std::string ConvertText(std::string_view Text, int Code) {
    switch (Code) {
    case ccUpper: return ToUpperCase(Text);
    case ccLower: return ToLowerCase(Text);
    case ccFullWidth: return ToFullWidth(Text);
    case ccHalfWidth: return ToHalfWidth(Text);
    case ccKatakana: return HiraganaToKatakana(Text);
    case ccHiragana: return KatakanaToHiragana(Text);
    case ccJoinBlanks: return JoinBlankRuns(Text);
    case ccIdeographicBlanks: return IdeographicBlanksToHalfWidth(Text);
    // Codes without a case, such as 7 to 14, return an unchanged copy, so a caller need not test
    // the code first.
    default: return std::string(Text);
    }
}
