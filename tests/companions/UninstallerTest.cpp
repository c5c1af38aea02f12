// The uninstaller on registry fixtures: what it removes, what it gives back and what it leaves alone.
#include "platform/Registry.h"
#include "companions/Uninstaller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kViewSourceKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Internet Explorer\\View Source Editor\\Editor Name");

// Every file below Folder (links followed) with a hash of its bytes.
std::map<QString, QByteArray> Snapshot(const QString& Folder) {
    // Keyed by relative path, so two snapshots are equal only when the same files hold the same
    // bytes: a file added, removed or altered makes them differ. Empty folders do not show.
    std::map<QString, QByteArray> Files;
    QDirIterator Walk(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (Walk.hasNext()) {
        QFile File(Walk.next());
        File.open(QIODevice::ReadOnly);
        Files[QDir(Folder).relativeFilePath(File.fileName())] = QCryptographicHash::hash(File.readAll(), QCryptographicHash::Sha1);
    }
    return Files;
}

// Makes the key when it is missing, which lets the tests start from an empty registry folder.
void Write(HKEY Root, const QString& Key, const QString& Name, const QString& Value) {
    TRegistry Registry(Root);
    ASSERT_TRUE(Registry.OpenKey(Key, true));
    Registry.WriteString(Name, Value);
}

QString ViewSourceEditor() {
    TRegistry Registry(HKEY_LOCAL_MACHINE);
    // Opened without creating the key, so that looking does not alter the hives under test. A
    // missing key and an empty value both give an empty string.
    return Registry.OpenKey(kViewSourceKey, false) ? Registry.ReadString(QString()) : QString();
}

class UninstallerTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the first Write, so that the fixture's keys land in the temporary
        // folder.
        SetRegistryFolder(Settings.path());
        Write(HKEY_CURRENT_USER, QStringLiteral("\\Software\\Morva\\Quillet\\MAIN"), QStringLiteral("FTabStrong"), QStringLiteral("1"));
        // A key two levels down shows that the whole tree below Quillet goes, not just its direct
        // children. Sift7 shares the parent key Morva, and Other lies outside it.
        Write(HKEY_CURRENT_USER, QStringLiteral("\\Software\\Morva\\Quillet\\Oya\\Deep"), QStringLiteral("x"), QStringLiteral("y"));
        Write(HKEY_CURRENT_USER, QStringLiteral("\\Software\\Morva\\Sift7"), QStringLiteral("Mask"), QStringLiteral("*.txt"));
        Write(HKEY_CURRENT_USER, QStringLiteral("\\Software\\Other"), QStringLiteral("Kept"), QStringLiteral("1"));
    }
    // The folder setting outlives the test object, while Settings, and any folder a test set in
    // its place, is deleted.
    void TearDown() override { SetRegistryFolder(QString()); }

    QTemporaryDir Settings, Program;
};

TEST_F(UninstallerTest, TheEditorsSettingsGoAndTheGrepToolsStay) {
    Write(HKEY_LOCAL_MACHINE, kViewSourceKey, QString(), Program.filePath(QStringLiteral("LoadQuillet")));
    ASSERT_TRUE(PerformUninstall(Program.path()));
    TRegistry User;
    EXPECT_FALSE(User.KeyExists(QStringLiteral("\\Software\\Morva\\Quillet")));
    // The parent key has to survive because Sift7 still lives below it.
    EXPECT_TRUE(User.KeyExists(QStringLiteral("\\Software\\Morva")));
    ASSERT_TRUE(User.OpenKey(QStringLiteral("\\Software\\Morva\\Sift7"), false));
    EXPECT_EQ(User.ReadString(QStringLiteral("Mask")), QStringLiteral("*.txt"));
    EXPECT_TRUE(User.KeyExists(QStringLiteral("\\Software\\Other")));
    EXPECT_EQ(ViewSourceEditor(), QStringLiteral("notepad.exe"));

    // A second run finds nothing to do and writes nothing.
    const auto Before = Snapshot(Settings.path());
    ASSERT_TRUE(PerformUninstall(Program.path()));
    // Equal snapshots show that the second run neither rewrote a hive nor left a new file behind.
    EXPECT_EQ(Snapshot(Settings.path()), Before);
}

TEST_F(UninstallerTest, TheViewSourceEditorIsGivenBackOnlyWhenItIsThisLoader) {
    const QString Loader = Program.filePath(QStringLiteral("LoadQuillet"));
    // The whole path is compared, apart from letter case: the same program name in another folder,
    // or a longer name that merely begins with the loader's path, leaves the value alone.
    const struct {
        QString Value, After;
    } Cases[] = {
        {Loader, QStringLiteral("notepad.exe")},
        {Loader.toUpper(), QStringLiteral("notepad.exe")}, // letter case does not count
        {QStringLiteral("/usr/bin/other-editor"), QStringLiteral("/usr/bin/other-editor")},
        {QStringLiteral("/elsewhere/LoadQuillet"), QStringLiteral("/elsewhere/LoadQuillet")},
        {Loader + QStringLiteral(".bak"), Loader + QStringLiteral(".bak")},
    };
    for (const auto& Case : Cases) {
        // Each case overwrites the value left by the one before. The editor's own keys are gone
        // after the first pass, and the later runs must succeed without them.
        Write(HKEY_LOCAL_MACHINE, kViewSourceKey, QString(), Case.Value);
        ASSERT_TRUE(PerformUninstall(Program.path()));
        EXPECT_EQ(ViewSourceEditor(), Case.After) << Case.Value.toStdString();
    }
}

TEST_F(UninstallerTest, MissingKeysAreSkippedAndNoHiveIsMade) {
    QTemporaryDir Empty;
    // Turns away from the folder that SetUp filled, so the uninstaller meets no hive at all; the
    // empty snapshot then proves that it created no file.
    SetRegistryFolder(Empty.path());
    EXPECT_TRUE(PerformUninstall(Program.path()));
    EXPECT_TRUE(Snapshot(Empty.path()).empty());
}

// Settings files that hold nothing but a byte-order mark are damaged ones: the run goes through, each
// is kept aside, and nothing of the editor's is left.
TEST_F(UninstallerTest, SettingsFilesHoldingOnlyAByteOrderMarkAreReadAsDamaged) {
    QTemporaryDir Marked;
    SetRegistryFolder(Marked.path());
    for (const char* Name : {"HKEY_CURRENT_USER.reg", "HKEY_LOCAL_MACHINE.reg"}) {
        QFile File(QDir(Marked.path()).filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        // These three bytes are the UTF-8 byte-order mark, with no content after it.
        File.write("\xEF\xBB\xBF");
    }
    EXPECT_TRUE(PerformUninstall(Program.path()));
    TRegistry User;
    EXPECT_FALSE(User.KeyExists(QStringLiteral("\\Software\\Morva\\Quillet")));
    // No loader was registered in the damaged hive, so nothing is given back and notepad.exe must
    // not appear.
    EXPECT_EQ(ViewSourceEditor(), QString());
    // One file kept aside for each of the two hives written above.
    EXPECT_EQ(QDir(Marked.path()).entryList({QStringLiteral("*.broken-*")}).size(), 2);
}

TEST_F(UninstallerTest, NothingOutsideTheHivesChangesAlsoThroughLinks) {
    QTemporaryDir Outside;
    QDir(Outside.path()).mkpath(QStringLiteral("Template/sub"));
    for (const QString& Name : {QStringLiteral("FileRowColHistry.ini"), QStringLiteral("Template/sub/t.txt"), QStringLiteral("Keywords.txt")}) {
        QFile File(Outside.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        // Each file gets its own content, so the hashes would also reveal two files being swapped.
        File.write("outside " + Name.toUtf8());
    }
    const QDir Folder(Settings.path());
    ASSERT_TRUE(QFile::link(Outside.filePath(QStringLiteral("FileRowColHistry.ini")), Folder.filePath(QStringLiteral("FileRowColHistry.ini"))));
    ASSERT_TRUE(QFile::link(Outside.filePath(QStringLiteral("Template")), Folder.filePath(QStringLiteral("Template"))));
    // This link leads to the whole outside folder, so the files in it can be reached by more than
    // one path from the settings folder.
    ASSERT_TRUE(QFile::link(Outside.path(), Folder.filePath(QStringLiteral("Macro"))));
    // Written before the entries are listed, so that the hive file this creates is already among
    // EntriesBefore.
    Write(HKEY_LOCAL_MACHINE, kViewSourceKey, QString(), Program.filePath(QStringLiteral("LoadQuillet")));
    const auto OutsideBefore = Snapshot(Outside.path());
    // QDir::System also lists links whose target is gone, so a link left dangling would not drop
    // out of the list unnoticed.
    const QStringList EntriesBefore = Folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    ASSERT_TRUE(PerformUninstall(Program.path()));
    EXPECT_EQ(Snapshot(Outside.path()), OutsideBefore);
    EXPECT_EQ(Folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), EntriesBefore);
    // The list above compares names only; a link replaced by a real folder or file of the same
    // name would pass it and is caught here.
    EXPECT_TRUE(QFileInfo(Folder.filePath(QStringLiteral("Template"))).isSymLink());
    EXPECT_TRUE(QFileInfo(Folder.filePath(QStringLiteral("FileRowColHistry.ini"))).isSymLink());
}

} // namespace
