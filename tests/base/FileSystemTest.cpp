// File tests, listings and sizes on a temporary tree.
#include "platform/Cp932.h"
#include "base/system/DriveTypes.h"
#include "base/system/FileSearch.h"
#include "base/system/PathHelpers.h"
#include "tests/base/TempTree.h"
#include "base/system/UnicodeFiles.h"

#include <QMap>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Base, PathOf and the Make helpers come from TempTree. This fixture adds a map-shaped view of a
// search and the conversion the narrow-string calls need.
class FileSystemTest : public TempTree {
protected:
    // Names the search accepts with the given attributes, with their attribute words.
    QMap<QString, std::uint32_t> Listed(const QString& Mask, std::uint32_t Attr) const {
        // QMap keeps its keys sorted by character code, so keys() does not depend on the order in
        // which the folder is read: '.' (0x2E) comes before 'B' (0x42), and 'B' before 'a' (0x61).
        QMap<QString, std::uint32_t> Found;
        TSearchRecW F;
        // Zero means a name was found. Any other result ends the loop, so a mask that matches
        // nothing gives an empty map.
        for (int Result = FindFirstW(PathOf(Mask), Attr, F); Result == 0; Result = FindNextW(F))
            Found.insert(F.Name, F.Attr);
        // This also runs when FindFirstW found nothing, so closing must accept a record whose
        // search never began.
        FindCloseW(F);
        return Found;
    }

    // The std::string variants take paths in code page 932, so a Japanese name has to survive this
    // conversion and still reach the same file.
    static std::string Sjis(const QString& Path) { return cp932::FromUnicode(Path); }
};

TEST_F(FileSystemTest, ExistenceTests) {
    const QString Wide = MakeFile(QString::fromUtf8("\u00e9t\u00e9.txt"));
    const QString Japanese = MakeFile(QString::fromUtf8("日本語.txt"));
    MakeFolder("sub");
    // The first argument is the target and the second the link's name. The target does not exist,
    // so the link is present in the folder yet must not count as an existing file.
    MakeLink("missing", "dangling");

    EXPECT_TRUE(FileExistsW(Wide));
    EXPECT_TRUE(FileExistsSafeW(Japanese));
    EXPECT_FALSE(FileExistsW(PathOf("sub")));
    EXPECT_FALSE(FileExistsW(PathOf("missing")));
    EXPECT_FALSE(FileExistsW(PathOf("dangling")));
    EXPECT_FALSE(FileExistsW(""));
    EXPECT_TRUE(DirectoryExistsW(PathOf("sub")));
    EXPECT_FALSE(DirectoryExistsW(Wide));

    EXPECT_TRUE(FileExistsA(Sjis(Japanese)));
    EXPECT_TRUE(FileExistsSafe(Sjis(Japanese)));
    EXPECT_FALSE(FileExistsSafe(""));
    EXPECT_TRUE(DirectoryExistsA(Sjis(PathOf("sub"))));
    EXPECT_FALSE(DirectoryExistsA(Sjis(Japanese)));
}

TEST_F(FileSystemTest, ReadOnlyAndAttributes) {
    const QString File = MakeFile("ro.txt");
    const QString Writable = MakeFile("rw.txt");
    ASSERT_TRUE(QFile::setPermissions(File, QFileDevice::ReadOwner));

    EXPECT_TRUE(HasReadOnlyAttrW(File));
    EXPECT_FALSE(HasReadOnlyAttrW(Writable));
    // For a missing path HasReadOnlyAttrW answers true and IsReadOnlyFileW false, so only the
    // second tells that a read-only file is really there.
    EXPECT_TRUE(HasReadOnlyAttrW(PathOf("missing")));
    EXPECT_TRUE(IsReadOnlyFileW(File));
    EXPECT_FALSE(IsReadOnlyFileW(PathOf("missing")));

    EXPECT_TRUE(HasFileAttr(Sjis(File), faReadOnly));
    EXPECT_FALSE(HasFileAttr(Sjis(Writable), faReadOnly));
    // An empty mask holds even for a missing path, so a true result with mask 0 is no proof that
    // the file exists.
    EXPECT_TRUE(HasFileAttr(Sjis(PathOf("missing")), 0));
    EXPECT_FALSE(HasFileAttr(Sjis(PathOf("missing")), faReadOnly));
    EXPECT_EQ(FileAttributesW(PathOf("missing")), faInvalid);
    // Masked, because the folder may carry other attribute bits as well.
    EXPECT_EQ(FileAttributesW(Base) & faDirectory, faDirectory);
}

TEST_F(FileSystemTest, SearchMasksAndAttributes) {
    MakeFile("a.txt");
    MakeFile("B.TXT");
    MakeFile("noext");
    MakeFile(".hidden");
    MakeFolder("folder");
    // The link points to the folder that holds it, a cycle that a walk following links would never
    // leave.
    MakeLink(".", "loop");
    // A pipe is neither a regular file nor a folder, and the search has to report it as a system
    // file rather than drop it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("pipe")).constData(), 0600), 0);

    const auto Everything = Listed("*.*", faAnyFile);
    // The mask "*.*" also takes names without a dot, such as "noext" and "folder". The entries "."
    // and ".." are not reported.
    EXPECT_EQ(Everything.keys(), (QStringList{".hidden", "B.TXT", "a.txt", "folder", "loop", "noext", "pipe"}));
    EXPECT_EQ(Everything["folder"], faDirectory);
    EXPECT_EQ(Everything[".hidden"], faHidden);
    EXPECT_EQ(Everything["pipe"], faSysFile);
    // A link to a folder is shown as one but marked, so a walk does not go round through it.
    EXPECT_EQ(Everything["loop"], faDirectory | faSymLink);

    // The attribute word widens the search instead of filtering for a match: with 0, the hidden
    // file, the folder, the link and the pipe all drop out and plain files remain.
    EXPECT_EQ(Listed("*.*", 0).keys(), (QStringList{"B.TXT", "a.txt", "noext"}));
    // Masks ignore case, so "*.txt" finds B.TXT too.
    EXPECT_EQ(Listed("*.txt", 0).keys(), (QStringList{"B.TXT", "a.txt"}));
    EXPECT_EQ(Listed("?.t?t", 0).keys(), (QStringList{"B.TXT", "a.txt"}));
    // A trailing ".*" matches a name that has no extension at all.
    EXPECT_EQ(Listed("noext.*", 0).keys(), (QStringList{"noext"}));
    EXPECT_EQ(Listed("a.txt", 0).keys(), (QStringList{"a.txt"}));
    EXPECT_TRUE(Listed("*.zip", faAnyFile).isEmpty());

    TSearchRecW F;
    // A missing folder and an existing folder without a match give different errors. A plain name
    // that is not there fails in the same way as a mask.
    EXPECT_EQ(FindFirstW(PathOf("missing/*.*"), faAnyFile, F), ErrorPathNotFound);
    EXPECT_EQ(FindFirstW(PathOf("*.zip"), faAnyFile, F), ErrorFileNotFound);
    EXPECT_EQ(FindFirstW(PathOf("nothing.here"), faAnyFile, F), ErrorFileNotFound);
    ASSERT_EQ(FindFirstW(PathOf("a.txt"), 0, F), 0);
    EXPECT_EQ(F.Size, 4);
    EXPECT_NE(F.Time, 0);
    // A name without wildcards gives a single match, and the next call reports the end.
    EXPECT_EQ(FindNextW(F), ErrorNoMoreFiles);
    FindCloseW(F);
    // The repeated close is deliberate: a record that is already closed must be accepted.
    FindCloseW(F);
}

TEST_F(FileSystemTest, SizesAreSixtyFourBit) {
    const QString Big = PathOf("big.bin");
    {
        QFile File(Big);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        // 5 << 30 is 5,368,709,120, more than 32 bits can hold; cut to 32 bits it would read as 1
        // GiB. The cast comes before the shift so that the shift itself does not overflow an int.
        // The enclosing block closes the file before its size is asked for by path.
        ASSERT_TRUE(File.resize(qint64(5) << 30));  // sparse: no disk space used
    }
    EXPECT_EQ(GetFileSizeW(Big), qint64(5) << 30);
    TSearchRecW F;
    ASSERT_EQ(FindFirstW(Big, faAnyFile, F), 0);
    EXPECT_EQ(F.Size, qint64(5) << 30);

    EXPECT_EQ(GetFileSizeW(MakeFile("small", "12345")), 5);
    // A missing or empty name gives -1 and a folder gives 0, so 0 alone does not mean an empty
    // file.
    EXPECT_EQ(GetFileSizeW(PathOf("missing")), -1);
    EXPECT_EQ(GetFileSizeW(""), -1);
    MakeFolder("folder");
    EXPECT_EQ(GetFileSizeW(PathOf("folder")), 0);
}

TEST_F(FileSystemTest, FullNamesAndTheCurrentFolder) {
    // Kept so that the last line can put it back; tests that run later in the same process share
    // the current folder.
    const QString Saved = GetCurrentDirW();
    MakeFolder("a/b");
    // c.txt was never made: a name can be expanded before its file exists.
    EXPECT_EQ(ExpandFileNameInDirW(PathOf("a"), "b/../c.txt"), PathOf("a/c.txt"));
    EXPECT_EQ(ExpandFileNameInDirW(PathOf("a"), "/x/y"), "/x/y");
    // An empty name stays empty instead of turning into the folder itself.
    EXPECT_EQ(ExpandFileNameInDirW(PathOf("a"), ""), "");
    // A name starting with ':' is a name in the folder, not one of the toolkit's resources.
    EXPECT_EQ(ExpandFileNameInDirW(PathOf("a"), ":c.txt"), PathOf("a/:c.txt"));
    EXPECT_EQ(ExpandFileNameInDirW(PathOf("a"), ":b/"), PathOf("a/:b/"));
    // The current folder is shared by the whole process: expanding never changes it.
    EXPECT_EQ(GetCurrentDirW(), Saved);
    ASSERT_TRUE(SetCurrentDirW(PathOf("a")));
    // The trailing slash is kept. The expected text is built from GetCurrentDirW because the
    // system may report the folder with links resolved, unlike PathOf("a").
    EXPECT_EQ(ExpandFileNameW("b/"), GetCurrentDirW() + "/b/");
    EXPECT_EQ(ExpandFileNameW("/x/./y//z"), "/x/y/z");
    EXPECT_EQ(ExpandFileNameW(""), "");
    EXPECT_EQ(ExpandFileNameW(":memo"), GetCurrentDirW() + "/:memo");
    EXPECT_FALSE(SetCurrentDirW(PathOf("missing")));
    ASSERT_TRUE(SetCurrentDirW(Saved));
}

TEST_F(FileSystemTest, NearestExistingFolder) {
    MakeFolder("a");
    EXPECT_EQ(GetExistingDirW(PathOf("a")), PathOf("a"));
    // The missing y and x are dropped until "a/" is left, with its slash; a path that already
    // exists comes back as it was given.
    EXPECT_EQ(GetExistingDirW(PathOf("a/x/y/")), PathOf("a/"));
}

TEST_F(FileSystemTest, ForcingAFolderMakesEveryMissingParentAndRefusesAnEmptyName) {
    EXPECT_TRUE(ForceFoldersW(PathOf("made/x/y")));
    EXPECT_TRUE(DirectoryExistsW(PathOf("made/x/y")));
    EXPECT_TRUE(ForceFoldersW(PathOf("made/x"))) << "an existing folder is no failure";
    try {
        // An empty name must raise, not return false, so the line after this call is reached only
        // when the check fails.
        ForceFoldersW(QString());
        ADD_FAILURE() << "an empty name was accepted";
    } catch (const EFolderCreateError& Error) {
        EXPECT_STREQ(Error.what(), "ディレクトリを作成できません");
    }
}

TEST_F(FileSystemTest, ShortcutsAreSymbolicLinks) {
    const QString Target = MakeFile("target.txt");
    MakeLink(Target, "link");
    EXPECT_EQ(GetLinkTargetW(PathOf("link")), Target);
    // The blanks and the tab around the name are trimmed before the link is followed.
    EXPECT_EQ(NormalizeFileNameW("  " + PathOf("link") + "\t"), Target);
    // A file that is no link is its own target, so callers need not test for a link first.
    EXPECT_EQ(GetLinkTargetW(Target), Target);
}

TEST_F(FileSystemTest, DrivesAnswerFromTheirMounts) {
    EXPECT_TRUE(IsDriveReadyW(Base));
    EXPECT_TRUE(IsDriveReady(Sjis(Base)));
    // A path whose parent is missing belongs to no drive, and each query has its own answer for
    // that: false here, -1 for the size and dtNoRootDir for the type.
    EXPECT_FALSE(IsDriveReadyW(PathOf("missing/deeper")));
    EXPECT_GT(DiskSizeW(Base), 0);
    EXPECT_EQ(DiskSizeW(PathOf("missing/deeper")), -1);
    EXPECT_EQ(GetDriveTypeW(PathOf("missing/deeper")), dtNoRootDir);
    EXPECT_NE(GetDriveTypeW(Base), dtRemote);
    EXPECT_FALSE(IsNetworkDrive(Sjis(Base)));
    EXPECT_FALSE(ConnectNetworkShare(R"(\\srv\share\a)"));
}

} // namespace
