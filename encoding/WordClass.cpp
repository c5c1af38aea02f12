/*
 * Sorts the characters of Shift-JIS text into classes and tells from them whether a match stands
 * as a whole word. GetWordCharClass finds the character that covers a byte, then tries the
 * delimiters before the code ranges. IsWholeWordMatch compares the classes on the two sides of
 * each edge. The full-width delimiters are encoded once, at first use, and kept sorted.
 */
#include "encoding/WordClass.h"
#include "encoding/ByteClasses.h"

#include "platform/Cp932.h"

#include <QStringView>
#include <algorithm>
#include <vector>

using namespace byte_classes;

namespace {

// Full-width punctuation and symbols that separate words.
const std::vector<unsigned>& DoubleByteDelimiters() {
    static const std::vector<unsigned> codes = [] {
        constexpr char16_t kDelimiters[] = u"　、。，．・：；？！゛゜´｀¨＾￣＿〇ー―‐／＼～∥｜…‥‘’“”（）〔〕"
                                           u"［］｛｝〈〉《》「」『』【】＋－±×÷＝≠＜＞≦≧∞∴"
                                           u"♂♀°′″℃￥＄￠￡％＃＆＊＠§☆★○●◎◇◆□■△▲▽";
        std::vector<unsigned> list;
        for (const char16_t ch : std::u16string_view(kDelimiters))
            if (const int code = cp932::EncodeChar(ch); code > 0xFF)
                list.push_back(unsigned(code));
        // The binary search in GetWordCharClass needs this order.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return codes;
}

bool IsSingleByteDelimiter(unsigned char c) {
    constexpr std::string_view kDelimiters = "\t\n\r \"!#$%&'()=~^\\|{}[]`@;+:*,<.>/?\xA4\xA1\xA5-";
    // Zero is tested apart, because a view made from a literal stops at the first zero byte.
    return c == 0 || kDelimiters.find(char(c)) != std::string_view::npos;
}

} // namespace

char GetWordCharClass(std::string_view text, int index) {
    if (index <= 0 || std::size_t(index) > text.size())
        return '0';
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size(), at = std::size_t(index) - 1;
    // Walk from the start to the character that covers `at`.
    std::size_t start = 0;
    bool pair = false;
    // The walk has to begin at the start: many byte values can be a lead or a trail, so looking
    // back from `at` would not settle which. A lead byte with nothing after it counts as a single
    // byte.
    for (std::size_t i = 0; i <= at;) {
        start = i;
        pair = cp932::IsLeadByte(b[i]) && i + 1 < n;
        i += pair ? 2 : 1;
    }
    if (!pair) {
        const unsigned char c = b[start];
        if (IsSingleByteDelimiter(c))
            return '0';
        return c < 0x80 ? '1' : In(c, 0xA1, 0xDF) ? '2' : '0';
    }
    const unsigned code = unsigned(b[start]) << 8 | b[start + 1];
    const auto& delimiters = DoubleByteDelimiters();
    if (std::binary_search(delimiters.begin(), delimiters.end(), code))
        return '0';
    if (In(code, 0x824F, 0x829A))
        return '3';
    if (In(code, 0x8340, 0x8396))
        return '4';
    if (In(code, 0x829F, 0x82F1))
        return '5';
    // Codes below 889F that no range took, such as Greek letters, count as delimiters.
    return code >= 0x889F ? '6' : '0';
}

bool IsWholeWordMatch(std::string_view text, int position, int length) {
    if (position < 1 || std::size_t(position) > text.size())
        return false;
    const char before = GetWordCharClass(text, position - 1);
    const char first = GetWordCharClass(text, position);
    const char last = GetWordCharClass(text, position + length - 1);
    const char after = GetWordCharClass(text, position + length);
    // The second test accepts a match that itself begins or ends with a delimiter, such as "(a)"
    // between spaces, where the class does not change at the edge. The ends of the text count as
    // delimiters too.
    return (before != first && after != last) || (before == '0' && after == '0');
}
