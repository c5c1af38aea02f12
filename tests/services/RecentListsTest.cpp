// The recent documents and folders and the find and replace histories.
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"

#include <gtest/gtest.h>

namespace {

// Copies the list out so that one comparison covers the order, the count and the text of the
// entries.
QStringList Entries(const TTntStringList& List) {
    QStringList Result;
    for (int i = 0; i < List.Count(); ++i)
        Result.append(List.Get(i));
    return Result;
}

std::vector<std::string> Entries(const TStrings& List) {
    std::vector<std::string> Result;
    for (int i = 0; i < List.Count(); ++i)
        Result.push_back(List.Get(i));
    return Result;
}

} // namespace

// New names go in at the top, so c, b, a added in turn read a, b, c. Adding b again moves it up
// without a second entry, A.TXT becomes a fourth entry beside a.txt, and an empty name leaves the
// count at 4.
TEST(RecentLists, ANameMovesToTheTopOnceAndNamesThatDifferByCaseAreTwoFiles) {
    TTntStringList List;
    for (const char* Name : {"/d/c.txt", "/d/b.txt", "/d/a.txt"})
        AddToRecentList(List, QString::fromLatin1(Name), false);
    AddToRecentList(List, QStringLiteral("/d/b.txt"), false);
    EXPECT_EQ(Entries(List), (QStringList{"/d/b.txt", "/d/a.txt", "/d/c.txt"}));
    AddToRecentList(List, QStringLiteral("/d/A.TXT"), false);
    EXPECT_EQ(Entries(List), (QStringList{"/d/A.TXT", "/d/b.txt", "/d/a.txt", "/d/c.txt"}));
    AddToRecentList(List, QString(), false);
    EXPECT_EQ(List.Count(), 4);
}

// With true as the last argument a name is only taken out; one that is not in the list leaves the
// list as it was.
TEST(RecentLists, RemoveOnlyTakesTheNameOutAndAddsNothing) {
    TTntStringList List;
    AddToRecentList(List, QStringLiteral("/a"), false);
    AddToRecentList(List, QStringLiteral("/b"), false);
    AddToRecentList(List, QStringLiteral("/a"), true);
    EXPECT_EQ(Entries(List), QStringList{"/b"});
    AddToRecentList(List, QStringLiteral("/never"), true);
    EXPECT_EQ(Entries(List), QStringList{"/b"});
}

TEST(RecentLists, ElevenNamesAreKeptAndTheTwelfthPushesTheOldestOut) {
    // AddRecentDocument and AddRecentFolder are given no list, they work on the global ones, which
    // therefore have to be created first.
    CreateGlobalLists();
    for (int i = 1; i <= 12; ++i)
        AddRecentDocument(QStringLiteral("/doc%1").arg(i));
    const QStringList Kept = Entries(GlobalLists()->RecentFiles);
    ASSERT_EQ(Kept.size(), 11);
    EXPECT_EQ(Kept.front(), QStringLiteral("/doc12"));
    EXPECT_EQ(Kept.back(), QStringLiteral("/doc2"));
    // A slash at the end does not make another folder: both spellings end up as one entry without
    // it.
    AddRecentFolder(QStringLiteral("/folder/"));
    AddRecentFolder(QStringLiteral("/folder"));
    EXPECT_EQ(Entries(GlobalLists()->RecentFolders), QStringList{"/folder"});
}

TEST(FindHistory, CommasSurviveTheStoredFormAndTheOldestFallsOffAfterTen) {
    Prefs.FFindStrList.Clear();
    AddFindHistory("a,b");
    // A comma is stored as the three characters shown here and turned back when the history is
    // read.
    EXPECT_EQ(Prefs.FFindStrList.Get(0), "a>\\<b");
    // w0 to w9 are ten entries newer than "a,b", which pushes it out. W3 then takes the place of
    // w3 instead of counting as one more, so w0 is still there at the end.
    for (int i = 0; i < 10; ++i)
        AddFindHistory("w" + std::to_string(i));
    AddFindHistory("W3"); // the same text in another case replaces it
    TStringList Out;
    GetFindHistory(Out);
    ASSERT_EQ(Out.Count(), 10);
    EXPECT_EQ(Out.Get(0), "W3");
    EXPECT_EQ(Out.Get(9), "w0"); // "a,b" was the eleventh
    Prefs.FFindStrList.Clear();
    AddFindHistory("a,b");
    // Out still holds the ten entries from above, so the single entry expected next also shows
    // that the call empties its target first.
    GetFindHistory(Out);
    EXPECT_EQ(Entries(Out), std::vector<std::string>{"a,b"});
}

TEST(FindHistory, TheReplaceHistoryHandsOutEmptyEntriesTheFindHistoryDropsThem) {
    Prefs.FFindStrList.Clear();
    Prefs.FReplaceStrList.Clear();
    for (const char* Text : {"", "x,y"})
        AddReplaceHistory(Text);
    // These go straight into the stored list, already in stored form, so that the reading side
    // alone is tested.
    Prefs.FFindStrList.Add("");
    Prefs.FFindStrList.Add("x>\\<y");
    TStringList Find, Replace;
    GetFindHistory(Find);
    GetReplaceHistory(Replace);
    EXPECT_EQ(Entries(Find), std::vector<std::string>{"x,y"});
    EXPECT_EQ(Entries(Replace), (std::vector<std::string>{"x,y", ""}));
}
