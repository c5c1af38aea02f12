// Loading a file for a run without the editor, and the line breaks of its text.
#include "GrepFixture.h"
#include "GrepFileText.h"
#include "MorvaEditorSpGrep.h"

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
    EXPECT_EQ(file.Text, "x\r\n\x82\xa0\r\ny\r\nz");
    EXPECT_EQ(file.Format.Encoding, EditorEncoding::UTF8N);
    EXPECT_EQ(file.Format.LineEnd, 3);
    EXPECT_FALSE(file.EndsWithLineBreak());
    EXPECT_EQ(file.RoundTrip(), TRoundTrip::Safe);
    TMorvaEditorSpGrep editor;
    ASSERT_TRUE(editor.LoadForRun(Path("u.txt"), EditorEncoding::Auto));
    EXPECT_EQ(editor.GetDocumentText(false), file.Text);
    EXPECT_EQ(editor.SaveFormat().LineEnd, 3);

    ASSERT_TRUE(LoadGrepFileText(Path("empty.txt"), EditorEncoding::EUC, false, file));
    EXPECT_EQ(file.Text, "");
    EXPECT_EQ(file.Format.Encoding, EditorEncoding::EUC);

    // A line longer than a row takes, and a file that is not there, do not load.
    EXPECT_FALSE(LoadGrepFileText(Path("long.txt"), EditorEncoding::Auto, false, file));
    EXPECT_FALSE(LoadGrepFileText(Path("missing.txt"), EditorEncoding::Auto, false, file));
}

} // namespace
