/*
 * Checks how settings travel from the registry into Prefs and back, including defaults, group
 * flags, codings, corrections and lists. A test plants raw text or sets variables, runs a load or
 * save, then looks at the variables or the stored text. Where stored values of the main group are
 * to count, UserDefFlgEx must be stored first, since the load otherwise answers with built-in
 * defaults. Prefs is shared by the whole program, so the tests depend on the fixture restoring it.
 */
#include "tests/settings/SettingsFixture.h"

#include "base/windows/FormGuards.h"
#include "base/greptool/GrepFontSizes.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsSave.h"
#include "base/sjistext/HtmlSkeleton.h"
#include "encoding/Utf7.h"

namespace {

using SettingsLoadSave = SettingsFixture;

// Stores UserDefFlgEx as set, so that later loads read the stored values. The save writes the
// other variables too, so a test must plant its own texts after this call, or they would be
// overwritten.
void MarkUserSaved() {
    Prefs.UserDefFlgEx = true;
    MainSettingsForm()->SaveSettings();
}

TEST_F(SettingsLoadSave, AFreshProfileTakesTheBuiltInDefaults) {
    // Two values are spoiled first, to prove that the load sets the defaults and does not merely
    // leave the variables alone.
    Prefs.FSizeTate = 1;
    Prefs.FThemeString = "";
    ReloadSettings(true);
    EXPECT_FALSE(Prefs.UserDefFlgEx);
    EXPECT_EQ(Prefs.FSizeTate, 600);
    EXPECT_EQ(Prefs.FSizeYoko, 800);
    EXPECT_EQ(Prefs.FTabFontColor, 0xFFFFFF); // clWhite
    EXPECT_EQ(Prefs.FTabBackColor, 0x008000); // clGreen
    EXPECT_EQ(Prefs.FThemeString, "Office11Adaptive");
    EXPECT_EQ(Prefs.FKakkoColor, 255);
    EXPECT_EQ(Prefs.FDialogExtList.Count(), 6);
    EXPECT_EQ(Prefs.FKihonHTML, "");
    EXPECT_EQ(GrepGridFontSize, 9);
    // clCream behind the text, the left bar and the ruler.
    EXPECT_EQ(host->DefProp->Color(), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(host->DefProp->Leftbar()->BkColor(), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(host->DefProp->Ruler()->BkColor(), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_TRUE(reports.empty());
    // The save stores the built-in basic HTML text when none is set.
    host->SaveSettings();
    EXPECT_EQ(StoredText("MAIN", "FKihonHTML"), GetHTMLSkeleton());
}

TEST_F(SettingsLoadSave, TheRegisteredDefaultsAnswerMissingValuesOnceTheUserSaved) {
    MarkUserSaved();
    host->RegisterSettings();
    // Only this one value is removed. It comes back as 700, the registered default, which differs
    // from the 600 of a fresh profile, so the result tells which kind of default answered.
    Store().GetFiler("FSizeTate").DeleteKeyAt("MAIN", "FSizeTate");
    ReloadSettings(false);
    EXPECT_TRUE(Prefs.UserDefFlgEx);
    EXPECT_EQ(Prefs.FSizeTate, 700);
    EXPECT_EQ(Prefs.FSizeYoko, 800); // what the save wrote
}

TEST_F(SettingsLoadSave, GroupFlagsDecideWhetherValuesAreReadAtAll) {
    StoreText("MAIN", "FSizeTate", "650");
    StoreText("MAIN", "FKakkoColor", "77");
    StoreText("MAIN", "FShowLeftBar", "1");
    // No group flag is stored yet, so the three planted values are ignored. They are not erased
    // either: the second load, with the flags set, finds the same texts and uses them.
    ReloadSettings(false);
    EXPECT_EQ(Prefs.FSizeTate, 600);
    EXPECT_EQ(Prefs.FKakkoColor, 255);
    EXPECT_FALSE(Prefs.FShowLeftBar);

    StoreText("MAIN", "UserDefFlgEx", "1");
    StoreText("MAIN", "UserDefFlgFountain", "1");
    ReloadSettings(false);
    EXPECT_EQ(Prefs.FSizeTate, 650);
    EXPECT_EQ(Prefs.FKakkoColor, 77);
    EXPECT_TRUE(Prefs.FShowLeftBar);
}

TEST_F(SettingsLoadSave, LoadSaveLoadIsTheIdentity) {
    // ChangeEverySavedValue leaves the group flags alone, so both have to be switched on by hand:
    // this one in the store, UserDefFlgEx in memory before the save. With the flags off the second
    // load would give defaults and not the changed values.
    StoreText("MAIN", "UserDefFlgFountain", "1");
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    ChangeEverySavedValue();
    GlobalLists()->RecentFiles.Add(QStringLiteral("/home/ü/a.txt"));
    GlobalLists()->RecentFolders.Add(QStringLiteral("/home/ü"));
    const TPrefsSnapshot changed = Saved(CapturePrefs());
    host->SaveSettings();

    // Puts the variables back to their starting values, so that a match with the changed snapshot
    // can only come from the store.
    RestorePrefs(FreshSnapshot());
    GlobalLists()->RecentFiles.Clear();
    ReloadSettings(true);
    const TPrefsSnapshot loaded = Saved(CapturePrefs());
    // Compared as joined names, so a failure prints which items differ.
    EXPECT_EQ(loaded.Differences(changed).join(",").toStdString(), "");
    EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 1);
    EXPECT_EQ(GlobalLists()->RecentFiles.Get(0), QStringLiteral("/home/ü/a.txt"));
    EXPECT_TRUE(reports.empty());

    // A second pass catches a conversion that is stable once but alters the value again each time
    // it is saved and loaded.
    host->SaveSettings();
    ReloadSettings(true);
    EXPECT_EQ(Saved(CapturePrefs()), loaded);
}

TEST_F(SettingsLoadSave, ADamagedValueFallsBackAloneAndIsReportedOnce) {
    MarkUserSaved();
    StoreText("MAIN", "FZebraColor", "no colour");
    // Digits followed by a letter do not count as 12: the whole text is rejected and the default
    // 1024 is used.
    StoreText("MAIN", "FUndoMax", "12x");
    StoreText("MAIN", "FSizeTate", "650");
    StoreText("MAIN", "FHintColor", "clNavy");
    ReloadSettings(false);
    EXPECT_EQ(Prefs.FZebraColor, 0x00FFFF); // clYellow, its registered default
    EXPECT_EQ(Prefs.FUndoMax, 1024);
    EXPECT_EQ(Prefs.FSizeTate, 650);
    // Colours are held with blue in the high byte and red in the low one, so navy is 0x800000 and
    // 255 is pure red.
    EXPECT_EQ(Prefs.FHintColor, 0x800000); // clNavy
    EXPECT_TRUE(Prefs.UserDefFlgEx);
    // Both damaged values arrive in one report. The ASSERT stops the test here if there is none,
    // before reports[0] is read.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (QStringList{"FUndoMax", "FZebraColor"}));
}

TEST_F(SettingsLoadSave, StoredValuesAreReadThroughTheirCoding) {
    MarkUserSaved();
    struct Case {
        const char *Name, *Stored;
        int Expected;
    };
    // Stored text and the expected variable differ where a coding applies. Exit style 99 becomes
    // 4, while a stored 4 is not accepted and gives 0. A bar width of 20 is raised to 50 and 500
    // is lowered to 300; a panel height of 5 is raised to 20, and 300 passes unchanged.
    const Case cases[] = {
        {"FExitStyle", "99", 4},        {"FExitStyle", "4", 0},           {"FExitStyleDefault", "2", 2},
        {"ShareMode", "2", 0},          {"ShareMode", "1", 1},            {"FLeftBarWidth", "20", 50},
        {"FLeftBarWidth", "500", 300},  {"FOutlineBarWidth", "120", 120}, {"FListViewHistoryHeight", "5", 20},
        {"FShellTreeViewUn1Height", "300", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "=" + c.Stored);
        StoreText("MAIN", c.Name, c.Stored);
        ReloadSettings(false);
        // The names in the table must be known items with an int target: the result of
        // FindPrefItem is dereferenced unchecked, and std::get throws for another target type.
        const TPrefItem& item = *FindPrefItem(c.Name);
        EXPECT_EQ(*std::get<int*>(item.Target), c.Expected);
    }
    // Written back through the same coding.
    Prefs.FExitStyle = 4;
    Prefs.ShareMode = 0;
    host->SaveSettings();
    EXPECT_EQ(StoredText("MAIN", "FExitStyle"), "99");
    EXPECT_EQ(StoredText("MAIN", "ShareMode"), "0");
}

TEST_F(SettingsLoadSave, ReadingFixesUpWhatTheProgramCannotUse) {
    MarkUserSaved();
    // The values planted here are well formed but not usable as they stand. FAutoWrap comes back
    // off with FAutoWrap3 at 0, empty search entries are dropped, AthenX becomes Athen, and the
    // empty path and extension list are filled in again.
    StoreText("MAIN", "FAutoWrap", "1");
    StoreText("MAIN", "FAutoWrap3", "0");
    StoreText("MAIN", "FFindStrList", "a,\"\",b,");
    StoreText("MAIN", "FThemeString", "AthenX");
    StoreText("MAIN", "FTrayIcon", "1");
    StoreText("MAIN", "FTaskbarWindows", "1");
    StoreText("MAIN", "FTabMoreHeight", "0");
    // Most without More is an impossible pair, so the load clears it.
    StoreText("MAIN", "FTabMostHeight", "1");
    StoreText("MAIN", "FIEPath", "");
    StoreText("MAIN", "FDialogExtList", "");
    ReloadSettings(false);
    EXPECT_FALSE(Prefs.FAutoWrap);
    EXPECT_EQ(Prefs.FFindStrList.CommaText(), "a,b");
    EXPECT_EQ(Prefs.FThemeString, "Athen");
    EXPECT_FALSE(Prefs.FTrayIcon);
    EXPECT_FALSE(Prefs.FTaskbarWindows);
    EXPECT_FALSE(Prefs.FTabMoreHeight);
    EXPECT_FALSE(Prefs.FTabMostHeight);
    EXPECT_FALSE(Prefs.FIEPath.empty());
    EXPECT_EQ(Prefs.FDialogExtList.Count(), 6);

    StoreText("MAIN", "FThemeString", "NoSuchTheme");
    ReloadSettings(false);
    EXPECT_EQ(Prefs.FThemeString, "Office11Adaptive");
}

TEST_F(SettingsLoadSave, WideFoldersSurviveInEitherStoredForm) {
    MarkUserSaved();
    // The ø does not exist in code page 932, so this path comes back whole only if it is stored in
    // a wide form. UnicodeDirectory at 1 tells the load which form to expect.
    Prefs.FDefaultDirectoryPath = QStringLiteral("C:\\Users\\ø\\文書+1");
    host->SaveSettings();
    EXPECT_EQ(StoredText("MAIN", "UnicodeDirectory"), "1");
    Prefs.FDefaultDirectoryPath.clear();
    ReloadSettings(false);
    EXPECT_EQ(Prefs.FDefaultDirectoryPath, QStringLiteral("C:\\Users\\ø\\文書+1"));

    // Stored by an older version as Shift-JIS text.
    StoreText("MAIN", "UnicodeDirectory", "0");
    // The escaped bytes are 文書 in Shift-JIS. With UnicodeDirectory at 0 the plus sign must stay a
    // plain character, although it would start an escape in UTF-7.
    StoreText("MAIN", "FBackupDir", "C:\\\x95\xB6\x8F\x91+1");
    ReloadSettings(false);
    EXPECT_EQ(Prefs.FBackupDir, QStringLiteral("C:\\文書+1"));
}

TEST_F(SettingsLoadSave, RecentListsAreRewrittenWithoutAGap) {
    for (const char* name : {"/a", "/b", "/c", "/d", "/e"})
        GlobalLists()->RecentFiles.Add(QString::fromLatin1(name));
    host->SaveSettings();
    EXPECT_EQ(StoredText("Main\\RECENTDOC", "DOC5"), "/e");
    // Replaces five entries by one. DOC2 to DOC5 have to disappear from the store, or the old
    // names would remain beside the shorter list.
    GlobalLists()->RecentFiles.Clear();
    GlobalLists()->RecentFiles.Add(QStringLiteral("/ü"));
    host->SaveSettings();
    EXPECT_EQ(StoredText("Main\\RECENTDOC", "DOC1"), WideToUTF7(QStringLiteral("/ü")));
    EXPECT_EQ(StoredText("Main\\RECENTDOC", "DOC2"), std::nullopt);
    EXPECT_EQ(StoredText("Main\\RECENTDOC", "DOC5"), std::nullopt);
}

TEST_F(SettingsLoadSave, ClearingHistoriesOnSaveEmptiesThemInMemoryAndInTheStore) {
    GlobalLists()->RecentFiles.Add(QStringLiteral("/a"));
    // Saved once with the flag off, so that DOC1 exists and its absence after the second save
    // shows a removal.
    host->SaveSettings();
    Prefs.FClearHistoryOnExit = true;
    Prefs.FFindStrList.Add("needle");
    host->SaveSettings();
    EXPECT_EQ(StoredText("Main\\RECENTDOC", "DOC1"), std::nullopt);
    EXPECT_EQ(Prefs.FFindStrList.Count(), 0);
    EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 0);
    EXPECT_EQ(StoredText("MAIN", "FFindStrList"), "");
}

TEST_F(SettingsLoadSave, GrepFontSizesLiveInTheRegistryAndAreAtLeastEight) {
    // The stored 5 is raised to the minimum of 8, while the preview size, which is not stored,
    // takes its default of 9.
    StoreText("Grep", "FGridFontSize", "5");
    LoadGrepFontSizes();
    EXPECT_EQ(GrepGridFontSize, 8);
    EXPECT_EQ(GrepPreviewFontSize, 9);
    GrepPreviewFontSize = 14;
    SaveGrepFontSizes();
    EXPECT_EQ(StoredText("Grep", "FPreviewFontSize"), "14");
    // Writes the default to the registry at once; no separate save follows.
    ResetGrepFontSizes();
    EXPECT_EQ(StoredText("Grep", "FPreviewFontSize"), "9");
}

TEST_F(SettingsLoadSave, ExitWritesOnlyTheWindowAndHistoryValues) {
    Prefs.ChildWidth = 1234;
    // Changed in memory only to show that the exit save passes it by: the store still has no such
    // value afterwards.
    Prefs.FSizeTate = 999;
    SaveExitSettings(*host, 1);
    EXPECT_EQ(StoredText("MAIN", "ChildWidth"), "1234");
    EXPECT_EQ(StoredText("MAIN", "FMonitorNo"), "1");
    EXPECT_EQ(StoredText("MAIN", "FSizeTate"), std::nullopt);
}

} // namespace

namespace {

TEST_F(SettingsLoadSave, ResettingThePreferencesBringsBackTheBuiltInDefaults) {
    Prefs.UserDefFlgEx = true;
    Prefs.FSizeTate = 640;
    host->SaveSettings();
    // Planted straight in the store with values other than the defaults, so the checks below show
    // that the reset rewrites the registry and not just the variables.
    StoreText("MAIN", "ErrorRow", "0");
    StoreText("Grep", "FGridFontSize", "20");
    bool fountainsReloaded = false;
    ResetPreferencesToDefaults([&] { fountainsReloaded = true; });
    EXPECT_TRUE(fountainsReloaded);
    EXPECT_FALSE(Prefs.UserDefFlgEx);
    EXPECT_EQ(Prefs.FSizeTate, 600);
    EXPECT_EQ(StoredText("MAIN", "UserDefFlgEx"), "0");
    EXPECT_EQ(StoredText("MAIN", "ErrorRow"), "1");
    EXPECT_EQ(StoredText("Grep", "FGridFontSize"), "9");
}

TEST_F(SettingsLoadSave, StartUpNamesNewDocumentsOnceAndReadsThePhrases) {
    // Stands in for reading the phrases and leaves a mark in FFirstName. NewDocumentName receiving
    // that mark shows that the phrases are read before the name is taken; the later reload must
    // not take it again.
    MainSettingsForm()->LoadTeikei = [] { Prefs.FFirstName = "phrases read"; };
    LoadSettingsAtStartup();
    EXPECT_EQ(NewDocumentName, "phrases read");
    EXPECT_EQ(Prefs.FLessSysRes, 10);
    Prefs.FFirstName = "later";
    ReloadSettings(true);
    EXPECT_EQ(NewDocumentName, "phrases read");
}

} // namespace
