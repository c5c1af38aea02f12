/*
 * Checks the class digit that GetWordCharClass gives a character of Shift-JIS text, and the
 * whole-word test IsWholeWordMatch. Positions are bytes counted from 1, so a double-byte character
 * takes two of them, and positions outside the text give '0' or false. In the cases here a match
 * is whole when the class changes, or the text begins or ends, on both sides of it.
 */
#include "encoding/WordClass.h"
#include "encoding/EncodingCodes.h"

#include <gtest/gtest.h>

namespace {

std::string WordSjis(const char16_t* text) {
    return WideToSJIS(QStringView(text));
}

TEST(WordClass, ClassOfEachKindOfCharacter) {
    const std::pair<const char16_t*, char> rows[] = {
        {u"a", '1'},  {u"_", '1'},  {u"7", '1'},  {u" ", '0'},  {u"-", '0'},  {u"\\", '0'}, {u"~", '0'},
        {u"ｱ", '2'},  {u"､", '0'},  {u"｡", '0'},  {u"･", '0'},  {u"Ａ", '3'}, {u"９", '3'}, {u"ア", '4'},
        {u"ヶ", '4'}, {u"あ", '5'}, {u"ん", '5'}, {u"漢", '6'}, {u"亜", '6'}, {u"、", '0'}, {u"ー", '0'},
        {u"～", '0'}, {u"▽", '0'},  {u"α", '0'},  {u"々", '0'},
    };
    for (const auto& [text, cls] : rows) {
        const std::string sjis = WordSjis(text);
        EXPECT_EQ(GetWordCharClass(sjis, 1), cls) << QString::fromUtf16(text).toStdString();
        // A trail-byte index means its character.
        if (sjis.size() == 2) {
            EXPECT_EQ(GetWordCharClass(sjis, 2), cls) << QString::fromUtf16(text).toStdString();
        }
    }
    EXPECT_EQ(GetWordCharClass("ab", 0), '0');
    EXPECT_EQ(GetWordCharClass("ab", 3), '0');
    // The explicit length keeps the NUL inside the text; a plain literal would stop before it, and
    // position 2 would merely be out of range.
    EXPECT_EQ(GetWordCharClass(std::string("a\0b", 3), 2), '0');
    EXPECT_EQ(GetWordCharClass("a\x88", 2), '0') << "a lead byte cut off by the end stands alone";
}

TEST(WordClass, WholeWordMatches) {
    const std::string text = WordSjis(u"say word. xword 漢字かな");
    EXPECT_TRUE(IsWholeWordMatch(text, 5, 4));   // "word": space before, full stop after
    EXPECT_FALSE(IsWholeWordMatch(text, 12, 4)); // "word" inside "xword"
    EXPECT_TRUE(IsWholeWordMatch(text, 1, 3));   // at the start of the text
    const int kana = int(text.find(WordSjis(u"かな"))) + 1;
    EXPECT_TRUE(IsWholeWordMatch(text, kana, 4)) << "hiragana directly after kanji changes class";
    // Length 2 covers only か, and the な after it is hiragana too, so the match ends inside a word.
    EXPECT_FALSE(IsWholeWordMatch(text, kana, 2));
    EXPECT_FALSE(IsWholeWordMatch(text, 0, 1));
    EXPECT_FALSE(IsWholeWordMatch(text, int(text.size()) + 1, 1));
}

} // namespace
