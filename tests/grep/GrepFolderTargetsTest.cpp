// What the grep window makes of the folder argument and of dropped paths.
#include "grep/GrepFolderTargets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Holds work/a.csv, an empty file, and a real folder work/0. Without that folder the checks on the
// placeholder "0" would pass merely because nothing of that name exists.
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

    // A file gives its folder with the slash kept, while the folder case above drops the one it
    // was given. The mask is made from the extension: a.csv becomes *.csv.
    const TGrepFolderTarget file = ResolveGrepFolder(Root + "/work/a.csv", "/");
    EXPECT_EQ(file.Kind, TGrepFolderTarget::tkFile);
    EXPECT_EQ(file.Folder, Root + "/work/");
    EXPECT_EQ(file.Mask, "*.csv");

    // Relative names are the sender's: taken in its folder.
    EXPECT_EQ(ResolveGrepFolder("a.csv", Root + "/work").Folder, Root + "/work/");
    // A name starting with ':' too.
    ASSERT_TRUE(QDir().mkpath(Root + "/:colon"));
    // Qt reads a path that starts with ':' as one of its built-in resources, so the name has to be
    // joined to the sender's folder before it is looked up.
    const TGrepFolderTarget colon = ResolveGrepFolder(":colon", Root);
    EXPECT_EQ(colon.Kind, TGrepFolderTarget::tkFolder);
    EXPECT_EQ(colon.Folder, Root + "/:colon");

    EXPECT_EQ(ResolveGrepFolder(Root + "/missing", "/").Kind, TGrepFolderTarget::tkNone);
    EXPECT_EQ(ResolveGrepFolder("", Root).Kind, TGrepFolderTarget::tkNone);
    // The editor's placeholder is never the folder "0" beside the tool.
    EXPECT_EQ(ResolveGrepFolder("0", Root + "/work").Kind, TGrepFolderTarget::tkNone);
    // Quotes around the placeholder make no difference, even with work/0 present.
    EXPECT_EQ(ResolveGrepFolder("\"0\"", Root + "/work").Kind, TGrepFolderTarget::tkNone);
}

// Unlike ResolveGrepFolder, a dropped file gives its folder without a trailing slash, and a
// dropped folder brings the mask *.* with it.
TEST_F(GrepFolderArgument, DroppedPaths) {
    const TGrepDropTarget folder = DropTargetOf(Root + "/work");
    EXPECT_EQ(folder.Folder, Root + "/work");
    EXPECT_EQ(folder.Mask, "*.*");
    const TGrepDropTarget file = DropTargetOf(Root + "/work/a.csv");
    EXPECT_EQ(file.Folder, Root + "/work");
    EXPECT_EQ(file.Mask, "*.csv");
    // With no dot in the name there is no extension to narrow by, so the mask is a bare star.
    EXPECT_EQ(DropTargetOf(Root + "/work/Makefile").Mask, "*");
    // The leading dot counts as the start of an extension, giving * followed by .bashrc.
    EXPECT_EQ(DropTargetOf(Root + "/work/.bashrc").Mask, "*.bashrc");
}

} // namespace
