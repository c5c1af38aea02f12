// Loading a file for a run without the editor, and the line breaks of its text.
#include "tests/grep/GrepFixture.h"
#include "grep/GrepFileText.h"
#include "grep/GrepTextBytes.h"
#include "grep/GrepTextSearch.h"
#include "grep/MorvaEditorSpGrep.h"
#include "editor/search/TextMatcher.h"

#include <memory>
#include <tuple>

namespace {

TEST(GrepFileText, EveryLineBreakBecomesCRLF) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {{"", ""},
                 {"a\r\nb", "a\r\nb"},
                 {"a\nb\n", "a\r\nb\r\n"},
                 {"a\rb\r", "a\r\nb\r\n"},
                 {"a\r\r\nb\n\r", "a\r\n\r\nb\r\n\r\n"},
                 {"\n", "\r\n"},
                 {"\r", "\r\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(WithCRLFBreaks(c.In), c.Out) << c.In;
}

TEST_F(GrepTree, FileTextIsWhatTheWorkEditorLoads) {
    // Mixed line ends, UTF-8 without a byte-order mark, a final line without a break.
    Write("u.txt", "x\nあ\r\ny\rz");
    Write("empty.txt", "");
    Write("long.txt", QByteArray(0x8000, 'a') + "\r\n");
    TGrepFileText file;
    ASSERT_TRUE(LoadGrepFileText(Path("u.txt"), EditorEncoding::Auto, false, file));
    EXPECT_EQ(file.Text, "x\n\x82\xa0\r\ny\rz");
    EXPECT_EQ(file.Format.Encoding, EditorEncoding::UTF8N);
    EXPECT_EQ(file.Format.LineEnd, 3);
    EXPECT_FALSE(file.EndsWithLineBreak());
    EXPECT_EQ(file.RoundTrip(), TRoundTrip::Safe);
    TMorvaEditorSpGrep editor;
    editor.TakeFile(Path("u.txt"), TGrepFileText(file), TRoundTrip::Safe);
    EXPECT_EQ(editor.GetDocumentText(false), "x\r\n\x82\xa0\r\ny\r\nz");
    EXPECT_EQ(editor.SaveFormat().LineEnd, 3);
    EXPECT_EQ(editor.SaveFormat().Breaks, TGrepLineBreaks({3, 1, 2}));

    ASSERT_TRUE(LoadGrepFileText(Path("empty.txt"), EditorEncoding::EUC, false, file));
    EXPECT_EQ(file.Text, "");
    EXPECT_EQ(file.Format.Encoding, EditorEncoding::EUC);

    // A line longer than a row takes loads for a search, not for the work editor; a file that is not
    // there does not load.
    ASSERT_TRUE(LoadGrepFileText(Path("long.txt"), EditorEncoding::Auto, false, file));
    EXPECT_EQ(file.Text.size(), 0x8002u);
    TGrepFileBytes bytes;
    ASSERT_TRUE(ReadGrepFile(Path("long.txt"), EditorEncoding::Auto, false, bytes));
    EXPECT_FALSE(DecodeGrepFile(std::move(bytes), file, true, true));
    EXPECT_TRUE(file.LineTooLong);
    EXPECT_FALSE(LoadGrepFileText(Path("missing.txt"), EditorEncoding::Auto, false, file));
}

// A file that is not written back says why: bytes that are no characters of the encoding tried are
// not told apart as characters Shift-JIS cannot hold.
TEST_F(GrepTree, FilesNotGivenBackAreToldWhy) {
    Write("bad.txt", "ab \xE3\x81 \xFF cd\r\n");
    Write("korean.txt", QString::fromUtf8("텍스트 line\r\n").toUtf8());
    const struct {
        const char* Name;
        TRoundTrip Expected;
    } cases[] = {{"bad.txt", TRoundTrip::InvalidBytes}, {"korean.txt", TRoundTrip::Unmappable}};
    for (const auto& c : cases) {
        TGrepFileBytes bytes;
        ASSERT_TRUE(ReadGrepFile(Path(c.Name), EditorEncoding::UTF8N, false, bytes));
        TGrepFileText file;
        ASSERT_TRUE(DecodeGrepFile(std::move(bytes), file, true));
        EXPECT_EQ(CheckGivesBack(file), c.Expected) << c.Name;
    }
}

// A thread reads its files into one room it keeps: bytes still held when the next file is read, and
// a text decoded from them, stay as they were read.
TEST_F(GrepTree, BytesKeptFromOneFileSurviveTheReadingOfTheNext) {
    const QByteArray first = "first\r\n" + QByteArray(5000, 'a');
    const QByteArray second = "second\n";
    Write("1.txt", first);
    Write("2.txt", second);
    TGrepFileBytes one, two;
    ASSERT_TRUE(ReadGrepFile(Path("1.txt"), EditorEncoding::ShiftJIS, false, one));
    ASSERT_TRUE(ReadGrepFile(Path("2.txt"), EditorEncoding::ShiftJIS, false, two));
    EXPECT_EQ(one.Bytes, first);
    EXPECT_EQ(two.Bytes, second);

    TGrepFileText text;
    ASSERT_TRUE(DecodeGrepFile(std::move(two), text));
    ASSERT_TRUE(ReadGrepFile(Path("1.txt"), EditorEncoding::ShiftJIS, false, one));
    EXPECT_EQ(text.Text, "second\n");
    EXPECT_EQ(one.Bytes, first);
    // The same room serves again once nothing holds it, a shorter file included.
    one = TGrepFileBytes();
    ASSERT_TRUE(ReadGrepFile(Path("2.txt"), EditorEncoding::ShiftJIS, false, two));
    EXPECT_EQ(two.Bytes, second);
}

TEST(GrepReplace, EachBreakKeepsItsBytesAndAReplacementsBreaksAreTheFilesOwn) {
    // A text with the file's own breaks: LF, CR LF, CR.
    const std::string text = "xa\nb\r\nxc\rd";
    const struct {
        const char* Find;
        const char* Replacement;
        bool ByRow;
        const char* Result;
    } cases[] = {
        {"x", "y", true, "ya\nb\r\nyc\rd"},
        // A hit over a break takes it along; a break the replacement brings is written as the first one.
        {"a\nb", "y", false, "xy\r\nxc\rd"},
        {"b\r\nx", "y\r\n", false, "xa\ny\nc\rd"},
        {"c\r", "1\r2\n3", false, "xa\nb\r\nx1\n2\n3d"},
        // A hit on the LF of a CR LF leaves its CR.
        {"\n", "y", false, "xayb\ryxc\rd"},
    };
    for (const auto& c : cases) {
        const auto matcher = MakeTextMatcher(c.Find, c.ByRow ? TMorvaExSearchOptions() : TMorvaExSearchOptions(moRegexp), nullptr);
        std::string result;
        EXPECT_GT(ReplaceAllHitsIn(*matcher, text, c.Replacement, c.ByRow, 3, result), 0) << c.Find;
        EXPECT_EQ(result, c.Result) << c.Find;
    }
}

// Finds "ab" and gives up, as a pattern that runs out of retries does, on reaching a "!" before it.
class TGivingUpMatcher : public TTextMatcher {
public:
    TGivingUpMatcher() : TTextMatcher(false) {}

protected:
    bool FindRaw(std::size_t From, TTextMatch& Match, bool) override {
        const std::size_t hit = FText.find("ab", From);
        if (FText.substr(From, hit == std::string_view::npos ? std::string_view::npos : hit - From).find('!') !=
            std::string_view::npos)
            throw EOnigRetryLimit("gave up");
        if (hit == std::string_view::npos)
            return false;
        Match.Start = hit;
        Match.End = hit + 2;
        return true;
    }
};

// A search that gives up on one line loses that line's hits only, when the caller counts such lines
// and the pattern finds the same hits line by line; otherwise the give-up is the caller's.
TEST(GrepSearch, AGiveUpCostsOnlyItsLineWhenTheLinesAllowIt) {
    const std::string text = "ab x\r\n!! ab\r\nxab ab\n";
    const auto places = [](const std::vector<TGrepHit>& Hits) {
        std::vector<std::pair<int, int>> made;
        for (const TGrepHit& hit : Hits)
            made.emplace_back(hit.Row, hit.Col);
        return made;
    };
    const std::vector<std::pair<int, int>> kept = {{0, 0}, {2, 1}, {2, 4}};
    for (const TGrepLines lines : {TGrepLines::ByRow, TGrepLines::Either}) {
        TGivingUpMatcher matcher;
        TGrepHitSearch how;
        how.Lines = lines;
        int gaveUp = 0;
        how.GaveUpLines = &gaveUp;
        EXPECT_EQ(places(FindAllHitsIn(matcher, text, how)), kept) << int(lines);
        EXPECT_EQ(gaveUp, 1) << int(lines);
        how.GaveUpLines = nullptr;
        EXPECT_THROW(FindAllHitsIn(matcher, text, how), EOnigRetryLimit) << int(lines);
    }
    TGivingUpMatcher matcher;
    TGrepHitSearch how;
    int gaveUp = 0;
    how.GaveUpLines = &gaveUp;
    EXPECT_THROW(FindAllHitsIn(matcher, text, how), EOnigRetryLimit) << "a pattern that spans lines";
}

} // namespace

// The "?" that stand for characters without a Shift-JIS form are told apart from the file's own,
// whether the bytes are kept for a change or taken again from the file, NULs among them or not.
TEST_F(GrepTree, PlaceholdersAreFoundWithTheBytesKeptOrReadAgain) {
    const QString line = QString::fromUtf8("텍스트 line? 𠮷\n");
    QByteArray wide("\xFF\xFE");
    wide.append(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    QByteArray wideWithNul = wide;
    wideWithNul.insert(2, QByteArray(2, '\0'));
    const struct {
        const char* Name;
        QByteArray Bytes;
        std::vector<std::size_t> Expected;
    } cases[] = {{"u8.txt", line.toUtf8(), {0, 1, 2, 10}},
                 {"u16.txt", wide, {0, 1, 2, 10}},
                 {"nul16.txt", wideWithNul, {1, 2, 3, 11}}};
    for (const auto& c : cases)
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << " bytes kept: " << keep);
            Write(c.Name, c.Bytes);
            TGrepFileBytes bytes;
            ASSERT_TRUE(ReadGrepFile(Path(c.Name), EditorEncoding::Auto, false, bytes));
            TGrepFileText file;
            ASSERT_TRUE(DecodeGrepFile(std::move(bytes), file, keep));
            EXPECT_TRUE(file.Unmappable);
            EXPECT_EQ(file.Placeholders, c.Expected) << file.Text;
            EXPECT_EQ(file.Original, keep ? c.Bytes : QByteArray());
        }
}

namespace {

// A matcher that proves nothing of the lines: every line is searched.
class TEveryLineMatcher : public TTextMatcher {
public:
    explicit TEveryLineMatcher(std::unique_ptr<TTextMatcher> Inner) : TTextMatcher(false), FInner(std::move(Inner)) {}
    void SetSubject(std::string_view Text) override {
        TTextMatcher::SetSubject(Text);
        FInner->SetSubject(Text);
    }

protected:
    bool FindRaw(std::size_t From, TTextMatch& Match, bool Groups) override {
        return Groups ? FInner->FindFrom(From, Match) : FInner->FindPlaceFrom(From, Match);
    }

private:
    std::unique_ptr<TTextMatcher> FInner;
};

// Line by line, the lines before the next place of a literal every match holds are passed over: the
// hits, their rows and columns are those of a search of every line, whatever breaks the text has.
TEST(GrepSearch, PassingOverLinesWithoutALiteralKeepsEveryHitAndRow) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    const std::string text = "q9 first\r\nnone\rx9\r\r\nplain\n\nfoobaz BarBaz\r\n" + std::string(5000, 'w') +
                             " x9\n\x83q9 \x83x9 q9\rlast x9";
    const auto listed = [](const std::vector<TGrepHit>& Hits) {
        std::vector<std::tuple<int, int, std::string>> made;
        for (const TGrepHit& hit : Hits)
            made.emplace_back(hit.Row, hit.Col, hit.LineText);
        return made;
    };
    for (const char* pattern : {"(q9|x9)", ".*(q9|x9)", "x9$", "(foo|bar)baz", "w+ x"}) {
        for (const TMorvaExSearchOptions options : {moRegexp | moMatchCase, TMorvaExSearchOptions(moRegexp)}) {
            const auto skipping = MakeTextMatcher(pattern, options, lib);
            TEveryLineMatcher every(MakeTextMatcher(pattern, options, lib));
            TGrepHitSearch how;
            how.Lines = TGrepLines::ByRow;
            const auto expected = listed(FindAllHitsIn(every, text, how));
            EXPECT_FALSE(expected.empty()) << pattern;
            EXPECT_EQ(listed(FindAllHitsIn(*skipping, text, how)), expected) << pattern;
        }
    }
}

} // namespace
