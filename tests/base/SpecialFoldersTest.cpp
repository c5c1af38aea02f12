/*
 * Checks, in a test data home, the maker's and the user's data folders and that an unknown folder
 * number gives an empty path.
 */
#include "base/system/SpecialFolders.h"
#include "tests/base/DataHomeTree.h"

#include <gtest/gtest.h>

TEST_F(SystemFolders, MakerFolderLiesInTheUserDataFolder) {
    EXPECT_EQ(GetMakerAppDataDir(), PathOf(QStringLiteral("share/MorvaSoft")));
    EXPECT_EQ(GetSpecialFolderPathW(CSIDL_APPDATA), PathOf(QStringLiteral("share")));
    EXPECT_EQ(GetSpecialFolderPathW(0x7777), QString());
}
