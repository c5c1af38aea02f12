/*
 * Checks that deleting moves a file with its contents into the trash, while a folder stays in
 * place and a missing path is passed over without an exception.
 */
#include "base/system/RecycleBin.h"
#include "tests/base/DataHomeTree.h"

#include <gtest/gtest.h>

TEST_F(SystemFolders, DeleteMovesFilesToTheTrashAndLeavesTheRest) {
    const QString File = MakeFile(QStringLiteral("old.txt"), "keep me");
    MakeFolder(QStringLiteral("folder"));
    DeleteToRecycleBinW(File);
    DeleteToRecycleBinW(PathOf(QStringLiteral("folder")));
    DeleteToRecycleBinW(PathOf(QStringLiteral("missing.txt")));
    EXPECT_FALSE(QFile::exists(File));
    EXPECT_EQ(Contents(QStringLiteral("share/Trash/files/old.txt")), "keep me");
    EXPECT_TRUE(QDir(PathOf(QStringLiteral("folder"))).exists());
}
