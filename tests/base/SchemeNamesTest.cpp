/*
 * Pins the built-in scheme names: twenty entries, with a known Japanese one fifth.
 */
#include "base/store/SchemeNames.h"

#include <gtest/gtest.h>

namespace {

TEST(SchemeNames, TheBuiltInNamesAreTheStoredOnes) {
    EXPECT_EQ(BuiltInSchemeNames().size(), 20);
    EXPECT_EQ(BuiltInSchemeNames().at(4), QString::fromUtf8("C/C++用強調ファイル"));
}

} // namespace
