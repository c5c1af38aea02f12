// Quoting pasted text, wrapped at the width less the quote mark.
#include "mainwindow/QuotedPaste.h"

#include <gtest/gtest.h>

#include <string>

TEST(QuoteLines, EveryLineGetsTheMarkAndCrLfAfterWrappingAtTheWidthLessTheMark) {
    const struct {
        std::string Text, Quote;
        bool Wrap;
        int Width;
        std::string Quoted;
    } Cases[] = {
        {"abc\ndef", "> ", false, 80, "> abc\r\n> def\r\n"},
        {"abcdefgh", "> ", true, 5, "> abc\r\n> def\r\n> gh\r\n"},
        // A double-byte character is never split: it starts the next line.
        {"ab\x93\xfa\x96\x7b", ">", true, 4, ">ab\r\n>\x93\xfa\r\n>\x96\x7b\r\n"},
        // A mark as wide as the line leaves one character per line, not an endless wrap.
        {"abc", ">>>>", true, 3, ">>>>a\r\n>>>>b\r\n>>>>c\r\n"},
        {"x\r\n\r\ny", "|", false, 80, "|x\r\n|\r\n|y\r\n"},
        {"", "> ", true, 80, ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(QuoteLines(Case.Text, Case.Quote, Case.Wrap, Case.Width), Case.Quoted) << Case.Text;
}
