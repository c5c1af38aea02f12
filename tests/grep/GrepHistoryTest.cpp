// The four history lists and their registry values.
#include "tests/grep/GrepFixture.h"
#include "platform/Registry.h"

namespace {

using GrepHistory = GrepTree;

// Adding text11 to ten entries pushes out text1. TEXT5 then matches text5 without regard to case,
// takes its place away and goes to the front, so the count stays at ten.
TEST_F(GrepHistory, MostRecentFirstTenAtMostOneEntryPerText) {
    TGrepHistories h;
    for (int n = 1; n <= 11; ++n)
        h.AddToHistory(h.MRUString, QString("text%1").arg(n));
    h.AddToHistory(h.MRUString, "TEXT5");
    QStringList expected = {"TEXT5", "text11", "text10", "text9", "text8", "text7", "text6", "text4", "text3", "text2"};
    EXPECT_EQ(h.MRUString.DecodedItems(), expected);

    // Folders are compared without regard to case or a closing slash, and the spelling entered
    // last is the one kept.
    h.AddToHistory(h.MRUDir, "/data/");
    h.AddToHistory(h.MRUDir, "/Data");
    EXPECT_EQ(h.MRUDir.DecodedItems(), QStringList({"/Data"}));
}

TEST_F(GrepHistory, TextsDifferingInsideTheirEncodedFormAreTwoEntries) {
    // U+3042 and U+31E2 encode as "+MEI-" and "+MeI-": equal when the encoded forms ignore case.
    TGrepHistories h;
    h.AddToHistory(h.MRUString, QString(QChar(0x3042)));
    h.AddToHistory(h.MRUString, QString(QChar(0x31E2)));
    // Together with TEXT5 replacing text5 above, this ties the comparison to the decoded text:
    // case is ignored there, not in the stored form.
    EXPECT_EQ(h.MRUString.DecodedItems().size(), 2);
}

// The newest entry is numbered first: the wide text, added after the empty one, is stored as MRU1
// and the empty text comes second. Two entries were added, so there must be no MRU3.
TEST_F(GrepHistory, StoredAsUtf7ValuesAndReadBack) {
    const QString wide = QString::fromUtf8("検索😀text");
    TGrepHistories h;
    h.AddToHistory(h.MRUString, "");
    h.AddToHistory(h.MRUString, wide);
    h.AddToHistory(h.MRUFile, "*.txt");
    h.SaveAllHistories();

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Morva\\Sift7\\MAIN\\MRUString", false));
    const QString stored = reg.ReadString("MRU1");
    // UTF-7 writes characters outside ASCII, the surrogate pair of the emoji included, as ASCII
    // runs, so the stored value must hold nothing from 0x80 up.
    EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](QChar c) { return c.unicode() < 0x80; }));
    EXPECT_EQ(reg.ReadString("MRU2"), QString());
    EXPECT_FALSE(reg.ValueExists("MRU3"));

    // A second object starts with empty lists, so what it shows can come only from the registry.
    TGrepHistories loaded;
    loaded.LoadAllHistories();
    EXPECT_EQ(loaded.MRUString.DecodedItems(), QStringList({wide})); // the empty text is not listed
    EXPECT_EQ(loaded.DropDownItems(loaded.MRUFile), QStringList({"*.txt"}));
}

TEST_F(GrepHistory, ClearAsksAndTheNextSaveRemovesEveryValue) {
    TGrepHistories h;
    h.AddToHistory(h.MRUReplace, "x");
    h.SaveAllHistories();
    QString asked;
    // The callback's answer decides: on false the call returns false and the entry is still
    // listed, as the size check below confirms.
    EXPECT_FALSE(h.ClearAllHistories([&](const QString& Q) { asked = Q; return false; }));
    EXPECT_EQ(asked, QString("履歴をすべて削除します。よろしいですか？"));
    EXPECT_EQ(h.MRUReplace.DecodedItems().size(), 1);
    EXPECT_TRUE(h.ClearAllHistories([](const QString&) { return true; }));
    // The earlier save left a value for "x" in the registry. Saving the emptied list has to delete
    // it, not just write nothing; otherwise the next load would bring the entry back.
    h.SaveAllHistories();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Morva\\Sift7\\MAIN\\MRUReplace", false));
    // The key itself still opens after the clearing; it is its values that are gone.
    EXPECT_TRUE(reg.GetValueNames().isEmpty());
}

} // namespace
