// Font faces of settings and streams map to installed faces that measure alike.
#include "platform/FontSubstitutes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

TEST(FontSubstitutes, JapaneseFixedFacesBecomeAnInstalledCjkMonospace) {
    for (const QString& requested : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("FixedSys")}) {
        const QString family = SubstituteFontFamily(requested);
        SCOPED_TRACE(requested.toStdString());
        ASSERT_TRUE(QFontDatabase::families().contains(family, Qt::CaseInsensitive)) << family.toStdString();
        // On the column grid a kanji is as wide as two half-width letters.
        QFont font(family);
        font.setPixelSize(16);
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(QChar(0x6F22)), 2 * metrics.horizontalAdvance(QLatin1Char('x')));
    }
}

TEST(FontSubstitutes, KeepsSizeAndStyleAndLeavesOtherFacesAlone) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    font.setBold(true);
    const QFont substitute = SubstituteFont(font);
    EXPECT_TRUE(QFontDatabase::families().contains(substitute.family(), Qt::CaseInsensitive));
    EXPECT_EQ(substitute.pointSize(), 9);
    EXPECT_TRUE(substitute.bold());
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));
}
