/*
 * Checks how version texts are built from a four-part version string and looked up in a
 * replaceable version resource. The resource set here outlives the call that sets it, so the test
 * clears it at its end.
 */
#include "base/system/StringHelpers.h"
#include "base/system/VersionTexts.h"

#include <gtest/gtest.h>

TEST(VersionTexts, VersionTextsFromTheVersionStrings) {
    EXPECT_EQ(VersionTextOf(QStringLiteral("2.0.1.123"), false), "r.2.0.1 Build 123");
    EXPECT_EQ(VersionTextOf(QStringLiteral("2.0.1.123"), true), "r.2.0.1 Beta 123");

    SetVersionResource(std::nullopt);
    EXPECT_EQ(LocaleSJISToWide(GetVersionInfoText(QStringLiteral("FileVersion"))),
              QStringLiteral("バージョン情報がありません。"));
    // A resource without strings gives an empty text; the message is kept for having no resource
    // at all.
    SetVersionResource(TVersionResource{});
    EXPECT_EQ(GetVersionInfoText(QStringLiteral("FileVersion")), "");

    TVersionResource Resource;
    // The order matters: FileVersion is found under the first entry, while ProductName stands only
    // under the second and comes back empty.
    Resource.Translations = {QStringLiteral("041103A4"), QStringLiteral("040904B0")};
    Resource.Strings.insert(QStringLiteral("\\StringFileInfo\\041103A4\\FileVersion"), QStringLiteral("2.1.0.7"));
    Resource.Strings.insert(QStringLiteral("\\StringFileInfo\\040904B0\\ProductName"), QStringLiteral("Quillet"));
    SetVersionResource(Resource);
    EXPECT_EQ(GetVersionText(false), "r.2.1.0 Build 7");
    EXPECT_EQ(GetVersionInfoText(QStringLiteral("ProductName")), "") << "only the first translation is read";
    SetVersionResource(std::nullopt);
}
