/*
 * Checks how a folder and a name or typed path are joined when the name may begin with a colon,
 * which Qt would otherwise read as a resource path. One test settles what counts as a single name,
 * two compare the joined strings, and the last opens a real file through them. FileInFolder keeps
 * a relative folder relative, while PathAgainstFolder gives an absolute, tidied path.
 */
#include "platform/FolderPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FolderPaths, WhatIsOneNameInAFolder) {
    // On Linux a backslash is an ordinary character in a name, and three dots have no special
    // meaning.
    for (const QString& name : {QStringLiteral("a"), QStringLiteral(":memo"), QStringLiteral(":"), QStringLiteral("..."),
                                QStringLiteral(".hidden"), QStringLiteral("a..b"), QStringLiteral("a\\b")})
        EXPECT_TRUE(IsNameInFolder(name)) << name.toStdString();
    // The last name starts with a NUL, where a system call would take the name to end.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                                QStringLiteral("/a"), QStringLiteral("a/"), QString(QChar(u'\0')) + u'a'})
        EXPECT_FALSE(IsNameInFolder(name)) << name.toStdString();
}

TEST(FolderPaths, ALeadingColonIsANameNotAResource) {
    // Relative folders are completed with the current folder, so the expected values are built
    // from it at run time.
    const QString current = QDir::currentPath();
    const struct {
        QString Folder, Name, File, Against;
    } cases[] = {
        {"/d", ":memo.kwd", "/d/:memo.kwd", "/d/:memo.kwd"},
        {"/d/", ":memo.kwd", "/d/:memo.kwd", "/d/:memo.kwd"},
        {"/", ":", "/:", "/:"},
        {"/d", "a", "/d/a", "/d/a"},
        {"", ":memo", "./:memo", current + "/:memo"},
        {"sub", ":memo", "sub/:memo", current + "/sub/:memo"},
        {":res", "a", ":res/a", current + "/:res/a"},
    };
    // Each row goes through both functions: for "sub" and ":memo" the first gives "sub/:memo" and
    // the second puts the current folder in front.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Folder + " + " + c.Name).toStdString());
        EXPECT_EQ(FileInFolder(c.Folder, c.Name), c.File);
        EXPECT_EQ(PathAgainstFolder(c.Folder, c.Name), c.Against);
    }
}

TEST(FolderPaths, ATypedPathIsTakenAgainstTheFolderUnlessItStartsWithASlash) {
    const struct {
        QString Folder, Path, Expected;
    } cases[] = {
        {"/d", "/x/y", "/x/y"},
        {"/d", "/x/../:y", "/:y"},
        {"/d", "../x", "/x"},
        {"/d", "a/./b/", "/d/a/b"},
        {"/d", ":a/../b", "/d/b"},
        {"/d/e", ":/x", "/d/e/:/x"},
    };
    // Dots are resolved as text: "/d" with "../x" gives "/x", though neither folder need exist.
    for (const auto& c : cases)
        EXPECT_EQ(PathAgainstFolder(c.Folder, c.Path), c.Expected) << c.Path.toStdString();
}

TEST(FolderPaths, AJoinedNameOpensTheFileInTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner scope closes the file, so its byte is written out before it is listed and read
        // again.
        QFile file(FileInFolder(dir.path(), QStringLiteral(":memo.kwd")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Listing the folder proves that the colon reached the disk as part of the name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral(":memo.kwd")});
    QFile again(PathAgainstFolder(dir.path(), QStringLiteral(":memo.kwd")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "x");
}

} // namespace
