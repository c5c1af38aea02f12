/*
 * Checks that the import filter text closes with the mail pattern.
 */
#include "base/filedialogs/FileDialogFilters.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilters, TheImportFilterEndsWithMailMessages) {
    EXPECT_TRUE(GetImportFilter().endsWith("*.eml"));
}

} // namespace
