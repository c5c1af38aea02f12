/*
 * Tests a registry kept in text files, one for each root key, in a temporary folder of the test's
 * own. TRegistry works through an open key, while a TRegistryHive made directly on the same file
 * plays a second program, so one process can show what two see of each other. Changes reach the
 * file at once unless a transaction or a hold is open; then they wait for the outermost commit or
 * the end of the hold. The later tests damage the file or make it impossible to write, and check
 * what is still read, kept aside or refused.
 */
#include "platform/FileStamp.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Points the registry at the test's own folder before the test body runs, so that no test works on
// the files of another. TearDown moves it away again while the folder still exists, since dir is
// removed only when the fixture is destroyed.
class Registry : public testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override { SetRegistryFolder(dir.path()); }
    void TearDown() override { SetRegistryFolder(QString()); }

    QString HiveFile() const { return dir.filePath("HKEY_CURRENT_USER.reg"); }
    // An absent file and an empty one look alike here: both give an empty array.
    QByteArray HiveText() const {
        QFile file(HiveFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Holds what a format made of quoted lines could trip over: quotes, a backslash, a line break, a
// tab, a control character, and a character that takes two UTF-16 units.
const QString kOddText = QStringLiteral("say \"hi\"\\ 設定 😀\r\nnext\tline\x01");

TEST_F(Registry, TypedValuesRoundTripAndSurviveAReloadFromTheFile) {
    QByteArray blob;
    // i * 7 goes up to 413, and the cast keeps the low eight bits: i = 37 gives 259, stored as 3.
    // So the blob has zero, low and high bytes.
    for (int i = 0; i < 60; ++i)
        blob.append(static_cast<char>(i * 7));
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Morva\\Quillet\\MAIN", true));
        reg.WriteString("Text", kOddText);
        reg.WriteInteger("Number", -42);
        reg.WriteBool("Flag", true);
        reg.WriteBinaryData("Blob", blob);
        reg.WriteBinaryData("Empty", QByteArray());
        reg.WriteString("", "default");
    }
    // A second program starting up reads the same file.
    TRegistryHive restarted(HiveFile(), "HKEY_CURRENT_USER");
    const QStringList key{"Software", "Morva", "Quillet", "MAIN"};
    EXPECT_EQ(restarted.ReadValue(key, "text")->Text, kOddText);
    EXPECT_EQ(restarted.ReadValue(key, "Number")->Number, -42);
    // A bool is stored as a number, so true comes back as 1.
    EXPECT_EQ(restarted.ReadValue(key, "Flag")->Number, 1);
    EXPECT_EQ(restarted.ReadValue(key, "Blob")->Data, blob);
    // An empty blob still has its type, which keeps it apart from a missing value.
    EXPECT_EQ(restarted.ReadValue(key, "Empty")->Type, TRegDataType::rdBinary);
    EXPECT_TRUE(restarted.ReadValue(key, "Empty")->Data.isEmpty());
    EXPECT_EQ(restarted.ReadValue(key, "")->Text, "default");
    // The names come in the order of writing, and the default value is listed under an empty name.
    EXPECT_EQ(restarted.ValueNames(key), QStringList({"Text", "Number", "Flag", "Blob", "Empty", ""}));
}

TEST_F(Registry, ReadingAMissingValueOrAnotherTypeRaises) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Key", true));
    reg.WriteString("s", "x");
    EXPECT_THROW(reg.ReadInteger("s"), ERegistryException);
    EXPECT_THROW(reg.ReadString("missing"), ERegistryException);
    // GetDataType allows asking first: for a missing value it gives an empty optional where the
    // readers raise.
    EXPECT_EQ(reg.GetDataType("s"), TRegDataType::rdString);
    EXPECT_FALSE(reg.GetDataType("missing").has_value());
}

TEST_F(Registry, NamesCompareWithoutRegardToCaseAndKeepTheirSpelling) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\MAIN", true));
    reg.WriteInteger("Count", 1);
    reg.WriteInteger("Other", 2);
    ASSERT_TRUE(reg.OpenKey("\\software\\Main", false));
    // The path repeats the spelling used for opening, without the leading backslash. GetKeyNames
    // below gives the spelling with which the key was made.
    EXPECT_EQ(reg.CurrentPath(), "software\\Main");
    // Changes Count in its place, so the list of names keeps both its order and the first
    // spelling.
    reg.WriteInteger("COUNT", 3);
    EXPECT_EQ(reg.ReadInteger("count"), 3);
    EXPECT_EQ(reg.GetValueNames(), QStringList({"Count", "Other"}));
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE", false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"MAIN"}));
}

TEST_F(Registry, KeysAreMadeOpenedAndDeletedWithTheirSubtrees) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("\\A\\B", false));
    ASSERT_TRUE(reg.OpenKey("\\A\\B", true));
    ASSERT_TRUE(reg.OpenKey("C", true)); // relative to the open key
    reg.WriteString("v", "x");
    ASSERT_TRUE(reg.OpenKey("\\A\\Z", true));
    // A name with a line break is refused even though creation is allowed; written out, it would
    // split the key's header line.
    EXPECT_FALSE(reg.OpenKey("\\A\\bad\nname", true));
    reg.CloseKey();
    // With no key open, a path without a leading backslash starts at the root.
    ASSERT_TRUE(reg.OpenKey("A", false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"B", "Z"}));
    EXPECT_TRUE(reg.KeyExists("\\a\\b\\c"));
    // Looked up below the open key A. Its subkey C goes with it, though it is not named.
    EXPECT_TRUE(reg.DeleteKey("b"));
    EXPECT_FALSE(reg.KeyExists("\\A\\B\\C"));
    EXPECT_FALSE(reg.DeleteKey("b"));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"Z"}));
    EXPECT_TRUE(reg.OpenKey("Z", false));
    reg.WriteInteger("n", 1);
    EXPECT_TRUE(reg.DeleteValue("N"));
    EXPECT_FALSE(reg.ValueExists("n"));
    EXPECT_FALSE(reg.DeleteValue("n"));
}

TEST_F(Registry, TheFileReadsLikeARegistryExport) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Morva\\Quillet\\MAIN", true));
    reg.WriteString("Name", "a\"b");
    reg.WriteInteger("Count", 42);
    reg.WriteBinaryData("Data", QByteArray("\x01\xAB", 2));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Empty", true));
    const QByteArray text = HiveText();
    // The values follow their header in the order of writing. 42 becomes eight hex digits,
    // 0000002a, and the quote inside the text gets a backslash.
    EXPECT_NE(text.indexOf("[HKEY_CURRENT_USER\\Software\\Morva\\Quillet\\MAIN]\n"
                           "\"Name\"=\"a\\\"b\"\n"
                           "\"Count\"=dword:0000002a\n"
                           "\"Data\"=hex:01,ab\n"),
              -1)
        << text.constData();
    // A key without values needs its header line too, or it would be gone after a reload.
    EXPECT_NE(text.indexOf("[HKEY_CURRENT_USER\\Software\\Empty]\n"), -1) << text.constData();
}

TEST_F(Registry, AHandEditedFileIsReadAsFarAsItMakesSense) {
    QFile file(HiveFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sound values stand between and after broken ones, to catch a reader that stops at the first
    // bad line. The signs and blanks before digits are there because general number parsers such
    // as strtol accept them, while this format takes plain hex digits only.
    file.write("[HKEY_CURRENT_USER\\Keys]\n"
               "\"good\"=dword:00000001\n"
               "\"broken\"=dword:xyz\n"
               "\"unterminated\"=\"abc\n"
               "\"long\"=hex:01,02,\\\n  03\n"
               "\"escaped\"=\"a\\x0cb\"\n"
               "\"signed escape\"=\"\\x-C\"\n"
               "\"blank escape\"=\"\\x C\"\n"
               "\"signed number\"=dword:-0000001\n"
               "\"blank number\"=dword: 000002a\n"
               "\"signed byte\"=hex:01,-1\n"
               "\"blank byte\"=hex:01, +f\n"
               "[HKEY_LOCAL_MACHINE\\Elsewhere]\n"
               "\"ignored\"=\"x\"\n");
    file.close();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Keys", false));
    // Three of the eleven values under Keys survive. A broken one is left out as a whole, not read
    // as 0 or cut short.
    EXPECT_EQ(reg.GetValueNames(), QStringList({"good", "long", "escaped"}));
    EXPECT_EQ(reg.ReadBinaryData("long"), QByteArray("\x01\x02\x03"));
    // The escape ends after two hex digits: 0c is the form feed, and the b behind it is a letter
    // of the text, although it could pass for a third digit.
    EXPECT_EQ(reg.ReadString("escaped"), QStringLiteral("a\fb"));
    // A section under another root is skipped, not taken for a key of this one.
    EXPECT_FALSE(reg.KeyExists("\\Elsewhere"));
}

TEST_F(Registry, TwoStoresOnOneFileSeeEachOthersChanges) {
    TRegistryHive editor(HiveFile(), "HKEY_CURRENT_USER");
    TRegistryHive grepTool(HiveFile(), "HKEY_CURRENT_USER");
    const auto write = [](TRegistryHive& hive, const QString& name, int value) {
        // Appends without looking for a value of the same name, so each call needs a new name.
        hive.Modify({"Shared"}, true, [&](TRegistryKey& key) {
            key.Values.push_back({name, TRegDataType::rdInteger, {}, value, {}});
            return true;
        });
    };
    write(editor, "FromEditor", 1);
    ASSERT_TRUE(grepTool.ReadValue({"Shared"}, "FromEditor").has_value());
    write(grepTool, "FromGrep", 2); // stored on top of the editor's change, not over it
    // The editor lists the tool's value as well, although it last wrote before the tool did: what
    // it held in memory has given way to the file.
    EXPECT_EQ(editor.ValueNames({"shared"}), QStringList({"FromEditor", "FromGrep"}));
    EXPECT_TRUE(editor.DeleteKey({"SHARED"}));
    EXPECT_FALSE(grepTool.KeyExists({"Shared"}));
}

TEST_F(Registry, ATransactionStoresOnceAtItsOutermostCommitAndARollbackUndoesItsOwnChanges) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Keys", true));
    reg.WriteInteger("before", 1);
    // The file's text before the transaction, which must stay the same byte for byte until the
    // commit.
    const QByteArray stored = HiveText();
    TRegistryHive otherProgram(HiveFile(), "HKEY_CURRENT_USER");
    {
        TRegistryTransaction outer;
        reg.WriteInteger("before", 2);
        ASSERT_TRUE(reg.OpenKey("\\Keys\\New", true));
        reg.WriteString("kept", "x");
        try {
            // The exception leaves this scope without a Commit, so the destructor rolls back.
            TRegistryTransaction inner;
            reg.WriteString("dropped", "y");
            reg.DeleteValue("kept");
            throw std::runtime_error("a failure halfway");
        } catch (const std::runtime_error&) {
        }
        // kept was written by the outer transaction and deleted by the inner one. Its return shows
        // that the rollback stops where the inner one began.
        EXPECT_EQ(reg.ReadString("kept"), "x");
        EXPECT_FALSE(reg.ValueExists("dropped"));
        EXPECT_EQ(HiveText(), stored); // nothing written before the commit
        outer.Commit();
    }
    EXPECT_EQ(otherProgram.ReadValue({"Keys"}, "before")->Number, 2);
    EXPECT_EQ(otherProgram.ValueNames({"Keys", "New"}), QStringList({"kept"}));
    {
        // There is no Commit before the closing brace, so both the changed value and the deletion
        // of the whole key are undone.
        TRegistryTransaction abandoned;
        reg.WriteString("kept", "changed");
        ASSERT_TRUE(reg.DeleteKey("\\Keys"));
    }
    EXPECT_EQ(otherProgram.ReadValue({"Keys", "New"}, "kept")->Text, "x");
    // The key that reg has open was deleted and brought back in the meantime, and reg can still
    // read from it.
    EXPECT_EQ(reg.ReadString("kept"), "x");
}

// A write of what is stored already leaves the file alone: no new file, no new time.
TEST_F(Registry, AWriteThatChangesNothingLeavesTheFileAlone) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Keys", true));
    reg.WriteString("Name", "same");
    const TFileStamp before = TFileStamp::Of(HiveFile());
    reg.WriteString("Name", "same");
    // Opening with creation allowed is no change either when the key is already there.
    ASSERT_TRUE(reg.OpenKey("\\Keys", true));
    {
        TRegistryTransaction transaction;
        reg.WriteString("Name", "other");
        // Changed and set back within one transaction: at the commit the content equals what is
        // stored, so nothing is written.
        reg.WriteString("Name", "same");
        transaction.Commit();
    }
    EXPECT_EQ(TFileStamp::Of(HiveFile()), before);
    reg.WriteString("Name", "changed");
    // The counter-check: a real change must show in the stamp, or the equality above would prove
    // nothing.
    EXPECT_NE(TFileStamp::Of(HiveFile()), before);
}

// A file that is not whole gives what can be read. Its bytes are kept aside once, however often it is
// read before it is replaced (here a copy left by an earlier start); what is held meanwhile (a start
// writing defaults back) replaces it with a sound file when the hold ends.
TEST_F(Registry, ADamagedFileIsKeptAsideOnceAndReplacedWhenTheHoldEnds) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Keys", true));
        reg.WriteInteger("first", 7);
        reg.WriteString("second", "a long text value");
        // Forty bytes are enough for the file to break this value over more than one line, which
        // one of the cases below needs for its cut.
        reg.WriteBinaryData("third", QByteArray(40, 'x'));
        reg.WriteInteger("fourth", 4);
    }
    const QByteArray good = HiveText();
    QByteArray random;
    // Gives bytes from 0 to 250 in a scattered order that is the same on each run: 17, 148, 28 and
    // so on.
    for (int i = 0; i < 4000; ++i)
        random.append(static_cast<char>((i * 131 + 17) % 251));
    // The cuts are found by searching the sound text, so they move with it. The last dword is 14
    // characters long, so that cut falls right behind its final digit: all four values read, yet
    // the file counts as damaged. The byte 0xC0 never occurs in UTF-8; it is inserted into a copy
    // because insert changes the array it is called on.
    const struct {
        const char* Name;
        QByteArray Bytes;
        // The names still found under Keys, in file order. The held value must come after them at
        // the end.
        QStringList Readable;
    } cases[] = {
        {"random bytes", random, {}},
        {"not UTF-8", QByteArray(good).insert(good.indexOf("a long"), "\xC0"), {"first", "second", "third", "fourth"}},
        {"cut mid-value", good.left(good.indexOf("a long") + 3), {"first"}},
        {"cut after a whole byte of a long value", good.left(good.indexOf(",\\\n") + 7), {"first", "second"}},
        {"cut after a whole value", good.left(good.indexOf("dword:00000004") + 14), {"first", "second", "third", "fourth"}},
        {"cut at a line end inside a key", good.left(good.indexOf("\"fourth\"")), {"first", "second", "third"}},
        {"whole, then the start of a character", good + "\xE3\x81", {"first", "second", "third", "fourth"}},
        // Texts that decode to no line at all.
        {"a byte-order mark only", "\xEF\xBB\xBF", {}},
        {"the first of two bytes", "\xC3", {}},
        {"the first of three", "\xEC", {}},
        {"two of three", "\xE3\x81", {}},
        {"three of four", "\xF0\x9F\x98", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(HiveFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        const QString earlier = HiveFile() + ".broken-20260101-000000";
        // QFile::copy does not overwrite, so a copy of the same name has to go first.
        QFile::remove(earlier);
        ASSERT_TRUE(QFile::copy(HiveFile(), earlier));
        TRegistryHive hive(HiveFile(), "HKEY_CURRENT_USER");
        EXPECT_EQ(hive.ValueNames({"Keys"}), c.Readable);
        EXPECT_EQ(hive.TakeDamageNote(), std::optional(earlier));
        EXPECT_FALSE(hive.TakeDamageNote().has_value()) << "told once";
        EXPECT_EQ(QDir(dir.path()).entryList({"*.broken-*"}), QStringList({QFileInfo(earlier).fileName()}));

        hive.HoldChanges();
        hive.Modify({"Keys"}, true, [](TRegistryKey& key) {
            key.Values.push_back({"held", TRegDataType::rdInteger, {}, 1, {}});
            return true;
        });
        EXPECT_EQ(HiveText(), c.Bytes) << "nothing written while held";
        // Stores the values that could be read together with the held one. The next hive therefore
        // finds a whole file and has no damage to report.
        hive.EndHold();
        TRegistryHive restarted(HiveFile(), "HKEY_CURRENT_USER");
        EXPECT_EQ(restarted.ValueNames({"Keys"}), c.Readable + QStringList({"held"}));
        EXPECT_FALSE(restarted.TakeDamageNote().has_value());
        QFile::remove(earlier);
    }
}

// The editor and the grep tool read one damaged file: one copy is kept, the first program to store
// replaces the file (even by a write of a value it read), and the other's end of hold leaves that
// file as it is and reads it.
TEST_F(Registry, ADamagedFileIsReplacedOnlyByTheFirstProgramToStore) {
    QFile file(HiveFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // first is whole, while second lacks its closing quote, so only first can be read.
    const QByteArray damaged = "[HKEY_CURRENT_USER\\Keys]\n\"first\"=dword:00000007\n\"second\"=\"cut";
    file.write(damaged);
    file.close();
    TRegistryHive editor(HiveFile(), "HKEY_CURRENT_USER");
    TRegistryHive grepTool(HiveFile(), "HKEY_CURRENT_USER");
    const std::optional<QString> kept = editor.TakeDamageNote();
    ASSERT_TRUE(kept.has_value());
    // No earlier copy exists here, so the hive makes one and puts eight and six digits into its
    // name.
    EXPECT_TRUE(QRegularExpression("HKEY_CURRENT_USER\\.reg\\.broken-\\d{8}-\\d{6}$").match(*kept).hasMatch()) << kept->toStdString();
    // The second hive has to find that copy and name it, not make one of its own.
    EXPECT_EQ(grepTool.TakeDamageNote(), kept);
    editor.HoldChanges();
    editor.Modify({"Keys"}, true, [](TRegistryKey& key) {
        key.Values.push_back({"held", TRegDataType::rdInteger, {}, 1, {}});
        return true;
    });
    grepTool.Modify({"Keys"}, false, [](TRegistryKey& key) {
        // Puts 7 over the 7 already there. With a sound file such a write changes nothing on disk,
        // but a damaged file must still be replaced.
        key.Value("first")->Number = 7;
        return true;
    });
    const QByteArray replaced = HiveText();
    EXPECT_NE(replaced, damaged);
    editor.EndHold();
    EXPECT_EQ(HiveText(), replaced);
    // The held value is not merged into the tool's file; the editor drops it and shows what the
    // file has.
    EXPECT_EQ(editor.ValueNames({"Keys"}), QStringList({"first"}));
    QFile copy(*kept);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.broken-*"}).size(), 1);
}

// A folder that cannot be written (here: below a plain file, which even a superuser cannot write
// into): the hive says so and, kept in memory, takes changes for the run without touching the disk.
TEST_F(Registry, AHiveThatCannotBeStoredCanBeKeptInMemory) {
    // The question takes no lock, which would be written through to the disk at every start, and
    // leaves no file behind.
    const QString Folder = QFileInfo(HiveFile()).absolutePath();
    // The folder must exist by now, because inotify_add_watch fails on a path that does not.
    QDir().mkpath(Folder);
    const QStringList Before = QDir(Folder).entryList(QDir::Files);
    // Non-blocking, so that the read loop below ends once the events are used up; otherwise it
    // would wait for more.
    const int Watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(Watch, 0);
    // The watch also reports a file that is made and removed again, which the listings before and
    // after cannot show.
    ASSERT_GE(inotify_add_watch(Watch, QFile::encodeName(Folder).constData(), IN_CREATE), 0);
    EXPECT_TRUE(RegistryHiveOf(HKEY_CURRENT_USER).CanStore());
    int Locks = 0;
    // The records are read in place as inotify_event, so the buffer needs that type's alignment.
    alignas(inotify_event) char Events[4096];
    // A record is the fixed struct plus len bytes for the name, so the step to the next one is the
    // sum of both. A step by the struct alone would land inside the name.
    for (ssize_t Read; (Read = ::read(Watch, Events, sizeof Events)) > 0;)
        for (char* At = Events; At < Events + Read; At += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(At)->len)
            Locks += QByteArray(reinterpret_cast<inotify_event*>(At)->name).endsWith(".lock") ? 1 : 0;
    ::close(Watch);
    EXPECT_EQ(Locks, 0);
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files), Before);
    QLockFile otherProgram(HiveFile() + ".lock");
    ASSERT_TRUE(otherProgram.tryLock(0));
    EXPECT_TRUE(RegistryHiveOf(HKEY_CURRENT_USER).CanStore()) << "a lock held elsewhere is no write failure";
    otherProgram.unlock();

    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    SetRegistryFolder(dir.filePath("plain/registry"));
    TRegistryHive& hive = RegistryHiveOf(HKEY_CURRENT_USER);
    EXPECT_FALSE(hive.CanStore());
    TRegistry reg;
    // Both calls stand in the block because creating the key is already a change, so either may be
    // the one that raises.
    EXPECT_THROW(
        {
            reg.OpenKey("\\Keys", true);
            reg.WriteString("Name", "x");
        },
        ERegistryException);
    // From here on the same two calls that raised above must succeed, although the folder is as it
    // was.
    hive.KeepInMemoryOnly();
    ASSERT_TRUE(reg.OpenKey("\\Keys", true));
    reg.WriteString("Name", "kept for the run");
    {
        // A commit must also go through when there is no file to store to.
        TRegistryTransaction transaction;
        reg.WriteInteger("Count", 2);
        transaction.Commit();
    }
    EXPECT_EQ(reg.ReadString("Name"), "kept for the run");
    EXPECT_EQ(reg.ReadInteger("Count"), 2);
    EXPECT_FALSE(QFile::exists(hive.FileName()));
}

// The file itself must take the replacement: a folder in its place cannot, nor a link whose file reads
// as no settings file, most likely another file of the user's. That file is neither written through
// the link nor kept aside as a damaged settings file.
TEST_F(Registry, AFileThatCannotTakeTheReplacementIsNotStoredTo) {
    const QString notes = dir.filePath("notes.txt");
    const QByteArray noteText = "a shopping list\nnot a settings file\n";
    const struct {
        const char* Name;
        // Puts the obstacle in the hive file's place. A failed ASSERT returns from this function
        // only, so the round goes on after it.
        std::function<void()> Make;
    } cases[] = {
        {"a folder in the file's place", [&] { ASSERT_TRUE(QDir().mkpath(HiveFile())); }},
        {"a link to a file that is no settings file",
         [&] {
             QFile file(notes);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(noteText);
             file.close();
             ASSERT_TRUE(QFile::link(notes, HiveFile()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make();
        TRegistryHive hive(HiveFile(), "HKEY_CURRENT_USER");
        EXPECT_FALSE(hive.CanStore());
        // Unreadable content in an ordinary file is reported and copied, as in the damage tests;
        // neither a folder nor a link to foreign text may lead to that.
        EXPECT_FALSE(hive.TakeDamageNote().has_value());
        EXPECT_THROW(hive.Modify({"Keys"}, true, [](TRegistryKey&) { return true; }), ERegistryException);
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.broken-*"}).isEmpty());
        // Removes the link itself and not the notes behind it. It fails on a folder, which the
        // next line clears.
        QFile::remove(HiveFile());
        QDir(HiveFile()).removeRecursively();
    }
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checked after both rounds, so it covers the refused write and the clean-up as well.
    EXPECT_EQ(file.readAll(), noteText);
}

TEST_F(Registry, EachRootKeyHasItsOwnHive) {
    TRegistry user(HKEY_CURRENT_USER);
    TRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey("\\SOFTWARE\\Viewer", true));
    machine.WriteString("", "path");
    // The same path under the other root must stay unknown, since the two roots share no keys.
    EXPECT_FALSE(user.KeyExists("\\SOFTWARE\\Viewer"));
    EXPECT_TRUE(QFile::exists(dir.filePath("HKEY_LOCAL_MACHINE.reg")));
}

} // namespace
