/*
 * Checks that tags vanish, br becomes CR LF, an unclosed tag stays as text, and entities are
 * decoded only once, so &amp;lt; yields &lt; and goes no further.
 */
#include "base/sjistext/HtmlPlainText.h"
#include "tests/base/SjisText.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlPlainText, HtmlBecomesPlainText) {
    const std::pair<std::string, std::string> Cases[] = {
        {"ab<b>cd</b>ef", "abcdef"},
        {"a > b <i>c</i> tail", "a > b c tail"},
        {"keep <this and all", "keep <this and all"},
        {"A<BR>B<br>", "A\r\nB\r\n"},
        {"&QUOT;&lt;&gt;&amp;lt;&nbsp;x", "\"<>&lt; x"},
        {Sjis("日本<p>語"), Sjis("日本語")},
    };
    for (const auto& [Html, Plain] : Cases)
        EXPECT_EQ(HtmlToPlainText(Html), Plain) << Html;
}

} // namespace
