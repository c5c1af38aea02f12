// The grep tool's command line: positions and switches, and the pieces of a hand-over text.
#include "base/greptool/GrepCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(GrepCommandLine, PositionsAndSwitchesWhereverTheyStand) {
    const TGrepArgumentList full =
        ReadGrepArguments({"/bin/grep", "/work", "*.txt", "abc", "EXE=Quillet.exe", "GREPONLY=", "ignored"});
    EXPECT_EQ(full.Folder, "/work");
    EXPECT_EQ(full.Mask, QString("*.txt"));
    EXPECT_EQ(full.FindText, QString("abc"));
    EXPECT_EQ(full.ModeText, "GREPONLY=");
    EXPECT_TRUE(full.GrepOnly);

    // "EXE=" keeps its place but gives nothing; "GREPONLY=" in another place still switches.
    const TGrepArgumentList moved = ReadGrepArguments({"/bin/grep", "EXE=x", "GREPONLY=", "abc"});
    EXPECT_TRUE(moved.Folder.isEmpty());
    EXPECT_EQ(moved.FindText, QString("abc"));
    EXPECT_TRUE(moved.GrepOnly);
    EXPECT_TRUE(moved.ModeText.isEmpty());

    const TGrepArgumentList bare = ReadGrepArguments({"/bin/grep"});
    EXPECT_FALSE(bare.Mask.has_value());
    EXPECT_FALSE(bare.FindText.has_value());
    EXPECT_FALSE(bare.GrepOnly);
    // Anything past position 5 is ignored, a switch included.
    EXPECT_FALSE(ReadGrepArguments({"p", "a", "b", "c", "d", "e", "GREPONLY="}).GrepOnly);
}

TEST(GrepCommandLine, HandOverPiecesAreCutAndDequoted) {
    const struct {
        QString Text;
        QStringList Pieces;
    } cases[] = {
        {R"("/work"*?\?*"*.txt"*?\?*"abc"*?\?*"EXE=Quillet.exe")", {"/work", "*.txt", "abc", "EXE=Quillet.exe"}},
        {R"(/work*?\?*)", {"/work"}},
        {R"("0"*?\?*""*?\?*"say ""hi"""*?\?*)", {"0", "", R"(say "hi")"}},
        {R"(*?\?**?\?*last)", {"", "", "last"}},
        {R"("a*?\?*b"*?\?*"c""*?\?*"*?\?*d)", {R"(a*?\?*b)", R"(c"*?\?*)", "d"}}, // a quoted piece holds the separator
        {R"("unclosed)", {"unclosed"}},
        {R"(")", {R"(")"}}, // a lone quote has no inner text: it stays
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandOverArgumentList("/bin/grep", c.Text), QStringList{"/bin/grep"} + c.Pieces) << c.Text.toStdString();
}

// What one program builds the other cuts back into the same fields, whatever quotes and separators
// they hold.
TEST(GrepCommandLine, BuiltTextsCutBackIntoTheirFields) {
    const QStringList fields = {"/work/a b", "", R"(say "hi")", R"(x*?\?*y)", R"(""")", "EXE=Quillet"};
    EXPECT_EQ(HandOverArgumentList("/bin/grep", GrepHandOverText(fields)), QStringList{"/bin/grep"} + fields);
}

} // namespace
