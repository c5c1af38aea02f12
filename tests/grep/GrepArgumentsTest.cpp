// The grep tool's argument lists: positions and switches, the pieces of a hand-over text, what the
// folder argument names, and dropped paths.
#include "grep/GrepArguments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(GrepArguments, PositionsAndSwitchesWhereverTheyStand) {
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

TEST(GrepArguments, HandOverPiecesAreCutAndDequoted) {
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

class GrepFolderArgument : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Root = Dir.path();
        QDir(Root).mkpath("work/0");
        QFile file(Root + "/work/a.csv");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir Dir;
    QString Root;
};

TEST_F(GrepFolderArgument, AFolderAFileOrNothing) {
    const TGrepFolderTarget folder = ResolveGrepFolder(Root + "/work/", "/");
    EXPECT_EQ(folder.Kind, TGrepFolderTarget::tkFolder);
    EXPECT_EQ(folder.Folder, Root + "/work");

    const TGrepFolderTarget file = ResolveGrepFolder(Root + "/work/a.csv", "/");
    EXPECT_EQ(file.Kind, TGrepFolderTarget::tkFile);
    EXPECT_EQ(file.Folder, Root + "/work/");
    EXPECT_EQ(file.Mask, "*.csv");

    // Relative names are the sender's: taken in its folder.
    EXPECT_EQ(ResolveGrepFolder("a.csv", Root + "/work").Folder, Root + "/work/");

    EXPECT_EQ(ResolveGrepFolder(Root + "/missing", "/").Kind, TGrepFolderTarget::tkNone);
    EXPECT_EQ(ResolveGrepFolder("", Root).Kind, TGrepFolderTarget::tkNone);
    // The editor's placeholder is never the folder "0" beside the tool.
    EXPECT_EQ(ResolveGrepFolder("0", Root + "/work").Kind, TGrepFolderTarget::tkNone);
    EXPECT_EQ(ResolveGrepFolder("\"0\"", Root + "/work").Kind, TGrepFolderTarget::tkNone);
}

TEST_F(GrepFolderArgument, DroppedPaths) {
    const TGrepDropTarget folder = DropTargetOf(Root + "/work");
    EXPECT_EQ(folder.Folder, Root + "/work");
    EXPECT_EQ(folder.Mask, "*.*");
    const TGrepDropTarget file = DropTargetOf(Root + "/work/a.csv");
    EXPECT_EQ(file.Folder, Root + "/work");
    EXPECT_EQ(file.Mask, "*.csv");
    EXPECT_EQ(DropTargetOf(Root + "/work/Makefile").Mask, "*");
    EXPECT_EQ(DropTargetOf(Root + "/work/.bashrc").Mask, "*.bashrc");
}

} // namespace
