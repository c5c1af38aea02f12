// The width, case and kana conversions of Shift-JIS text, as tables of inputs and results.
#include "platform/Cp932.h"
#include "tools/KanaWidth.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Sjis(const char* Utf8) { return cp932::FromUnicode(QString::fromUtf8(Utf8)); }

struct TCase {
    const char* Name;
    std::function<std::string(std::string_view)> Convert;
    const char* In;
    const char* Out;
};

void RunCases(std::initializer_list<TCase> Cases) {
    for (const TCase& Case : Cases)
        EXPECT_EQ(cp932::ToUnicode(Case.Convert(Sjis(Case.In))),
                  QString::fromUtf8(Case.Out))
            << Case.Name << ": " << Case.In;
}

TEST(KanaWidth, ClassConversionsTouchOnlyTheirClass) {
    RunCases({
        {"digits", DigitsToFullWidth, "a1ｱ２", "a１ｱ２"},
        {"digits", DigitsToHalfWidth, "１Ａａ２ア", "1Ａａ2ア"},
        {"letters", LettersToFullWidth, "Az9-", "Ａｚ9-"},
        {"letters", LettersToHalfWidth, "Ａｚ９", "Az９"},
        {"symbols", SymbolsToFullWidth, "\\~ (a)", "￥￣　（a）"},
        {"symbols", SymbolsToHalfWidth, "￥￣　（ア）", "\\~ (ア)"},
        {"kana marks are symbols", SymbolsToFullWidth, "｡｢｣､･ｰ", "。「」、・ー"},
        {"kana to full", KatakanaToFullWidth, "ｶﾞｷﾞ", "ガギ"},
        {"kana to full", KatakanaToFullWidth, "ﾊﾟﾋﾟﾎﾞ", "パピボ"},
        {"kana to full", KatakanaToFullWidth, "ｱﾞ", "ア゛"},
        {"kana to full", KatakanaToFullWidth, "ｳﾞｳﾟｳ", "ヴウ゜ウ"},
        // The ka, sa and ta rows have no semi-voiced forms: the mark stays beside the kana.
        {"kana to full", KatakanaToFullWidth, "ｶﾟﾀﾟ", "カ゜タ゜"},
        {"kana to full", KatakanaToFullWidth, "ﾞa1ﾟ", "ﾞa1ﾟ"},
        {"kana to full", KatakanaToFullWidth, "ｦｧｯﾝ", "ヲァッン"},
        {"kana to full", KatakanaToFullWidth, "｡｢｣､･ｰ", "。「」、・ー"},
        {"kana to full", KatakanaToFullWidth, "ひらがなA1", "ひらがなA1"},
        {"kana to half", KatakanaToHalfWidth, "ヴガパ", "ｳﾞｶﾞﾊﾟ"},
        {"kana to half", KatakanaToHalfWidth, "ヲヶヵヮヰヱッ", "ｦｹｶﾜｲｴｯ"},
        {"kana to half", KatakanaToHalfWidth, "ひらがなー。「」", "ひらがなー。「」"},
    });
}

TEST(KanaWidth, WholeTextConversions) {
    RunCases({
        {"upper", ToUpperCase, "abcａｂｃαжⅰｱ", "ABCＡＢＣΑЖⅠｱ"},
        {"lower", ToLowerCase, "ABCＡＢＣΑЖⅠ", "abcａｂｃαжⅰ"},
        {"full", ToFullWidth, "Ab1 ｶﾞ\\!", "Ａｂ１　ガ￥！"},
        {"full", ToFullWidth, "ｳﾞｲ", "ヴイ"},
        {"half", ToHalfWidth, "Ａｂ１　ガ￥！ひら", "Ab1 ｶﾞ\\!ひら"},
        {"katakana", HiraganaToKatakana, "ひらがなゝゞabc", "ヒラガナヽヾabc"},
        // ゔ and the small ka and ke have no Shift-JIS code: those kana stay katakana.
        {"hiragana", KatakanaToHiragana, "カタカナヽヴヶｶ", "かたかなゝヴヶｶ"},
        {"blank runs", JoinBlankRuns, "a     b  c ", "a b c "},
        {"ideographic blanks", IdeographicBlanksToHalfWidth, "a　　b", "a  b"},
    });
}

TEST(KanaWidth, ConversionsNeverCutADoubleByteCharacter) {
    // ソ ends in 0x5C and ＝ ends in 0x81: neither trail byte may be read as a character of its own.
    const std::string So = Sjis("ソ"), Equal = Sjis("＝");
    ASSERT_EQ(So[1], '\\');
    EXPECT_EQ(SymbolsToFullWidth(So + "\\"), So + Sjis("￥"));
    EXPECT_EQ(IdeographicBlanksToHalfWidth(Equal + "@"), Equal + "@");
    // A lone lead byte at the end stays.
    for (int Code : {1, 2, 3, 4, 5, 6, 15, 16})
        EXPECT_EQ(ConvertText("1\x82", Code).back(), '\x82') << Code;
    EXPECT_EQ(DigitsToFullWidth("1\x82"), Sjis("１") + "\x82");
    EXPECT_EQ(KatakanaToHalfWidth("\x83"), "\x83");
}

TEST(KanaWidth, ConvertTextDispatchesByCode) {
    const std::string Text = Sjis("ab  ｶ　");
    EXPECT_EQ(ConvertText(Text, ccUpper), Sjis("AB  ｶ　"));
    EXPECT_EQ(ConvertText(Text, ccFullWidth), Sjis("ａｂ　　カ　"));
    EXPECT_EQ(ConvertText(Text, ccJoinBlanks), Sjis("ab ｶ　"));
    EXPECT_EQ(ConvertText(Text, ccIdeographicBlanks), Sjis("ab  ｶ "));
    EXPECT_EQ(ConvertText(Text, 7), Text);
}

TEST(KanaWidth, JisAndShiftJisTransformsAreInverse) {
    EXPECT_EQ(JisToSjis(0x2522), 0x8341u); // ア
    EXPECT_EQ(JisToSjis(0x2421), 0x829Fu); // ぁ
    EXPECT_EQ(JisToSjis(0x3021), 0x889Fu); // 亜
    EXPECT_EQ(JisToSjis(0x7426), 0xEAA4u); // the last level-2 kanji
    for (unsigned Row = 0x21; Row <= 0x7E; ++Row)
        for (unsigned Cell = 0x21; Cell <= 0x7E; ++Cell) {
            const unsigned Jis = (Row << 8) | Cell;
            ASSERT_EQ(SjisToJis(JisToSjis(Jis)), Jis) << std::hex << Jis;
        }
}

} // namespace
