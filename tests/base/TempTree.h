/*
 * Gives a file test its own empty folder and helpers that create files, folders and links by names
 * relative to it. SetUp has to pass first, because the helpers build their paths on the Base it
 * stores.
 */
#pragma once
// A temporary folder tree for file tests; it is removed with the fixture.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

class TempTree : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        // Symbolic links in the temporary path are resolved here, so paths built from Base equal
        // canonical paths of the same files.
        Base = QDir(Root.path()).canonicalPath();
    }

    QString PathOf(const QString& Name) const { return Base + u'/' + Name; }

    QString MakeFile(const QString& Name, const QByteArray& Bytes = "data") const {
        QFile File(PathOf(Name));
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        EXPECT_EQ(File.write(Bytes), Bytes.size());
        return File.fileName();
    }

    QByteArray Contents(const QString& Name) const {
        QFile File(PathOf(Name));
        // A file that cannot be opened gives the same empty result as an empty file.
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    void MakeFolder(const QString& Name) const { ASSERT_TRUE(QDir(Base).mkpath(Name)); }

    // Target is stored as given, so a relative one is resolved from the folder that holds the
    // link.
    void MakeLink(const QString& Target, const QString& Name) const {
        ASSERT_EQ(::symlink(QFile::encodeName(Target).constData(), QFile::encodeName(PathOf(Name)).constData()), 0);
    }

    QTemporaryDir Root;
    QString Base;
};
