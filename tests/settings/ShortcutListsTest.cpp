/*
 * Checks how the shortcut list is split into sorted keys and values and how it is kept in the
 * registry or an ini file. Tests fill Raw through SetEntries, save, put other entries in memory
 * and load, so what Entries shows must come from the store. ShortcutLists is global and the
 * fixture does not visibly reset it, so each test sets or loads its own entries first.
 */
#include "tests/settings/SettingsFixture.h"

#include "platform/Registry.h"
#include "settings/ShortcutLists.h"

#include <QFile>

namespace {

using ShortcutListsTest = SettingsFixture;

// Keys and Values are parallel lists: the same index belongs to one shortcut.
QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < ShortcutLists.Keys.Count(); ++i)
        entries << QString::fromStdString(ShortcutLists.Keys.Get(i) + "|" + ShortcutLists.Values.Get(i));
    return entries;
}

void SetEntries(std::initializer_list<const char*> Raw) {
    ShortcutLists.Raw.Clear();
    for (const char* entry : Raw)
        ShortcutLists.Raw.Add(entry);
    SplitShortcutList();
}

TEST_F(ShortcutListsTest, SplittingSortsDropsDuplicatesAndKeepsEntriesWithoutATab) {
    // Only the first tab divides an entry, so mnuTwo keeps A, a tab and B as its value; mnuBare
    // gets an empty one.
    SetEntries({"mnuSave\tCtrl+S", "mnuOpen\tCtrl+O", "mnuSave\tCtrl+S", "mnuBare", "mnuTwo\tA\tB"});
    EXPECT_EQ(Entries(), (QStringList{"mnuBare|", "mnuOpen|Ctrl+O", "mnuSave|Ctrl+S", "mnuTwo|A\tB"}));
    EXPECT_EQ(ShortcutLists.Raw.Count(), 0);
}

TEST_F(ShortcutListsTest, RegistryListSkipsMissingValuesAndRefusesAHugeCount) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(GetCustomShortcutKey(), true));
    // Three entries are claimed but number 1 is missing; the load skips it and still reaches
    // number 2.
    registry.WriteInteger("Count", 3);
    registry.WriteString("0", "b\tB");
    registry.WriteString("2", "a\tA");
    LoadShortcutListFromRegistry();
    EXPECT_EQ(Entries(), (QStringList{"a|A", "b|B"}));

    registry.WriteInteger("Count", 2000000000);
    // A refused count empties the lists here, whereas the ini load below leaves them as they were.
    LoadShortcutListFromRegistry();
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(ShortcutListsTest, RewritingTheRegistryListLeavesNoStaleEntries) {
    SetEntries({"a\t1", "b\t2", "c\t3"});
    SaveShortcutListToRegistry();
    SetEntries({"z\t9"});
    SaveShortcutListToRegistry();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(GetCustomShortcutKey(), false));
    EXPECT_EQ(registry.ReadInteger("Count"), 1);
    EXPECT_FALSE(registry.ValueExists("1"));
    EXPECT_FALSE(registry.ValueExists("2"));
    LoadShortcutListFromRegistry();
    EXPECT_EQ(Entries(), QStringList{"z|9"});

    // An empty list leaves no values in the key at all, not even Count.
    SetEntries({});
    SaveShortcutListToRegistry();
    EXPECT_TRUE(registry.GetValueNames().isEmpty());
}

TEST_F(ShortcutListsTest, IniListRoundTripsAndAMissingFileChangesNothing) {
    SetEntries({"mnuFind\tCtrl+F", "mnu\x8C\x9F\x8D\xF5\tF3"});
    const QString file = dir.filePath("short.ini");
    SaveShortcutListToIni(file);
    SetEntries({"other\tx"});
    ASSERT_TRUE(LoadShortcutListFromIni(file));
    EXPECT_EQ(ShortcutLists.Keys.Count(), 2);
    EXPECT_EQ(ShortcutLists.Keys.Get(0), "mnuFind");
    EXPECT_EQ(ShortcutLists.Values.Get(1), "F3");

    // A missing file counts as success and keeps the current entries; only the excessive count
    // returns false.
    EXPECT_TRUE(LoadShortcutListFromIni(dir.filePath("none.ini")));
    EXPECT_EQ(ShortcutLists.Keys.Count(), 2);

    QFile huge(dir.filePath("huge.ini"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("[ShortcutList]\r\nCount=2147483647\r\n0=a\tb\r\n");
    huge.close();
    EXPECT_FALSE(LoadShortcutListFromIni(huge.fileName()));
    EXPECT_EQ(ShortcutLists.Keys.Count(), 2);
}

TEST_F(ShortcutListsTest, TheCustomFlagChoosesTheRegistryList) {
    SetEntries({"a\t1"});
    SaveShortcutListToRegistry();
    // Emptied so that the entry can only return from the registry.
    SetEntries({});
    Prefs.FCustomShortCut = true;
    LoadShortcutList();
    EXPECT_EQ(Entries(), QStringList{"a|1"});
    Prefs.FCustomShortCut = false;
    LoadShortcutList(); // no QuDefault.ini beside the test program: the lists stay
    EXPECT_EQ(Entries(), QStringList{"a|1"});
}

} // namespace
