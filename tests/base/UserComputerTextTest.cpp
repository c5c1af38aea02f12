/*
 * Checks that the text opens with the user label and ends with the computer label and host name.
 */
#include "base/system/UserComputerText.h"

#include <QSysInfo>

#include <gtest/gtest.h>

TEST(UserComputerText, UserText) {
    const QString Text = GetUserAndComputerText();
    EXPECT_TRUE(Text.startsWith(QStringLiteral("USERNAME: ")));
    EXPECT_TRUE(Text.endsWith(QStringLiteral("  PCNAME: ") + QSysInfo::machineHostName()));
}
