// The settings file seen from a whole start and exit of the main window: a damaged file is kept
// aside, told once and not written at start; a folder that cannot be written lets the window start
// and is told once; an exit replaces the file once.
#include "tests/mainwindow/MainWindowFixture.h"

#include "platform/Registry.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsStoreCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

TEST_F(SettingsStoreStart, ADamagedFileIsKeptAsideToldOnceAndNotWrittenAtStart) {
    QByteArray Damaged = "[HKEY_CURRENT_USER\\Software\\Morva\\Quillet\\MAIN]\n\"FSizeTate\"=\"64";
    for (int i = 0; i < 300; ++i)
        Damaged.append(static_cast<char>((i * 97 + 5) % 256));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(HiveFile()).absolutePath()));
    WriteTestFile(Dir, "registry/HKEY_CURRENT_USER.reg", Damaged);
    ShowAndSettle(MakeForm());
    ASSERT_EQ(Told.size(), 1) << Told.join("\n").toStdString();
    EXPECT_TRUE(Told.front().contains(QStringLiteral("壊れていた"))) << Told.front().toStdString();
    EXPECT_EQ(FileBytes(HiveFile()), Damaged) << "not written at start";
    const QStringList Kept = QDir(Dir.filePath("registry")).entryList({"HKEY_CURRENT_USER.reg.broken-*"});
    ASSERT_EQ(Kept.size(), 1);
    EXPECT_TRUE(Told.front().contains(Kept.front()));
    EXPECT_EQ(FileBytes(Dir.filePath("registry/" + Kept.front())), Damaged);
}

TEST_F(SettingsStoreStart, AFolderThatCannotBeWrittenLetsTheWindowStartAndIsToldOnce) {
    WriteTestFile(Dir, "plain", "a file where the settings folder would be");
    SetRegistryFolder(Dir.filePath("plain/registry"));
    ShowAndSettle(MakeForm());
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Told.size(), 1) << Told.join("\n").toStdString();
    EXPECT_TRUE(Told.front().contains(QStringLiteral("保存されません"))) << Told.front().toStdString();
    CloseForm();
    EXPECT_EQ(Told.size(), 1);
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
