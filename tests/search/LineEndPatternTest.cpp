// The line-end rewrite read as the library reads a pattern: each case is searched through the
// matcher in a text with CR LF breaks and compared with where the library's own reading puts it.
#include "editor/search/TextMatcher.h"

#include <gtest/gtest.h>

namespace {

struct RewriteCase {
    const char* Find;
    std::string Text;
    int Start, End; // the first match; -1 for none
};

const RewriteCase kCases[] = {
    // "$" and "." at a CR LF as at a line's end
    {"a$", "a\r\nb", 0, 1},
    {"a.", "a\r\nb", -1, -1},
    {"\\Z", "ab\r\n", -1, -1}, // empty matches are never reported
    {"b\\Z", "b\r\nc", 0, 1},
    // a look-behind takes no look-ahead: "$" stays the library's own there
    {"(?<!a$)b", "ab", 1, 2},
    {"(?<=a$)\\r", "a\r\n", -1, -1},
    {"(?<=a.)b", "axb", 2, 3},
    {"(?<=a.)b", "a\rb", -1, -1},
    // "m" lets "." take breaks only in its own group, never from a class or a comment
    {"a.|(?m:q)", "a\r\n", -1, -1},
    {"a.|[(?m)]", "a\r\n", -1, -1},
    {"a.(?#(?m)", "a\r\n", -1, -1},
    {"(?#\\)(?m)a.", "a\r\n", -1, -1}, // an escaped ")" does not end a comment
    {"(?m:x)|a.", "a\r\n", -1, -1},
    {"(?m:a.)", "a\r\n", 0, 2},
    {"(?m)a.", "a\r\n", 0, 2},
    {"(?m)(a.)", "a\r\n", 0, 2},
    {"(?m)a(?-m).", "a\r\n", -1, -1},
    {"(?m-i)a.", "a\r\n", 0, 2},
    // "x": a "#" comment runs to the line's end, even over a "["
    {"(?x)a # [\n.", "a\r\n", -1, -1},
    {"(?x)a # [\n.", "ab", 0, 2},
    // classes, nested and with escapes, keep their "$" and "."
    {"[$.]", "a.", 1, 2},
    {"[\\].]+", "a].", 1, 3},
    {"[^]a.]b", "]b.bxb", 4, 6},
    {"[a-z&&[^.]].", "a\r\nxy", 3, 5},
    // "." is the library's own: it takes no lead byte cut short by the text's end
    {"&.", "&\x82", -1, -1},
    {"&.", "&\x82\xA0", 0, 3},
    // a control or meta escape takes the character after it, whatever it is
    {"\\c.", "\x0e", 0, 1},
    {"\\c.a", "x\x0e" "a", 1, 3},
    {"\\C-.", "\x0e", 0, 1},
    {"\\M-.$", "\xAE\r\n", 0, 1},
    {"\\c[a$", "\x1b" "a\r\n", 0, 2},
    {"(?m:\\c)a.)", "\ta\r\n", 0, 3},
};

TEST(LineEndPatternTest, RewriteReadsThePatternAsTheLibraryDoes) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    for (const RewriteCase& c : kCases) {
        try {
            TOnigMatcher m(*lib, c.Find, moRegexp | moMatchCase);
            m.SetSubject(c.Text);
            TTextMatch match;
            const bool found = m.FindFrom(0, match);
            EXPECT_EQ(found ? std::make_pair(int(match.Start), int(match.End)) : std::make_pair(-1, -1),
                      std::make_pair(c.Start, c.End))
                << c.Find;
        } catch (const EOnigError& e) {
            ADD_FAILURE() << c.Find << ": " << e.what();
        }
    }
}

// A line of ordinary markup and prose, `size` bytes long; `z` appears only where the caller puts it.
std::string OrdinaryLine(std::size_t size) {
    const std::string_view piece = "<td class=\"cell\">the quick brown fox jumped over a dog, and the cat "
                                   "watched; data: 12.5 </td> ";
    std::string line;
    while (line.size() < size)
        line += piece;
    line.resize(size);
    return line;
}

TEST(LineEndPatternTest, DotTakesWhatTheLibrarysDotTakesButACr) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    for (const bool matchCase : {true, false}) {
        const TOnigRegex asWritten(*lib, "&.", true, matchCase);
        TOnigMatcher rewritten(*lib, "&.", moRegexp | (matchCase ? moMatchCase : TMorvaExSearchOptions()));
        // every single byte, alone, cut short by the end or followed by every second byte but a LF,
        // which always ends the line searched
        for (int first = 0; first < 256; ++first) {
            for (int second = -1; second < 256; ++second) {
                if (second == '\n')
                    continue;
                std::string text = "&";
                text += char(first);
                if (second >= 0)
                    text += char(second);
                TOnigMatch written;
                const bool found = asWritten.Search(text, 0, text.size(), written) && first != '\r';
                rewritten.SetSubject(text);
                TTextMatch match;
                const bool rewrittenFound = rewritten.FindFrom(0, match);
                ASSERT_EQ(rewrittenFound, found) << first << " " << second;
                if (found) {
                    ASSERT_EQ(int(match.End), written.End()) << first << " " << second;
                }
            }
        }
    }
}

// The library's own "." on lines that end at CR too takes exactly what the class written for it
// took on lines that end at LF alone: every single byte and pair of bytes (lead bytes with every
// trail, CR, LF, bytes no character uses), cut short by the end or not, at the start, after a
// character and in a look-behind, matching case and blind to it, with "." repeated or under "m".
TEST(LineEndPatternTest, OwnDotTakesWhatItsClassTook) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    for (const char* find : {".", "&.", ".+", "&.*", "..&", "(?<=&.).", "(?m:.)(.)", "&.{2}"}) {
        ASSERT_TRUE(CrLfLinePattern(find).CrEndsLines) << find;
        for (const bool matchCase : {true, false}) {
            const TLinePattern classDot = CrLfLinePattern(find, false);
            ASSERT_FALSE(classDot.CrEndsLines);
            const TOnigRegex before(*lib, classDot.Text, true, matchCase, false);
            const TOnigRegex after(*lib, CrLfLinePattern(find).Text, true, matchCase, true);
            for (int first = 0; first < 256; ++first) {
                for (int second = -1; second < 256; ++second) {
                    std::string text = "&";
                    text += char(first);
                    if (second >= 0)
                        text += char(second);
                    for (const std::string& subject : {text, text + "\r\n&\x82\xa0"}) {
                        TOnigMatch b, a;
                        const bool found = before.Search(subject, 0, subject.size(), b);
                        ASSERT_EQ(after.Search(subject, 0, subject.size(), a), found) << find << " " << first << " " << second;
                        if (found) {
                            ASSERT_EQ(a.Groups, b.Groups) << find << " " << first << " " << second;
                        }
                    }
                }
            }
        }
    }
    // A "^" or "$" left as written in a look-behind would meet a CR too: such a pattern keeps the class.
    for (const char* find : {"(?<=^.)b", "(?<!a$)."}) {
        const TLinePattern kept = CrLfLinePattern(find);
        EXPECT_FALSE(kept.CrEndsLines) << find;
        EXPECT_NE(kept.Text.find("\\x0e-"), std::string::npos) << find;
    }
}

// The letters a to j over and over, `size` bytes long.
std::string AlphabetLine(std::size_t size) {
    std::string line(size, 'a');
    for (std::size_t n = 0; n < size; ++n)
        line[n] = char('a' + n % 10);
    return line;
}

// Ordinary patterns over long lines end with the library's own answer, with or without case: the
// search budget leaves room for the many more steps that folding case takes.
TEST(LineEndPatternTest, DotCostsNoMoreThanTheLibrarysDotOnLongLines) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    const struct {
        const char* Find;
        std::string Line;
    } cases[] = {
        {"c.*d.*z", OrdinaryLine(1000)},
        {"c.*d.*z", AlphabetLine(1000)},
        {"a.*z", OrdinaryLine(10000)},
        {"a.*z", AlphabetLine(10000)},
        {"a.+z", OrdinaryLine(10000)},
        {"a.+z", "z" + OrdinaryLine(10000)},
        {"(.)*z", OrdinaryLine(10000) + "z"},
        {"a.{0,100}z", OrdinaryLine(100000)},
        {"t.*e.*s.*t.*z", OrdinaryLine(442)},
        {".*(q9|x9)", OrdinaryLine(20000)}, // tried at every place of the line unless "." is the library's
    };
    for (const bool matchCase : {true, false}) {
        for (const auto& c : cases) {
            const std::string name = c.Find + std::string(matchCase ? " matching case" : " blind to case");
            const TOnigRegex asWritten(*lib, c.Find, true, matchCase);
            TOnigMatch written;
            bool found = false;
            try {
                found = asWritten.Search(c.Line, 0, c.Line.size(), written);
            } catch (const EOnigRetryLimit&) {
                ADD_FAILURE() << name << " gave up as written over " << c.Line.size() << " bytes";
                continue;
            }
            TOnigMatcher rewritten(*lib, c.Find, moRegexp | (matchCase ? moMatchCase : TMorvaExSearchOptions()));
            for (const std::string& text : {c.Line, c.Line + "\r\n" + c.Line}) {
                rewritten.SetSubject(text);
                TTextMatch match;
                try {
                    EXPECT_EQ(rewritten.FindFrom(0, match), found) << name;
                    if (found) {
                        EXPECT_EQ(std::make_pair(int(match.Start), int(match.End)),
                                  std::make_pair(written.Begin(), written.End()))
                            << name;
                    }
                } catch (const EOnigRetryLimit&) {
                    ADD_FAILURE() << name << " gave up over " << text.size() << " bytes";
                }
            }
        }
    }
}

// Dots in a capture group over many lines of markup that never hold the group's last letter: the
// search skips to the lines holding it instead of trying every line whole, so it ends within the
// library's step budget blind to case too, and still finds the one line that matches.
TEST(LineEndPatternTest, GroupedDotsSkipLinesWithoutTheGroupsLiteral) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    std::string text;
    for (std::size_t n = 0; n < 8000; ++n)
        text += OrdinaryLine(20 + n * 37 % 420) + "\r\n";
    const std::size_t start = text.size();
    for (const bool matchCase : {true, false}) {
        TOnigMatcher matcher(*lib, "(t.*e.*s.*t.*z)", moRegexp | (matchCase ? moMatchCase : TMorvaExSearchOptions()));
        for (const bool withHit : {false, true}) {
            const std::string subject = withHit ? text + "a Test: Z" : text;
            matcher.SetSubject(subject);
            TTextMatch match;
            try {
                const bool found = matcher.FindFrom(0, match);
                EXPECT_EQ(found, withHit && !matchCase) << matchCase;
                if (found) {
                    EXPECT_EQ(std::make_pair(match.Start, match.End), std::make_pair(start + 2, start + 9));
                    EXPECT_EQ(match.Groups.at(1), "Test: Z");
                }
            } catch (const EOnigRetryLimit&) {
                ADD_FAILURE() << "gave up " << (matchCase ? "matching case" : "blind to case");
            }
        }
    }
}

TEST(LineEndPatternTest, RefusedPatternGivesTheLibrarysError) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    for (const char* find : {"(?<=a\\Z)b", "(?<=a(?=b))c", "[a", "(?#a"}) {
        std::string written;
        try {
            TOnigRegex asWritten(*lib, find, true, true);
        } catch (const EOnigError& e) {
            written = e.what();
        }
        ASSERT_FALSE(written.empty()) << find;
        try {
            TOnigMatcher m(*lib, find, moRegexp | moMatchCase);
            ADD_FAILURE() << find << " compiled";
        } catch (const EOnigError& e) {
            EXPECT_EQ(e.what(), written) << find;
        }
    }
}

} // namespace
