/*
 * Pins EnsureLeadingDot: a bare extension gains a dot, while text with a dot at its start or
 * inside stays unchanged.
 */
#include "base/system/ExtensionDot.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtensionDot, OnlyAnExtensionWithoutADotGetsOne) {
    EXPECT_EQ(EnsureLeadingDot(QStringLiteral("txt")), QStringLiteral(".txt"));
    EXPECT_EQ(EnsureLeadingDot(QStringLiteral(".txt")), QStringLiteral(".txt"));
    EXPECT_EQ(EnsureLeadingDot(QStringLiteral("tar.gz")), QStringLiteral("tar.gz"));
}

} // namespace
