// Name helpers in both spellings: Windows names as stored lists hold them, native names as the
// file system has them.
#include "base/system/PathHelpers.h"
#include "base/system/UnicodeFiles.h"
#include "base/controls/UnicodeTextOutput.h"

#include <gtest/gtest.h>

namespace {

// Passing the style explicitly lets both spellings be checked on whichever system runs the tests.
constexpr PathStyle Win = PathStyle::Windows;
constexpr PathStyle Posix = PathStyle::Posix;

struct NamePartsCase {
    PathStyle Style;
    const char* Name;
    const char* Ext;
    const char* Path;
    const char* Dir;
    const char* File;
};

// A point in a folder name starts no extension, so C:\a.b\c has none. A drive colon ends the path
// even without a backslash: C:x.ini splits into C: and x.ini.
TEST(PathNames, PartsOfAName) {
    const NamePartsCase Cases[] = {
        {Win, R"(C:\a\c.txt)", ".txt", R"(C:\a\)", R"(C:\a)", "c.txt"},
        {Win, R"(C:\a.b\c)", "", R"(C:\a.b\)", R"(C:\a.b)", "c"},
        {Win, R"(C:\b)", "", R"(C:\)", R"(C:\)", "b"},
        {Win, R"(C:\)", "", R"(C:\)", R"(C:\)", ""},
        {Win, R"(C:x.ini)", ".ini", "C:", "C:", "x.ini"},
        {Win, R"(\\srv\sh\f)", "", R"(\\srv\sh\)", R"(\\srv\sh)", "f"},
        {Win, "plain", "", "", "", "plain"},
        {Posix, "/a/c.txt", ".txt", "/a/", "/a", "c.txt"},
        {Posix, "/a.b/c", "", "/a.b/", "/a.b", "c"},
        {Posix, "/b", "", "/", "/", "b"},
        {Posix, "/", "", "/", "/", ""},
        // Backslashes and colons are ordinary characters of a native name.
        {Posix, R"(/d/C:\x.y\z)", ".y\\z", "/d/", "/d", R"(C:\x.y\z)"},
        {Posix, "/home/u/.profile", ".profile", "/home/u/", "/home/u", ".profile"},
    };
    for (const NamePartsCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Name = QString::fromUtf8(C.Name);
        EXPECT_EQ(ExtractFileExtW(Name, C.Style), QString::fromUtf8(C.Ext));
        EXPECT_EQ(ExtractFilePathW(Name, C.Style), QString::fromUtf8(C.Path));
        EXPECT_EQ(ExtractFileDirW(Name, C.Style), QString::fromUtf8(C.Dir));
        EXPECT_EQ(ExtractFileNameW(Name, C.Style), QString::fromUtf8(C.File));
    }
}

TEST(PathNames, ExtensionsAndDelimiters) {
    EXPECT_EQ(ChangeFileExtW(R"(C:\a.b\c)", ".ini", Win), R"(C:\a.b\c.ini)");
    EXPECT_EQ(ChangeFileExtW(R"(C:\a\c.txt)", ".bak", Win), R"(C:\a\c.bak)");
    EXPECT_EQ(ChangeFileExtW("/a.b/c", ".ini", Posix), "/a.b/c.ini");
    // Only the last extension is replaced, and an empty one removes the point with it.
    EXPECT_EQ(ChangeFileExtW("/a/c.tar.gz", "", Posix), "/a/c.tar");

    // Positions count from 1, as in Pascal strings: 0 lies before the text and 3 past its two
    // characters, and both give false.
    EXPECT_FALSE(IsPathDelimiterW(R"(\a)", 0, Win));
    EXPECT_TRUE(IsPathDelimiterW(R"(\a)", 1, Win));
    EXPECT_FALSE(IsPathDelimiterW(R"(\a)", 3, Win));
    EXPECT_FALSE(IsPathDelimiterW(R"(\a)", 1, Posix));

    // An empty name gains a delimiter too, which turns it into the root, so callers must test for
    // empty first.
    EXPECT_EQ(IncludeTrailingPathDelimiterW("", Win), R"(\)");
    EXPECT_EQ(IncludeTrailingPathDelimiterW(R"(C:\a\)", Win), R"(C:\a\)");
    EXPECT_EQ(IncludeTrailingPathDelimiterW("/a", Posix), "/a/");
    // Removes a single delimiter, so one of the two stays; ExcludeTrailingBackslashesW below
    // removes the whole run.
    EXPECT_EQ(ExcludeTrailingPathDelimiterW(R"(C:\a\\)", Win), R"(C:\a\)");
    EXPECT_EQ(ExcludeTrailingPathDelimiterW(R"(/a\)", Posix), R"(/a\)");
}

// A trailing delimiter does not count in either style; letter case counts only in native names.
TEST(PathNames, SamePathNameFoldsCaseOnlyInWindowsNames) {
    EXPECT_TRUE(SamePathName(R"(C:\Temp\)", R"(c:\temp)", Win));
    EXPECT_FALSE(SamePathName(R"(C:\Temp)", R"(C:\Temp2)", Win));
    EXPECT_TRUE(SamePathName("/tmp/a/", "/tmp/a", Posix));
    EXPECT_FALSE(SamePathName("/tmp/A", "/tmp/a", Posix));
    // Two names that code page 932 cannot write stay apart.
    EXPECT_FALSE(SamePathName(QString::fromUtf8("/tmp/\u00e9"), QString::fromUtf8("/tmp/\u00e8"), Posix));
}

TEST(PathNames, TrailingDelimitersAndNormalising) {
    EXPECT_EQ(ExcludeTrailingBackslashesW(R"(C:\a\\\)", Win), R"(C:\a)");
    // Nothing but delimiters becomes empty in Windows style, while the native style keeps one
    // slash as the root.
    EXPECT_EQ(ExcludeTrailingBackslashesW(R"(\\)", Win), "");
    EXPECT_EQ(ExcludeTrailingBackslashesW("/a//", Posix), "/a");
    EXPECT_EQ(ExcludeTrailingBackslashesW("//", Posix), "/");
    EXPECT_EQ(ShortToLongPathW(R"(C:\PROGRA~1\)", Win), R"(C:\PROGRA~1)");
    // Blanks, tabs and line ends around the name go, and then the trailing slash; the file need
    // not exist.
    EXPECT_EQ(NormalizeFileNameW(QString::fromUtf8(" \t/no/such/file.txt/ \r\n"), Posix), "/no/such/file.txt");
    EXPECT_EQ(GetLinkTargetW(R"(x.LNK)"), "x.LNK");
}

// The network test is also true for a name with neither drive nor root, even an empty one. It
// therefore says nothing about a real share unless HasDriveOrIsNetworkPathW is true as well.
TEST(PathNames, DrivesAndNetworkNames) {
    struct Case {
        PathStyle Style;
        const char* Path;
        bool HasDriveOrNetwork;
        bool Network;
    };
    const Case Cases[] = {
        {Win, R"(C:\a.txt)", true, false},
        {Win, R"(\\srv\share\a.txt)", true, true},
        {Win, "a.txt", false, true},
        {Win, "", false, true},
        {Posix, "/a.txt", true, false},
        {Posix, "//srv/share/a.txt", true, true},
        {Posix, "a.txt", false, true},
        {Posix, R"(C:\a.txt)", false, true},
        {Posix, "", false, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Path);
        EXPECT_EQ(HasDriveOrIsNetworkPathW(C.Path, C.Style), C.HasDriveOrNetwork);
        EXPECT_EQ(IsNetworkPathW(C.Path, C.Style), C.Network);
        // This variant must agree with the W one on every row.
        EXPECT_EQ(IsNetworkPath(C.Path, C.Style), C.Network);
    }
    // For a network name, server and share together take the place of the drive.
    EXPECT_EQ(ExtractFileDriveW(R"(\\srv\sh\f)", Win), R"(\\srv\sh)");
    EXPECT_EQ(ExtractFileDriveW(R"(C:\f)", Win), "C:");
    EXPECT_EQ(ExtractFileDriveW(R"(C:\f)", Posix), "");
}

// The parent keeps its trailing delimiter, and a delimiter at the end of the input makes no
// difference. A root has no parent and gives an empty name, which lets a loop that climbs upwards
// end.
TEST(PathNames, ParentFoldersStopAtTheRoot) {
    EXPECT_EQ(ExtractParentDirW(R"(C:\a\b)", Win), R"(C:\a\)");
    EXPECT_EQ(ExtractParentDirW(R"(C:\a\b\)", Win), R"(C:\a\)");
    EXPECT_EQ(ExtractParentDirW(R"(C:\a)", Win), R"(C:\)");
    EXPECT_EQ(ExtractParentDirW(R"(C:\)", Win), "");
    EXPECT_EQ(ExtractParentDirW("", Win), "");
    EXPECT_EQ(ExtractParentDirW("/a/b/", Posix), "/a/");
    EXPECT_EQ(ExtractParentDirW("/a", Posix), "/");
    EXPECT_EQ(ExtractParentDirW("/", Posix), "");
    EXPECT_EQ(ExtractParentDirW("a", Posix), "");

    // Nothing of a missing drive exists: the search ends empty instead of looping on "X:\".
    EXPECT_EQ(GetExistingDirW(R"(X:\a\b\)", Win), "");
    // The search climbs past the missing folders to the root, which exists.
    EXPECT_EQ(GetExistingDirW("/no-such-folder-here/a/b/", Posix), "/");
}

// Names are Shift_JIS bytes here, so a forbidden code counts only where it is a character of its
// own, not as the second byte of a pair.
TEST(PathNames, FileNameCharacters) {
    const char* const Valid[] = {"a.txt", "\x95\x5c.txt" /* second byte "\" */, "\x83\x7c" /* second byte "|" */,
                                 "a\x1b" "b", "a\x81\x40" "b"};
    const char* const Invalid[] = {"a;b.txt", "a\xa4" "b", "a\\b", "a:b", "a\"b", "a\x1a" "b", "a\x01", "?"};
    for (const char* Name : Valid)
        EXPECT_TRUE(IsValidFileName(Name)) << Name;
    for (const char* Name : Invalid)
        EXPECT_FALSE(IsValidFileName(Name)) << Name;

    EXPECT_EQ(RemoveInvalidFileNameChars("a*b?c"), "abc");
    // The pair 95 5c survives although its second byte equals a backslash, and 1b stays while 1a
    // is removed.
    EXPECT_EQ(RemoveInvalidFileNameChars("<\x95\x5c\x1a\x1b|>"), "\x95\x5c\x1b");

    std::string Text = R"(a\b\c)";
    // Changes the text in place and returns the number of characters replaced.
    EXPECT_EQ(ReplaceCharInPlace(Text, '\\', '/'), 2);
    EXPECT_EQ(Text, "a/b/c");
    EXPECT_EQ(SlashToBackslash("a/b"), R"(a\b)");
    EXPECT_EQ(BackslashToSlash(R"(a\b)"), "a/b");
}

TEST(PathNames, MinimizedNamesDropFoldersThenTheDrive) {
    // Width is measured through a callback; counting characters makes the limits here exact.
    const auto Length = [](const QString& Text) { return int(Text.size()); };
    const QString Full = R"(C:\Program Files\Editor\Data\file.txt)";
    const char* const Steps[] = {
        R"(C:\Program Files\Editor\Data\file.txt)", R"(C:\...\Editor\Data\file.txt)", R"(C:\...\Data\file.txt)",
        R"(C:\...\file.txt)", R"(...\file.txt)", "file.txt",
    };
    for (const char* Step : Steps) {
        const QString Expected = QString::fromUtf8(Step);
        // Each limit equals the length of one step, so the result must be the longest form that
        // still fits.
        EXPECT_EQ(MinimizeNameW(Full, Length, int(Expected.size()), Win), Expected);
    }
    // The bare file name is the shortest form and is returned even when it does not fit.
    EXPECT_EQ(MinimizeNameW(Full, Length, 0, Win), "file.txt");
    // /.../file.txt has 13 characters and fits into 14; keeping doc as well would take 17.
    EXPECT_EQ(MinimizeNameW("/usr/share/doc/file.txt", Length, 14, Posix), "/.../file.txt");
    EXPECT_EQ(MinimizeNameW("/usr/share/doc/file.txt", Length, 0, Posix), "file.txt");
    EXPECT_EQ(CutFirstDirectoryW(R"(\)", Win), "");
}

} // namespace
