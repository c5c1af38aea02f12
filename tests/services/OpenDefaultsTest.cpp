// The default encodings, the share mode and the open dialog's filter text.
#include "platform/Cp932.h"
#include "services/OpenDefaults.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsLoad.h"

#include <gtest/gtest.h>

// Both getters look the same name up, but they fall back differently: a name that is no encoding
// gives 9 for opening, the code of 自動判別, and 0 for a new document, the code of Shift-JIS.
TEST(OpenDefaults, TheDefaultEncodingsFollowTheirNamesAndANameThatIsNoneGivesTheFallback) {
    const struct {
        const char* Name; // UTF-8 of the stored Shift-JIS name
        int Open, New;
    } Cases[] = {
        {"自動判別", 9, 9},
        {"Shift-JIS", 0, 0},
        {"Unicode(UTF-8 BOM無)", 10, 10},
        {"EUC", 8, 8},
        {"no such encoding", 9, 0},
        {"", 9, 0},
    };
    for (const auto& Case : Cases) {
        Prefs.FOpenDefMoji = Prefs.FDefaultMoji = cp932::FromUnicode(QString::fromUtf8(Case.Name));
        EXPECT_EQ(GetDefaultOpenEncoding(), Case.Open) << Case.Name;
        EXPECT_EQ(GetDefaultEncodingCode(), Case.New) << Case.Name;
    }
}

// The two conversions are not inverses for the numbers tried here: index 2 gives 0x40, and 0x40
// comes back as index 0. Only 1 and 0x20 belong to each other.
TEST(OpenDefaults, ShareModesAndStoredPositions) {
    EXPECT_EQ(ShareModeFromIndex(1), 0x20);
    for (int Index : {0, 2, -1})
        EXPECT_EQ(ShareModeFromIndex(Index), 0x40) << Index;
    EXPECT_EQ(ShareModeToIndex(0x20), 1);
    EXPECT_EQ(ShareModeToIndex(0x40), 0);
    EXPECT_EQ(ShareModeToIndex(0x10), 0);
    Prefs.FSaveRowCol = true;
    // The stored position is used only with the setting on, a path that is not empty and false as
    // the second argument.
    EXPECT_TRUE(UseStoredPosition(QStringLiteral("/a"), false));
    EXPECT_FALSE(UseStoredPosition(QStringLiteral("/a"), true));
    EXPECT_FALSE(UseStoredPosition(QString(), false));
    Prefs.FSaveRowCol = false;
    EXPECT_FALSE(UseStoredPosition(QStringLiteral("/a"), false));
}

TEST(OpenDefaults, TheFilterTextJoinsEveryNameAndPattern) {
    // JoinOpenFilters takes no list, so the defaults have to be set before it is called.
    SetDefaultOpenFilters();
    EXPECT_EQ(JoinOpenFilters(), QStringLiteral("テキストファイル(*.txt)|*.TXT|HTMLファイル(*.htm*)|*.htm;*.html;*.shtml|"
                                                "すべてのファイル(*.*)|*.*"));
}
