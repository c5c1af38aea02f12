// The settings file seen from a whole start and exit of the main window: a damaged file is kept
// aside, told once and replaced at start by a sound one; a folder that cannot be written lets the
// window start and is told once; an exit replaces the file once.
#include "tests/mainwindow/MainWindowFixture.h"

#include "platform/Registry.h"
#include "platform/RegistryText.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsStoreCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

QByteArray FileBytes(const QString& Name) {
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Counts how often a file is made, replaced (renamed onto its name) or written in place from now on.
class TFileWriteCounter {
public:
    explicit TFileWriteCounter(const QString& FileName)
        : FName(QFileInfo(FileName).fileName().toLocal8Bit()), FFd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(FFd, QFile::encodeName(QFileInfo(FileName).absolutePath()).constData(),
                          IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~TFileWriteCounter() { ::close(FFd); }
    TFileWriteCounter(const TFileWriteCounter&) = delete;
    TFileWriteCounter& operator=(const TFileWriteCounter&) = delete;

    int Count() {
        alignas(inotify_event) char Buffer[8192];
        for (ssize_t Size; (Size = ::read(FFd, Buffer, sizeof Buffer)) > 0;)
            for (char* At = Buffer; At < Buffer + Size;) {
                const auto* Event = reinterpret_cast<const inotify_event*>(At);
                if (Event->len > 0 && FName == Event->name)
                    ++FCount;
                At += sizeof(inotify_event) + Event->len;
            }
        return FCount;
    }

private:
    QByteArray FName;
    int FFd;
    int FCount = 0;
};

class SettingsStoreStart : public MainWindowTest {
protected:
    QStringList Told;

    void SetUp() override {
        MainWindowTest::SetUp();
        ReportSettingsStore = [this](const QString& Text) { Told << Text; };
    }
    QString HiveFile() const { return RegistryHiveOf(HKEY_CURRENT_USER).FileName(); }
};

// Over two starts (the second one a program of its own, reading the files afresh), a damaged file,
// the user's or the machine's, is told once and kept aside once, and the first start leaves a sound
// file with what could be read, even though it changes nothing itself.
TEST_F(SettingsStoreStart, ADamagedFileIsToldAndKeptAsideOnceThenReplacedBySoundOne) {
    const auto Sound = [](const QByteArray& Hive) {
        return "[" + Hive + "\\Software\\Morva\\Quillet\\MAIN]\n"
                            "\"FKeep\"=\"kept\"\n"
                            "\"FBlob\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,19,\\\n"
                            "  1a,1b,1c\n\n";
    };
    const QByteArray User = Sound("HKEY_CURRENT_USER"), Machine = Sound("HKEY_LOCAL_MACHINE");
    const struct {
        const char* Name;
        const char* Hive;
        QByteArray Bytes;
    } Cases[] = {
        {"not UTF-8", "HKEY_CURRENT_USER", QByteArray(User).insert(User.indexOf("kept"), "\xff\xfe")},
        {"cut inside a line", "HKEY_CURRENT_USER", User.left(User.indexOf("1a,1b") + 5)},
        {"machine file cut", "HKEY_LOCAL_MACHINE", Machine.left(Machine.indexOf("1a,1b") + 5)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Folder = Dir.filePath(QString::fromLatin1("registry-") + Case.Name);
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QFile::link(Folder, Folder + "-again"));
        SetRegistryFolder(Folder);
        const QString File = QDir(Folder).filePath(QString::fromLatin1(Case.Hive) + ".reg");
        {
            QFile Damaged(File);
            ASSERT_TRUE(Damaged.open(QIODevice::WriteOnly));
            Damaged.write(Case.Bytes);
        }
        Told.clear();
        ShowAndSettle(MakeForm());
        ASSERT_EQ(Told.size(), 1) << Told.join("\n").toStdString();
        EXPECT_TRUE(Told.front().contains(QStringLiteral("壊れていた"))) << Told.front().toStdString();
        EXPECT_TRUE(Told.front().contains(File)) << Told.front().toStdString();
        const QStringList Kept = QDir(Folder).entryList({"*.broken-*"});
        ASSERT_EQ(Kept.size(), 1);
        EXPECT_TRUE(Told.front().contains(Kept.front()));
        EXPECT_EQ(FileBytes(QDir(Folder).filePath(Kept.front())), Case.Bytes);
        const QByteArray Written = FileBytes(File);
        bool Damaged = true;
        HiveFromText(Written, Case.Hive, &Damaged);
        EXPECT_FALSE(Damaged) << "a sound file replaced the damaged one at start:\n" << Written.constData();
        EXPECT_TRUE(Written.contains("kept\"\n")) << "with what could be read";
        CloseForm();

        SetRegistryFolder(Folder + "-again");
        ShowAndSettle(MakeForm());
        CloseForm();
        EXPECT_EQ(Told.size(), 1) << Told.join("\n").toStdString();
        EXPECT_EQ(QDir(Folder).entryList({"*.broken-*"}), Kept);
    }
}

// A settings file that cannot be written: the window starts on what could be read, says once that
// settings are not kept, and its start and exit leave the files as they were. A link to a file that
// is no settings file counts as such, not as a damaged settings file to replace.
TEST_F(SettingsStoreStart, AFileThatCannotBeWrittenLetsTheWindowStartAndIsToldOnce) {
    WriteTestFile(Dir, "plain", "a file where the settings folder would be");
    WriteTestFile(Dir, "notes.txt", "a shopping list\nnot a settings file\n");
    const struct {
        const char* Name;
        QString Folder;
        std::function<void(const QString& File)> Make;
    } Cases[] = {
        {"a folder below a plain file", Dir.filePath("plain/registry"), [](const QString&) {}},
        {"a folder in the file's place", Dir.filePath("folder-in-place"),
         [](const QString& File) { ASSERT_TRUE(QDir().mkpath(File)); }},
        {"a link to a file that is no settings file", Dir.filePath("link"),
         [this](const QString& File) { ASSERT_TRUE(QFile::link(Dir.filePath("notes.txt"), File)); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetRegistryFolder(Case.Folder);
        QDir().mkpath(Case.Folder);
        Case.Make(HiveFile());
        const QStringList Before = QDir(Case.Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        Told.clear();
        ShowAndSettle(MakeForm());
        EXPECT_TRUE(Form->isVisible());
        ASSERT_EQ(Told.size(), 1) << Told.join("\n").toStdString();
        EXPECT_TRUE(Told.front().contains(QStringLiteral("保存されません"))) << Told.front().toStdString();
        Form->move(Form->pos() + QPoint(13, 7));
        EXPECT_TRUE(Form->close());
        CloseForm();
        EXPECT_EQ(Told.size(), 1);
        EXPECT_EQ(QDir(Case.Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), Before);
    }
    EXPECT_EQ(FileBytes(Dir.filePath("notes.txt")), "a shopping list\nnot a settings file\n");
}

// Reading a setting that is not stored yet gives its default and writes nothing: on a fresh home the
// first start writes the file only for what it stores (the colouring schemes' lists, once).
TEST_F(SettingsStoreStart, AFreshHomesStartWritesTheFileOnlyForWhatItStores) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(HiveFile()).absolutePath()));
    TFileWriteCounter Writes(HiveFile());
    ShowAndSettle(MakeForm());
    EXPECT_EQ(Writes.Count(), 1);
}

TEST_F(SettingsStoreStart, AnExitReplacesTheFileOnce) {
    ShowAndSettle(MakeForm());
    Form->move(Form->pos() + QPoint(13, 7));
    Prefs.FFindStrList.Add("looked for");
    TFileWriteCounter Writes(HiveFile());
    EXPECT_TRUE(Form->close());
    CloseForm();
    EXPECT_EQ(Writes.Count(), 1);
}

} // namespace
