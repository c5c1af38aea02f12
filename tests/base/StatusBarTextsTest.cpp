/*
 * Checks status bar texts: the last item, the blank label, the input method's label and hint, and
 * numbers.
 */
#include "base/messages/StatusBarTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusBarTexts, TheItemsEndWithNumLockAndTheBlankLabelIsThreeFullWidthSpaces) {
    EXPECT_STREQ(kStatusBarItems.back().Control, "TBXLabelNum");
    EXPECT_EQ(BlankLabelText(), QString::fromUtf8("\u3000\u3000\u3000"));
}

TEST(StatusBarTexts, InputMethodLabels) {
    struct Case {
        bool Open;
        unsigned Mode;
        const char* Label;
        const char* Hint;
    };
    // 0x19 & 0xB is 9, full-width hiragana. The same mode with the input method closed gives a
    // plain A, and mode 1 gives ON without a hint.
    const Case Cases[] = {
        {false, 9, "A", ""},           {true, 0, "A", "半角英数の入力"},  {true, 3, "ｱ", "半角カタカナの入力"},
        {true, 8, "Ａ", "全角英数の入力"}, {true, 0x19, "あ", "全角ひらがなの入力"}, // bits outside 0xB do not count
        {true, 11, "ア", "全角カタカナの入力"}, {true, 1, "ON", ""},
    };
    for (const Case& C : Cases) {
        // Starts with old text to prove that a case without a hint empties it.
        QString Label, Hint = QStringLiteral("stale");
        GetImeModeText(C.Open, C.Mode, Label, Hint);
        EXPECT_EQ(Label, QString::fromUtf8(C.Label)) << C.Mode;
        EXPECT_EQ(Hint, QString::fromUtf8(C.Hint)) << C.Mode;
    }
}

TEST(StatusBarTexts, PositiveNumberText) {
    EXPECT_EQ(PositiveNumberText(0), QString());
    EXPECT_EQ(PositiveNumberText(12), QStringLiteral("12"));
}

} // namespace
