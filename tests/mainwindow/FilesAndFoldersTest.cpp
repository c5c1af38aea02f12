// The folder lists and the folder above a path.
#include "mainwindow/FilesAndFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Fills a temporary folder with four empty files and one subfolder, then checks the two listing
// functions and the parent lookup against it.
TEST(FolderLists, MasksAreSortedAndEachPathComesOnce) {
    QTemporaryDir Dir;
    for (const char* Name : {"b.txt", "a.txt", "c.log", "d"})
        QFile(Dir.filePath(QString::fromLatin1(Name))).open(QIODevice::WriteOnly);
    QDir(Dir.path()).mkdir(QStringLiteral("sub"));
    const auto Path = [&Dir](const char* Name) { return Dir.filePath(QString::fromLatin1(Name)); };
    // a.txt fits both *.txt and a.*, yet it is listed once.
    EXPECT_EQ(ListFilesByMasks(Dir.path(), QStringLiteral("*.txt;*.TXT;a.*")), (QStringList{Path("a.txt"), Path("b.txt")}));
    // An empty mask takes the file without an extension too, but not the subfolder.
    EXPECT_EQ(ListFilesByMasks(Dir.path(), QString()),
              (QStringList{Path("a.txt"), Path("b.txt"), Path("c.log"), Path("d")}));
    EXPECT_EQ(ListSubfolders(Dir.path()), QStringList{Path("sub")});
    EXPECT_EQ(GetParentFolder(Path("sub")), Dir.path());
    EXPECT_EQ(GetParentFolder(QStringLiteral("/")), QString());
}
