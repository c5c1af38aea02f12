/*
 * Checks that a backup path gets its day as yyyyMMdd, in the file name for mode 0 and as an extra
 * folder for mode 1.
 */
#include "base/system/DatedBackupName.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(DatedBackupName, TheDateGoesIntoTheNameOrAFolder) {
    const QDateTime Now(QDate(2026, 12, 14), QTime(9, 30));
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/memo.txt"), 0, Now), QStringLiteral("/d/memo_20261214.txt"));
    // Without an extension the date ends the name; otherwise it goes before the dot.
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/memo"), 0, Now), QStringLiteral("/d/memo_20261214"));
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/memo.txt"), 1, Now), QStringLiteral("/d/20261214/memo.txt"));
    // A name starting with ':' stays in the document's folder.
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/:memo.txt"), 0, Now), QStringLiteral("/d/:memo_20261214.txt"));
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/:memo.txt"), 1, Now), QStringLiteral("/d/20261214/:memo.txt"));
}

} // namespace
