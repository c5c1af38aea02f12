/*
 * Walks a Shift-JIS row from its first byte with a running column and reports at most one mark per
 * character. ForEachByteMark and ColumnOfByte add up widths through the same ByteWidth, so the
 * columns they give agree on well-formed text. Nothing is kept between calls, and the line number
 * helpers at the end work on their arguments alone.
 */
#include "editor/RowMarkRules.h"

#include "platform/Cp932.h"
#include "base/system/StringHelpers.h"
#include "engine/TextPositions.h"

#include <algorithm>

namespace {
// Columns the byte at the 0-based Index takes after Col columns.
int ByteWidth(std::string_view Text, std::size_t Index, int Col, const TColumnRule& Rule) {
    return Text[Index] == '\t' ? TabAdvance(Col, Rule) : 1;
}

// The mark of the character at the 0-based Index, or false when none applies.
bool MarkOf(std::string_view Text, std::size_t Index, const TMarkSwitches& On, bool Bracket, TByteMark& Mark) {
    const auto byte = static_cast<unsigned char>(Text[Index]);
    const auto pick = [&Mark](TByteMark Value) {
        Mark = Value;
        return true;
    };
    if (byte >= 1 && byte <= 26 && byte != '\t' && On.Control)
        return pick(TByteMark::Control);
    // A double-byte character that none of these switches claims falls through to the bracket test
    // at the end.
    if (cp932::IsLeadByte(byte)) {
        const bool space = Index + 1 < Text.size() && byte == 0x81 && Text[Index + 1] == 0x40;
        if (space && On.DBSpace)
            return pick(TByteMark::DBSpace);
        if (On.PlatformDependent && IsMachineDependentChar(Text, static_cast<int>(Index) + 1))
            return pick(TByteMark::PlatformDependent);
        if (On.DoubleByte)
            return pick(TByteMark::DoubleByte);
    } else if (byte >= 0xA1 && byte <= 0xDF && On.HalfKana) {
        return pick(TByteMark::HalfKana);
    } else if (((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) && On.HalfAlpha) {
        return pick(TByteMark::HalfAlpha);
    }
    // Digits return here whatever the switches, so a digit never takes the bracket mark; the zero
    // bar applies only while HalfDigit is off.
    if (byte >= '0' && byte <= '9') {
        if (On.HalfDigit)
            return pick(TByteMark::HalfDigit);
        return byte == '0' && On.ZeroBar && pick(TByteMark::ZeroBar);
    }
    if (byte == ' ' && On.Space)
        return pick(TByteMark::Space);
    if (byte == '\t' && On.Tab)
        return pick(TByteMark::Tab);
    return On.Bracket && Bracket && pick(TByteMark::Bracket);
}
} // namespace

void ForEachByteMark(std::string_view Text, const TColumnRule& Rule, const TMarkSwitches& On,
                     const std::function<bool(int Index)>& IsBracket,
                     const std::function<void(int Index, int Col, TByteMark Mark)>& Visit) {
    int col = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        TByteMark mark{};
        // IsBracket is called only with the bracket switch on, so it may be empty otherwise.
        if (MarkOf(Text, i, On, On.Bracket && IsBracket(index), mark))
            Visit(index, col, mark);
        col += ByteWidth(Text, i, col, Rule);
        if (cp932::IsLeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size()) {
            ++i; // the trail byte: its column, no mark
            ++col;
        }
    }
}

int ColumnOfByte(std::string_view Text, int Index, const TColumnRule& Rule) {
    // Raised to 0 before the cast: an Index of 0 or less would otherwise become a huge unsigned
    // value and give the whole width.
    const std::size_t end = std::min(Text.size(), static_cast<std::size_t>(std::max(Index - 1, 0)));
    int col = 0;
    for (std::size_t i = 0; i < end; ++i)
        col += ByteWidth(Text, i, col, Rule);
    return col;
}

std::string LineNumberText(int Number, int Columns) {
    std::string text = std::to_string(Number);
    const auto width = static_cast<std::size_t>(std::max(Columns, 0));
    // 12345 in 3 columns gives 345, while 7 gives two blanks and 7.
    if (text.size() > width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

int OwnNumberDigits(int Largest, int Column) {
    const int digits = static_cast<int>(std::to_string(std::max(Largest, 0)).size());
    // Largest 1234 with Column 3 gives 4; a Column of 10 is still cut to 8.
    return std::min(8, std::max(Column, digits));
}
