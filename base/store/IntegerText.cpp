/*
 * Parses integers and Booleans of settings from text. TextToInteger does the strict parsing,
 * StoredInteger relaxes it for blanks and bad text, and StoredBool builds on that.
 */
#include "base/store/IntegerText.h"

#include <charconv>
#include <cstdint>

std::optional<int> TextToInteger(std::string_view Text) {
    bool negative = false;
    // The sign stands before the hexadecimal mark: "-$10" is -16, while "$-10" is refused.
    if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) {
        negative = Text.front() == '-';
        Text.remove_prefix(1);
    }
    int base = 10;
    if (!Text.empty() && Text.front() == '$') {
        base = 16;
        Text.remove_prefix(1);
    } else if (Text.size() > 1 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
        base = 16;
        Text.remove_prefix(2);
    }
    // from_chars takes no sign of its own here: a second one is no number.
    if (Text.empty() || Text.front() == '-' || Text.front() == '+')
        return std::nullopt;
    // Read into 64 bits so that a number just too large for 32 bits is still parsed and then
    // refused by the limit.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), magnitude, base);
    if (error != std::errc() || end != Text.data() + Text.size())
        return std::nullopt;
    // Decimal texts reach from -2147483648 to 2147483647; hexadecimal ones may fill all 32 bits,
    // so "$FFFFFFFF" is -1.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (magnitude > limit)
        return std::nullopt;
    // Negated as unsigned, since the magnitude 0x80000000 has no positive int.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                                          : static_cast<std::uint32_t>(magnitude));
    return static_cast<int>(bits);
}

namespace {

bool SameLetters(std::string_view Text, std::string_view Upper) {
    if (Text.size() != Upper.size())
        return false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // Only ASCII letters are raised, so Upper must be given in upper case.
        const char c = Text[i] >= 'a' && Text[i] <= 'z' ? static_cast<char>(Text[i] - 'a' + 'A') : Text[i];
        if (c != Upper[i])
            return false;
    }
    return true;
}

} // namespace

int StoredInteger(std::string_view Text) {
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    return TextToInteger(Text).value_or(0);
}

bool StoredBool(std::string_view Text) { return (StoredInteger(Text) & 0xFF) != 0; }

bool DefaultTextToBool(std::string_view Text) {
    return Text == "1" || SameLetters(Text, "TRUE") || SameLetters(Text, "YES");
}
