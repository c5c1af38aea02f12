// The folder walker and its masks, on small trees.

#include "tests/grep/GrepFixture.h"
#include "grep/GrepMasks.h"
#include "grep/MorvaUnicodeFindFile.h"

#include <QFile>

#include <stdexcept>

namespace {

struct MaskCase {
    const char* Name;
    const char* Mask;
    bool Matches;
};

TEST(GrepMasks, FollowTheMaskRules) {
    const MaskCase cases[] = {
        {"README", "*.*", true},       {"README", "*", true},        {"README", "*.?*", false},
        {"A.TXT", "*.txt", true},      {"a.txt.bak", "*.txt", false}, {"data.csv", "data.*", true},
        {"b.txt", "[a-c].txt", true},  {"d.txt", "[a-c].txt", false}, {"d.txt", "[!a-c].txt", true},
        {"ab", "a?", true},            {"a", "a?", false},            {"x", "", false},
        // A double-byte character is one character, and its trail byte is no letter to fold.
        {"\x82\xa0.txt", "?.txt", true}, {"\x83\x41", "\x83\x61", false},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(MatchesGrepMask(c.Name, c.Mask), c.Matches) << c.Name << " / " << c.Mask;
}

class FindFile : public GrepTree {
protected:
    // Every reported path below the root, in the walk's order.
    QStringList Walk(int* Count = nullptr) {
        QStringList found;
        Walker.FolderName = Root;
        Walker.OnFind = [&](const QString& Name, const QString& Path, const TSearchRecW&, bool&) {
            found << (Path + Name).mid(Root.size() + 1);
        };
        const int count = Walker.Execute();
        if (Count)
            *Count = count;
        found.sort();
        return found;
    }
    TMorvaUnicodeFindFile Walker;
};

TEST_F(FindFile, MasksDepthAndSubFolders) {
    Write("a.txt", "");
    Write(".hidden.txt", "");
    Write("x.txt/inner.csv", "");
    Write("s1/b.txt", "");
    Write("s1/s2/c.txt", "");
    Write("s1/s2/s3/d.txt", "");

    EXPECT_EQ(Walk(), QStringList({".hidden.txt", "a.txt", "s1/b.txt", "s1/s2/c.txt", "s1/s2/s3/d.txt",
                                   "x.txt/inner.csv"}));
    Walker.FileMask = {"*.txt"};
    // A folder named like a match is walked, never reported.
    EXPECT_EQ(Walk(), QStringList({".hidden.txt", "a.txt", "s1/b.txt", "s1/s2/c.txt", "s1/s2/s3/d.txt"}));
    Walker.DepthLimit = 2;
    EXPECT_EQ(Walk(), QStringList({".hidden.txt", "a.txt", "s1/b.txt", "s1/s2/c.txt"}));
    Walker.DepthLimit = 0;
    EXPECT_EQ(Walk(), QStringList({".hidden.txt", "a.txt"}));
    Walker.DepthLimit = -1;
    Walker.IsFindSub = false;
    EXPECT_EQ(Walk(), QStringList({".hidden.txt", "a.txt"}));
}

TEST_F(FindFile, EmptyFolderNameAndUnlistableRoot) {
    QStringList dirs;
    Walker.OnDirChange = [&](const QString& Dir) { dirs << Dir; };
    Walker.FolderName.clear();
    EXPECT_EQ(Walker.Execute(), -1);
    EXPECT_TRUE(dirs.isEmpty());
    Walker.FolderName = Path("missing");
    EXPECT_EQ(Walker.Execute(), 0);
    EXPECT_EQ(dirs, QStringList({Path("missing/")}));
}

TEST_F(FindFile, CancelInOnFindCountsThatFile) {
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        Write(name, "");
    int seen = 0;
    Walker.FolderName = Root;
    Walker.OnFind = [&](const QString&, const QString&, const TSearchRecW&, bool& Cancel) {
        ++seen;
        Cancel = true;
    };
    EXPECT_EQ(Walker.Execute(), 1);
    EXPECT_EQ(seen, 1);
    // A stop made between walks does not carry over.
    Walker.Stop();
    Walker.OnFind = nullptr;
    EXPECT_EQ(Walker.Execute(), 3);
}

// The listing runs ahead of the reports, at most a few thousand entries: a walk that ends early, by
// a cancel or by a handler that throws, ends while the listing waits for room, and the walker stays
// usable. Every folder is announced before its files, each file in the folder last announced or an
// enclosing one.
TEST_F(FindFile, EndsEarlyWhileTheListingIsAheadAndAnnouncesFoldersFirst) {
    for (int n = 0; n < 6000; ++n)
        Write(QString("d%1/f%2.txt").arg(n % 2).arg(n), "");
    Walker.FolderName = Root;
    int seen = 0;
    Walker.OnFind = [&](const QString&, const QString&, const TSearchRecW&, bool& Cancel) { Cancel = ++seen == 2; };
    EXPECT_EQ(Walker.Execute(), 2);

    Walker.OnFind = [](const QString&, const QString&, const TSearchRecW&, bool&) { throw std::runtime_error("x"); };
    EXPECT_THROW(Walker.Execute(), std::runtime_error);

    QStringList entered;
    int misplaced = 0;
    Walker.OnDirChange = [&](const QString& Dir) { entered << Dir; };
    Walker.OnFind = [&](const QString& Name, const QString& Path, const TSearchRecW& Search, bool&) {
        if (entered.isEmpty() || !entered.last().startsWith(Path) || Search.Name != Name || !S_ISREG(Search.FindData.st_mode))
            ++misplaced;
    };
    EXPECT_EQ(Walker.Execute(), 6000);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(entered.size(), 3);
    EXPECT_EQ(entered.first(), Root + u'/');
}

TEST_F(FindFile, LinkLoopsEndAndLinkedFoldersAreWalkedOnce) {
    Write("real/f.txt", "");
    ASSERT_TRUE(QFile::link(Path("real"), Path("real/back")));   // a loop
    ASSERT_TRUE(QFile::link(Path("real"), Path("again")));       // a second way in
    int count = 0;
    const QStringList found = Walk(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(found.size(), 1);
}

} // namespace
