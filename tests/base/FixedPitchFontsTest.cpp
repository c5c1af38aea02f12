/*
 * Checks that the font list replaces what the caller passed in and leaves out proportional faces
 * and names starting with '@'.
 */
#include "base/system/FixedPitchFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(FixedPitchFonts, FixedPitchFonts) {
    QStringList Names = {QStringLiteral("stale")};
    GetFixedPitchFontNames(Names);
    EXPECT_FALSE(Names.contains(QStringLiteral("stale")));
    EXPECT_FALSE(Names.contains(QStringLiteral("Noto Sans CJK JP"))) << "a proportional face";
    // A dual-width Japanese face is fixed-pitch although the font database calls it proportional.
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans Mono CJK JP"))) {
        EXPECT_TRUE(Names.contains(QStringLiteral("Noto Sans Mono CJK JP")));
    }
    for (const QString& Name : Names) {
        const QFontMetricsF Metrics{QFont(Name)};
        // Either proof is enough: the database's word, or a narrow and a wide letter advancing
        // equally, which covers faces the database calls proportional.
        EXPECT_TRUE(QFontDatabase::isFixedPitch(Name) || Metrics.horizontalAdvance(u'i') == Metrics.horizontalAdvance(u'W'))
            << Name.toStdString();
        EXPECT_FALSE(Name.startsWith(u'@'));
    }
}
