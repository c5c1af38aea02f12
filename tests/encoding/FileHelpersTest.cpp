/*
 * Tests small file and interface helpers against literal tables and real files in temporary
 * folders. CheckFileOpenMode is taken through its three answers: 0 for a writable file, 1 for one
 * that can only be read and 9 for a missing one. The file tests change process-wide state or
 * permissions, so the order of their steps matters.
 */
#include "encoding/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(FileHelpers, DecodeDigitFlags) {
    // Each decimal place is read separately: hundreds set moMatchCase, tens moWholeWord, and ones
    // moRegexp, joined by moFuzzy for 5 and 9. Thus "15" is whole word, regexp and fuzzy, while
    // text that is no number, or a negative one, sets nothing.
    const std::pair<const char*, TMorvaExSearchOptions> rows[] = {
        {"0", {}},
        {"101", moMatchCase | moRegexp},
        {"15", moWholeWord | moRegexp | moFuzzy},
        {"114", moMatchCase | moWholeWord | moRegexp},
        {"9", moRegexp | moFuzzy},
        {"x", {}},
        {"", {}},
        {"-3", {}},
    };
    for (const auto& [digits, options] : rows)
        EXPECT_EQ(DecodeDigitFlags(QString::fromLatin1(digits)), options) << digits;
}

// An empty file of that name in the folder; its path.
QString EmptyFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

TEST(FileHelpers, CheckFileOpenMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = EmptyFile(dir, QStringLiteral("a.txt"));
    EXPECT_EQ(CheckFileOpenMode(path), 0);
    EXPECT_EQ(CheckFileOpenMode(dir.filePath(QStringLiteral("missing.txt"))), 9);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.txt")))) << "the check creates nothing";
    {
        // An editor of ours holding the file under its lock leaves it to be read only.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        // Zeroed fields make the lock cover the whole file, and l_pid must be 0 for this kind of
        // lock.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        // An open-file-description lock conflicts even with another open in the same process; a
        // classic record lock would not.
        ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
        EXPECT_EQ(CheckFileOpenMode(path), 1);
        ::close(fd);
        EXPECT_EQ(CheckFileOpenMode(path), 0);
    }
    // A read-only file (the administrator may write any file, so only others can see this).
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    if (::geteuid() != 0) {
        EXPECT_EQ(CheckFileOpenMode(path), 1);
    }
}

TEST(FileHelpers, RelativeNamesAndCurrentFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = EmptyFile(dir, QStringLiteral("b.txt"));
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString saved = QDir::currentPath();
    SetCurrentDirToFileDir(path);
    // Canonical paths, because the temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_FALSE(IsRelativeExistingFile(QStringLiteral("b.txt"))) << "it exists as given";
    EXPECT_FALSE(IsRelativeExistingFile(path));
    EXPECT_FALSE(IsRelativeExistingFile(QStringLiteral("nothing.txt")));
    QDir::setCurrent(saved);
}

TEST(FileHelpers, SmallHelpers) {
    // The pen grows by one for every 13 units of cell size and stays at 3 from 27 on.
    const std::pair<int, int> widths[] = {{0, 1}, {13, 1}, {14, 2}, {26, 2}, {27, 3}, {100, 3}};
    for (const auto& [cell, pen] : widths)
        EXPECT_EQ(MarkPenWidth(cell), pen) << cell;
    EXPECT_TRUE(SameTextW(QStringLiteral("Straße.TXT"), QStringLiteral("straße.txt")));
    EXPECT_FALSE(SameTextW(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_TRUE(IsShiftOrAltDown(Qt::ShiftModifier));
    EXPECT_TRUE(IsShiftOrAltDown(Qt::AltModifier | Qt::ControlModifier));
    EXPECT_FALSE(IsShiftOrAltDown(Qt::ControlModifier));
}

} // namespace
