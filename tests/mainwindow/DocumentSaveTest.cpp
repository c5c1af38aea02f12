// Saving: the guards of the save command, every encoding through the editor's writer, the backup
// names and the backup that must never touch the document itself, and failures that keep the
// document and its file as they were.
#include "mainwindow/DocumentSave.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "base/system/FileCopy.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "settings/PrefsVariables.h"
#include "services/SaveNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The save code gets this moment from the replaced clock, so dated names can be predicted: the
// date, then hours, minutes and seconds with the milliseconds joined on, giving
// 20240102-030405678.
const QDateTime kSaveTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678));
// What a test file holds before the save. It differs from the editor's text, so a document that no
// longer equals it was written, and a backup that equals it was taken before the write.
const QByteArray kOld = "old contents\r\n";

class DocumentSaveTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        // Filled by position, so the order must match the fields of SavedPrefs. It has to run
        // before the settings are reset below, or TearDown would restore the reset values.
        SavedPrefs = {Prefs.FBackUpFile, Prefs.FBackupExtBak, Prefs.FBackupDateTimeName, Prefs.FBackUpRecycleBin,
                      Prefs.FBackupDir, Prefs.StdDir};
        // Backups start switched off in every respect; a test turns on just the options it is
        // about.
        Prefs.FBackupExtBak = Prefs.FBackupDateTimeName = false;
        SavedServices = SaveServices();
        Prefs.FBackUpFile = false;
        Prefs.FBackupDir.clear();
        Prefs.FBackUpRecycleBin = false;
        TSaveServices& Services = SaveServices();
        Services.AskYesCancel = [this](QWidget*, const QString& Message) {
            Questions << Message;
            return Answer;
        };
        Services.ShowError = [this](QWidget*, const QString& Message) { Errors << Message; };
        // An empty ChosenName plays a cancelled dialog. Otherwise only the name is filled in, and
        // the encoding and line end stay as the caller proposed them.
        Services.ChooseSaveName = [this](QWidget*, TMorvaEditorSP*, TSaveChoice& Choice) {
            ++DialogRuns;
            if (ChosenName.isEmpty())
                return false;
            Choice.FileName = ChosenName;
            return true;
        };
        Services.AddToRecentLists = [this](const QString& Name) { Recent << Name; };
        Services.Now = [] { return kSaveTime; };
        Editor = std::make_unique<TMorvaEditorSP>();
        Editor->SetText(Sjis("日本語のテキスト\r\nsecond line\r\n"));
        Editor->FLineEnd = 1;
    }
    void TearDown() override {
        Editor.reset();
        Prefs.FBackUpFile = SavedPrefs.BackUpFile;
        Prefs.FBackupExtBak = SavedPrefs.ExtBak;
        Prefs.FBackupDateTimeName = SavedPrefs.DateTimeName;
        Prefs.FBackUpRecycleBin = SavedPrefs.RecycleBin;
        Prefs.FBackupDir = SavedPrefs.Dir;
        Prefs.StdDir = SavedPrefs.StdDir;
        SaveServices() = SavedServices;
    }

    static std::string Sjis(const char* Utf8) { return WideToSJIS(QString::fromUtf8(Utf8)); }
    // Joined by hand: the toolkit's join keeps a name starting with ':' as it is.
    QString PathOf(const QString& Name) const { return Root.path() + u'/' + Name; }
    // Opening for writing truncates, so calling this again with the same name resets the file. The
    // folder must exist already. The file is closed on return, so the bytes are on disk when the
    // caller gets the path.
    QString MakeFile(const QString& Name, const QByteArray& Bytes = kOld) const {
        QFile File(PathOf(Name));
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return File.fileName();
    }
    // A missing file gives a marker text rather than an empty array, so it cannot be mistaken for
    // an empty file.
    static QByteArray Contents(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }
    // The document names Path and knows its file as it is now, as after reading it.
    void ReadFrom(const QString& Path) {
        Editor->FFileName = Path;
        // Time and size are taken along with the name, so the file on disk agrees with what the
        // document remembers of it. An empty Path leaves an untitled document with no valid time
        // and a size of 0.
        Editor->FStoredFileTime = QFileInfo(Path).lastModified();
        Editor->FStoredFileSize = QFileInfo(Path).size();
    }
    // A modified document on a file of its own.
    QString OpenDocument(const QString& Name) {
        // The file must be written before ReadFrom notes its time and size. Only the name ties the
        // document to it: the editor keeps its own text, so a save changes the bytes.
        const QString Path = MakeFile(Name);
        ReadFrom(Path);
        Editor->Modified = true;
        return Path;
    }

    // Declared before the editor, so it is destroyed after it and the folder outlasts the
    // document.
    QTemporaryDir Root;
    std::unique_ptr<TMorvaEditorSP> Editor;
    QStringList Questions, Errors, Recent;
    // Cancel is the default, so a question that a test did not expect stops the save and makes the
    // test fail, instead of letting the save go on.
    int Answer = mrCancel;
    int DialogRuns = 0;
    QString ChosenName;

private:
    // The settings these tests change, put back after each.
    struct {
        bool BackUpFile, ExtBak, DateTimeName, RecycleBin;
        QString Dir, StdDir;
    } SavedPrefs{};
    TSaveServices SavedServices;
};

TEST_F(DocumentSaveTest, TheSaveCommandGuardsItsDocument) {
    // Named to Chosen describe the situation, the fields after them the expected outcome.
    struct Case {
        const char* Name;
        bool Named;
        std::uint8_t Encoding;
        bool Protected;
        int Answer;
        bool Chosen; // the save dialog returns a name
        int Questions;
        int DialogRuns;
        bool WrittenInPlace;
        bool WrittenAs;
        bool Failed; // the writer reported an error
    };
    // In "protected, cancelled" a name is ready in the dialog, so nothing but the refusal keeps
    // other.txt from appearing. "protected, saved as" goes through both steps: one question
    // answered with yes, one dialog, then other.txt is written and doc.txt keeps its bytes.
    const Case Cases[] = {
        {"named", true, EditorEncoding::ShiftJIS, false, mrCancel, false, 0, 0, true, false, false},
        {"undetermined, cancelled", true, EditorEncoding::Undetermined, false, mrCancel, false, 1, 0, false, false, false},
        // No writer knows the undetermined code: the attempt ends in the writer's error.
        {"undetermined, go on", true, EditorEncoding::Undetermined, false, mrYes, false, 1, 0, false, false, true},
        {"untitled, dialog cancelled", false, EditorEncoding::ShiftJIS, false, mrCancel, false, 0, 1, false, false, false},
        {"untitled, name chosen", false, EditorEncoding::ShiftJIS, false, mrCancel, true, 0, 1, false, true, false},
        {"protected, cancelled", true, EditorEncoding::ShiftJIS, true, mrCancel, true, 1, 0, false, false, false},
        {"protected, saved as", true, EditorEncoding::ShiftJIS, true, mrYes, true, 1, 1, false, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Questions.clear();
        Errors.clear();
        DialogRuns = 0;
        Answer = C.Answer;
        // doc.txt is made anew and other.txt removed in each round, so what is found afterwards
        // comes from this round's save. doc.txt exists for untitled cases too, to show that it is
        // left alone.
        const QString Path = MakeFile(QStringLiteral("doc.txt"));
        const QString Other = PathOf(QStringLiteral("other.txt"));
        QFile::remove(Other);
        ChosenName = C.Chosen ? Other : QString();
        ReadFrom(C.Named ? Path : QString());
        Editor->FEncoding = C.Encoding;
        Editor->FNotSave = C.Protected;
        Editor->Modified = true;
        // Nothing is pumped afterwards: the save has to be complete, with its files and records,
        // when the command returns.
        SaveDocumentCommand(Editor.get());
        EXPECT_EQ(Questions.size(), C.Questions);
        EXPECT_EQ(DialogRuns, C.DialogRuns);
        EXPECT_EQ(Contents(Path) != kOld, C.WrittenInPlace);
        EXPECT_EQ(QFile::exists(Other), C.WrittenAs);
        // The modified mark falls exactly when one of the two files was written; a cancelled or
        // failed save leaves it set.
        EXPECT_EQ(Editor->Modified, !(C.WrittenInPlace || C.WrittenAs));
        EXPECT_EQ(Errors.size(), C.Failed ? 1 : 0);
        if (C.WrittenAs) {
            EXPECT_EQ(Editor->FFileName, Other);
            EXPECT_FALSE(Editor->FNotSave); // the new file is the user's to overwrite
            EXPECT_EQ(Recent, QStringList{Other});
        }
        if (C.Protected) {
            // value(0) gives an empty string when no question was asked, so the check fails
            // instead of reading past the end.
            EXPECT_TRUE(Questions.value(0).contains(QStringLiteral("上書き禁止モードでファイルを開いています。")));
        }
        Recent.clear();
    }
}

TEST_F(DocumentSaveTest, EveryEncodingRoundTripsThroughTheSave) {
    using namespace EditorEncoding;
    // The text uses only characters that all the listed encodings can hold, since one expectation
    // serves every round.
    const std::string Text = Sjis("日本語のテキスト\r\nsecond line\r\n");
    for (const std::uint8_t Code : {ShiftJIS, UTF8, UTF16LE, UTF16BE, JIS_J, JIS_B, EUC, UTF8N, UTF7}) {
        SCOPED_TRACE(int(Code));
        // The same name in each round: the file is reset to its old bytes, so nothing read back
        // can come from the encoding before.
        const QString Path = OpenDocument(QStringLiteral("round.txt"));
        Editor->SetText(Text);
        Editor->Modified = true;
        Editor->FEncoding = Code;
        SaveDocumentCommand(Editor.get());
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        EXPECT_FALSE(Editor->Modified);
        EXPECT_EQ(Editor->FEncoding, Code);
        // A fresh editor, whose text can come only from the file. The encoding is passed to it
        // explicitly, so this checks the writer and the reader, not detection.
        TMorvaEditorSP Reader;
        ASSERT_TRUE(Reader.LoadFromFileSync(Path, Code, 0));
        EXPECT_EQ(Reader.Lines()->Text(), Text);
    }
}

TEST_F(DocumentSaveTest, SaveAsWritesTheChosenEncodingAndLineEnd) {
    OpenDocument(QStringLiteral("a.txt"));
    ChosenName = PathOf(QStringLiteral("b.txt"));
    // Takes the place of the fixture's dialog for this test, because here the dialog also changes
    // the encoding and the line end. The choice uses the StoredEncoding codes while the editor
    // ends up with an EditorEncoding code, so the save has to translate between the two. TearDown
    // restores the service.
    SaveServices().ChooseSaveName = [this](QWidget*, TMorvaEditorSP*, TSaveChoice& Choice) {
        Choice.FileName = ChosenName;
        Choice.StoredEncoding = StoredEncoding::UTF8N;
        Choice.LineEnd = 3;
        return true;
    };
    SaveDocumentAs(nullptr, Editor.get(), {});
    // Compared byte by byte: UTF-8 with no mark in front, and each "\r\n" of the document written
    // as a bare "\n" for line end 3.
    EXPECT_EQ(Contents(ChosenName), QByteArray("日本語のテキスト\nsecond line\n"));
    EXPECT_EQ(Editor->FEncoding, EditorEncoding::UTF8N);
    EXPECT_EQ(Editor->FLineEnd, 3);
    EXPECT_EQ(Editor->FFileName, ChosenName);
}

// The name is worked out from the path, the options and the time passed in, so this needs neither
// the fixture nor the settings. The document a.txt itself is never created.
TEST(BackupNames, FollowTheOptions) {
    QTemporaryDir Root;
    const QString Doc = Root.filePath(QStringLiteral("a.txt"));
    const QString Folder = Root.filePath(QStringLiteral("backups"));
    // Must exist, as a backup folder that is missing is passed over and the backup goes beside the
    // document, which the last case shows.
    ASSERT_TRUE(QDir().mkpath(Folder));
    struct Case {
        bool Date, KeepExtension;
        QString Folder;
        QString Expected;
    };
    // The fifth case puts a space on each side of the folder; both are trimmed before the folder
    // is looked up.
    const Case Cases[] = {
        {false, false, {}, Root.filePath(QStringLiteral("a.bak"))},
        {true, false, {}, Root.filePath(QStringLiteral("a_20240102-030405678.bak"))},
        {true, true, {}, Root.filePath(QStringLiteral("a_20240102-030405678.txt"))},
        {false, true, {}, Doc}, // the document itself
        {false, false, QStringLiteral(" ") + Folder + QStringLiteral(" "), Folder + QStringLiteral("/a.bak")},
        {false, false, Root.filePath(QStringLiteral("missing")), Root.filePath(QStringLiteral("a.bak"))},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MakeBackupFileName(Doc, {C.Date, C.KeepExtension, C.Folder}, kSaveTime), C.Expected)
            << C.Date << C.KeepExtension << C.Folder.toStdString();
    // A name without an extension has nothing to replace, so ".bak" is added at its end.
    EXPECT_EQ(MakeBackupFileName(Root.filePath(QStringLiteral("Makefile")), {}, kSaveTime),
              Root.filePath(QStringLiteral("Makefile.bak")));
    // This comparison is how a backup name that means the document itself can be recognised before
    // anything is copied.
    EXPECT_TRUE(IsSameFileName(MakeBackupFileName(Doc, {false, true, {}}, kSaveTime), Doc));
}

// A backup name never stands for another file: only the last extension of the document's name is
// replaced, and a name that another file holds, or that another document would back up to as well,
// gives way to the dated one.
TEST(BackupNames, NeverNameAnotherFile) {
    QTemporaryDir Root;
    const auto At = [&Root](const QString& Name) { return Root.path() + u'/' + Name; };
    // Creates an empty file, as only names matter here. An ASSERT that fails inside leaves just
    // this lambda, not the test.
    const auto Make = [](const QString& Path) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    };
    const QString Dated = QStringLiteral("_20240102-030405678");
    // Others lists what lies beside the document; an entry ending in "/" is made as a folder.
    struct Case {
        const char* Document;
        std::vector<const char*> Others; // files beside it
        bool Date, KeepExtension;
        QString Expected; // the file name of the backup
    };
    // For "a.b.c" only ".c" is replaced, giving a.b.bak, so the a.bak of another document is not
    // hit. The memo cases show that a second document is not enough to force a dated name: with
    // memo.htm alone the result is still memo.bak, and it gives way only when memo.bak exists too,
    // since its owner is then in doubt.
    const Case Cases[] = {
        {"notes.old.txt", {"notes.txt", "notes.bak"}, false, false, QStringLiteral("notes.old.bak")},
        {"notes.old.txt", {"notes.txt"}, false, true, QStringLiteral("notes.old.txt")}, // itself: refused later
        {"notes.old.txt", {"notes.txt"}, true, true, QStringLiteral("notes.old") + Dated + QStringLiteral(".txt")},
        {"a.b.c", {"a.c", "a.bak"}, false, false, QStringLiteral("a.b.bak")},
        // An earlier backup of the same document is written over.
        {"memo.txt", {"memo.bak"}, false, false, QStringLiteral("memo.bak")},
        // memo.txt and memo.htm would share memo.bak.
        {"memo.txt", {"memo.htm", "memo.bak"}, false, false, QStringLiteral("memo") + Dated + QStringLiteral(".bak")},
        {"memo.txt", {"memo.htm"}, false, false, QStringLiteral("memo.bak")},
        // A dated name that is taken is numbered on.
        {"memo.txt", {"memo_20240102-030405678.bak"}, true, false, QStringLiteral("memo") + Dated + QStringLiteral("-2.bak")},
        // A folder of that name is no backup.
        {"memo.txt", {"memo.bak/"}, false, false, QStringLiteral("memo") + Dated + QStringLiteral(".bak")},
        // A name starting with ':' is a name like any other.
        {":memo.txt", {}, false, false, QStringLiteral(":memo.bak")},
        {":memo.txt", {":memo.bak"}, false, false, QStringLiteral(":memo.bak")},
        {":memo.txt", {":memo.htm", ":memo.bak"}, false, false, QStringLiteral(":memo") + Dated + QStringLiteral(".bak")},
        {":memo.txt", {":memo_20240102-030405678.bak"}, true, false, QStringLiteral(":memo") + Dated + QStringLiteral("-2.bak")},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Document) + (C.Date ? " date" : "") + (C.KeepExtension ? " keep" : ""));
        // Leftovers of the case before would change the name chosen, so the folder is emptied.
        // removeRecursively deletes the folder itself too, hence the mkpath after it.
        QDir(Root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Root.path()));
        Make(At(C.Document));
        for (const char* Other : C.Others) {
            if (QString::fromUtf8(Other).endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(At(Other)));
            } else {
                Make(At(Other));
            }
        }
        EXPECT_EQ(MakeBackupFileName(At(C.Document), {C.Date, C.KeepExtension, {}}, kSaveTime), At(C.Expected));
    }

    // In a backup folder, the documents beside the file count as well.
    const QString Folder = Root.filePath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    // Nothing marks this file as anyone's backup yet. Together with memo.htm beside the document,
    // it gives two separate reasons for the dated name; the steps below take them away one at a
    // time.
    Make(QDir(Folder).filePath(QStringLiteral("memo.bak")));
    Make(At("memo.htm"));
    EXPECT_EQ(MakeBackupFileName(At("memo.txt"), {false, false, Folder}, kSaveTime),
              QDir(Folder).filePath(QStringLiteral("memo") + Dated + QStringLiteral(".bak")));
    // With memo.htm gone nothing else would back up to memo.bak, yet the dated name must stay,
    // because the file in the folder may come from a document elsewhere.
    QFile::remove(At("memo.htm"));
    // A backup folder that many folders share: only a backup marked as this document's is reused.
    EXPECT_EQ(MakeBackupFileName(At("memo.txt"), {false, false, Folder}, kSaveTime),
              QDir(Folder).filePath(QStringLiteral("memo") + Dated + QStringLiteral(".bak")));
    // The mark ties the backup to the full path of the document, which is what finally allows the
    // plain name to be used again.
    MarkBackupOf(QDir(Folder).filePath(QStringLiteral("memo.bak")), At("memo.txt"));
    EXPECT_EQ(MakeBackupFileName(At("memo.txt"), {false, false, Folder}, kSaveTime),
              QDir(Folder).filePath(QStringLiteral("memo.bak")));
}

TEST_F(DocumentSaveTest, ABackupBesideTheDocumentKeepsTheOldBytesWhateverTheName) {
    Prefs.FBackUpFile = true;
    const QString Name = QStringLiteral("Ωλ😀.txt"); // not all of it has a Shift-JIS form
    const QString Path = OpenDocument(Name);
    SaveDocumentCommand(Editor.get());
    EXPECT_TRUE(Questions.isEmpty());
    // The whole name has to survive: passing it through Shift-JIS would lose characters, and the
    // backup would land under another name.
    EXPECT_EQ(Contents(PathOf(QStringLiteral("Ωλ😀.bak"))), kOld);
    EXPECT_NE(Contents(Path), kOld);
}

TEST_F(DocumentSaveTest, ABackupOfANameStartingWithAColonLandsBesideTheDocument) {
    // The program's current folder holds a file of the backup's name, which the save leaves alone.
    const QString Current = PathOf(QStringLiteral("current"));
    ASSERT_TRUE(QDir().mkpath(Current));
    const QByteArray Own = "the user's own file\n";
    // A relative path made from ":memo.bak" would end up at this file, which is why it lies in the
    // current folder.
    const QString Bystander = MakeFile(QStringLiteral("current/:memo.bak"), Own);
    const QString Before = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back right after the save, before
    // the checks, so a failing check cannot leave later tests in a folder that is deleted.
    ASSERT_TRUE(QDir::setCurrent(Current));
    Prefs.FBackUpFile = true;
    const QString Path = OpenDocument(QStringLiteral(":memo.txt"));
    SaveDocumentCommand(Editor.get());
    QDir::setCurrent(Before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u' ').toStdString();
    EXPECT_EQ(Contents(PathOf(QStringLiteral(":memo.bak"))), kOld);
    EXPECT_EQ(Contents(Bystander), Own);
    // The full listing also rules out a stray file under some other name.
    EXPECT_EQ(QDir(Current).entryList(QDir::Files), QStringList{QStringLiteral(":memo.bak")});
    EXPECT_NE(Contents(Path), kOld);
}

TEST_F(DocumentSaveTest, SavingANameWithTwoDotsLeavesTheOtherDocumentsAlone) {
    Prefs.FBackUpFile = true;
    const QByteArray Other = "the other document\r\n";
    const QString Notes = MakeFile(QStringLiteral("notes.txt"), Other);
    const QString OtherBackup = MakeFile(QStringLiteral("notes.bak"), Other);
    // Cutting the name at its first dot would give notes.bak, which here belongs to another
    // document; cutting at the last gives notes.old.bak.
    const QString Path = OpenDocument(QStringLiteral("notes.old.txt"));
    SaveDocumentCommand(Editor.get());
    EXPECT_FALSE(Editor->Modified);
    EXPECT_EQ(Contents(PathOf(QStringLiteral("notes.old.bak"))), kOld);
    EXPECT_EQ(Contents(Notes), Other);
    EXPECT_EQ(Contents(OtherBackup), Other);

    // Keeping the extension names the document itself, which is asked about, not notes.txt.
    Prefs.FBackupExtBak = true;
    // With the trash switched on as well, taking the document for its own backup would send the
    // document away. The last check, that it still exists, guards against this.
    Prefs.FBackUpRecycleBin = true;
    Editor->Modified = true;
    // Yes here means saving without a backup, so the document is written although no backup name
    // was available.
    Answer = mrYes;
    SaveDocumentCommand(Editor.get());
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_FALSE(Editor->Modified);
    EXPECT_EQ(Contents(Notes), Other);
    EXPECT_TRUE(QFile::exists(Path));
}

// Two documents of one name in two folders, saved with one backup folder: each backup stays, and each
// document's next save writes over its own backup only.
TEST_F(DocumentSaveTest, SameNamedDocumentsKeepTheirOwnBackupsInOneFolder) {
    Prefs.FBackUpFile = true;
    Prefs.FBackupDir = PathOf(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(Prefs.FBackupDir));
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("d1"))) && QDir().mkpath(PathOf(QStringLiteral("d2"))));
    const QByteArray First = "first folder's notes\r\n", Second = "second folder's notes\r\n";
    const QString D1 = MakeFile(QStringLiteral("d1/notes.txt"), First);
    const QString D2 = MakeFile(QStringLiteral("d2/notes.txt"), Second);
    // One editor plays both documents: it is pointed at another file and saved again. The text
    // written is therefore the same for both, and only the old bytes tell the backups apart.
    const auto Save = [this](const QString& Path) {
        ReadFrom(Path);
        Editor->Modified = true;
        SaveDocumentCommand(Editor.get());
        ASSERT_FALSE(Editor->Modified);
    };
    // The order decides the names. The first save takes notes.bak; the second finds it marked for
    // the other folder's document and moves to the dated name.
    Save(D1);
    Save(D2);
    const QDir Backups(Prefs.FBackupDir);
    const QString Dated = QStringLiteral("notes_20240102-030405678.bak");
    // Hidden files are listed too, so the mark that tells the owners apart may not show up as an
    // extra file in the user's folder.
    EXPECT_EQ(Backups.entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("notes.bak"), Dated}));
    EXPECT_EQ(Contents(Backups.filePath(QStringLiteral("notes.bak"))), First);
    EXPECT_EQ(Contents(Backups.filePath(Dated)), Second);
    // The first document's next backup goes over its own.
    const QByteArray Saved = Contents(D1);
    Save(D1);
    EXPECT_EQ(Contents(Backups.filePath(QStringLiteral("notes.bak"))), Saved);
    EXPECT_EQ(Contents(Backups.filePath(Dated)), Second);
}

// In a folder others can write, a link planted under the backup's name, dangling or to a file of the
// user's, is neither followed nor replaced: the backup takes a name of its own beside it.
TEST_F(DocumentSaveTest, ABackupNeverGoesThroughAPlantedLink) {
    Prefs.FBackUpFile = true;
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("config"))));
    // The two targets show different harm: writing through the link would change this file, or
    // create the missing one where the link dangles.
    const QString Victim = MakeFile(QStringLiteral("config/settings"), "the user's settings\n");
    const QString Missing = PathOf(QStringLiteral("config/created"));
    for (const QString& Target : {Missing, Victim}) {
        SCOPED_TRACE(Target.toStdString());
        // Clears the link and the dated backups of the round before. A dated backup left behind
        // would make the second round number its own "-2", and the name checked below would be
        // wrong.
        QDir(Root.path()).remove(QStringLiteral("readme.bak"));
        for (const QString& Name : QDir(Root.path()).entryList({QStringLiteral("readme_*")}, QDir::Files))
            QDir(Root.path()).remove(Name);
        const QString Path = OpenDocument(QStringLiteral("readme.txt"));
        ASSERT_TRUE(QFile::link(Target, PathOf(QStringLiteral("readme.bak"))));
        SaveDocumentCommand(Editor.get());
        EXPECT_FALSE(Editor->Modified);
        // The link must still be there with its old target, so it was neither overwritten nor
        // removed to make room for the backup.
        EXPECT_EQ(QFileInfo(PathOf(QStringLiteral("readme.bak"))).symLinkTarget(), Target);
        EXPECT_FALSE(QFileInfo::exists(Missing));
        EXPECT_EQ(Contents(Victim), "the user's settings\n");
        EXPECT_EQ(Contents(PathOf(QStringLiteral("readme_20240102-030405678.bak"))), kOld);
    }
    // The copy itself replaces a link that appears under its name rather than writing through it.
    const QString Source = MakeFile(QStringLiteral("source.txt"), "source\n");
    ASSERT_TRUE(QFile::link(Missing, PathOf(QStringLiteral("copy.txt"))));
    // Unlike the save, which picks another name, the copy has been given its destination, so it
    // puts a regular file where the link was.
    ASSERT_TRUE(CopyFileKeepDateW(Source, PathOf(QStringLiteral("copy.txt"))));
    EXPECT_FALSE(QFileInfo(PathOf(QStringLiteral("copy.txt"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(Missing));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("copy.txt"))), "source\n");
}

TEST_F(DocumentSaveTest, ABackupTakesTheDocumentsRights) {
    Prefs.FBackUpFile = true;
    // Each mode differs from the others in its group or other bits, so a fixed mode, or one left
    // over from the round before, would be noticed. From the second round on, private.bak already
    // exists with the earlier rights.
    for (const mode_t Mode : {mode_t(0600), mode_t(0640), mode_t(0604)}) {
        SCOPED_TRACE(Mode);
        const QString Path = OpenDocument(QStringLiteral("private.txt"));
        // Set after the file is made, because creating it applies the process's own mask. Changing
        // the rights does not touch the modification time that the document has noted.
        ASSERT_EQ(::chmod(QFile::encodeName(Path).constData(), Mode), 0);
        SaveDocumentCommand(Editor.get());
        struct stat Backup {};
        // lstat looks at the entry itself, so a link under the backup's name would not be followed
        // to the rights of some other file.
        ASSERT_EQ(::lstat(QFile::encodeName(PathOf(QStringLiteral("private.bak"))).constData(), &Backup), 0);
        // The mask 07777 drops the file-type bits and keeps the permissions together with the
        // set-id and sticky bits.
        EXPECT_EQ(Backup.st_mode & 07777, Mode);
        EXPECT_EQ(Backup.st_uid, ::geteuid());
    }
}

TEST_F(DocumentSaveTest, ABackupThatWouldBeTheDocumentItselfIsRefusedAndAsked) {
    Prefs.FBackUpFile = true;
    Prefs.FBackupExtBak = true; // with no date: the backup name is the document's
    Prefs.FBackUpRecycleBin = true;
    const QString Path = OpenDocument(QStringLiteral("self.txt"));
    // Called directly first, to show that the refusal comes from the backup step itself and asks
    // nothing; the question counted below belongs to the save command.
    EXPECT_EQ(BackupBeforeSave(Path), TBackupResult::Refused);
    EXPECT_EQ(Contents(Path), kOld);

    Answer = mrCancel;
    SaveDocumentCommand(Editor.get());
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].contains(QStringLiteral("バックアップなしで保存しますか?")));
    // Cancelling abandons the whole save, not just the backup.
    EXPECT_EQ(Contents(Path), kOld);
    EXPECT_TRUE(Editor->Modified);

    Answer = mrYes;
    SaveDocumentCommand(Editor.get());
    EXPECT_NE(Contents(Path), kOld);
    EXPECT_FALSE(Editor->Modified);
}

TEST_F(DocumentSaveTest, AFailedBackupIsReportedBeforeTheSave) {
    Prefs.FBackUpFile = true;
    // The date adds 19 characters, so a stem of 240 gives 240 + 19 + 4 = 263, over the usual limit
    // of 255 for one name, while the document's own 244 still fits.
    Prefs.FBackupDateTimeName = true;
    // The dated backup name is longer than a file name may be: the copy cannot be made.
    const QString Path = OpenDocument(QString(240, u'x') + QStringLiteral(".txt"));
    Answer = mrCancel;
    SaveDocumentCommand(Editor.get());
    // The save stops to ask before it writes, so on cancel the file still holds its only copy of
    // the old bytes.
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Contents(Path), kOld);
    EXPECT_TRUE(Editor->Modified);
}

TEST_F(DocumentSaveTest, ABackupSentToTheTrashLeavesTheDocumentInPlace) {
    const QByteArray SavedDataHome = qgetenv("XDG_DATA_HOME");
    // The trash's two subfolders, files and info, are made beforehand inside the test folder.
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("data/Trash/files"))));
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("data/Trash/info"))));
    // The trash is found through this variable, so pointing it into the test folder keeps the
    // backup out of the real trash of whoever runs the tests.
    qputenv("XDG_DATA_HOME", PathOf(QStringLiteral("data")).toUtf8());
    Prefs.FBackUpFile = true;
    Prefs.FBackUpRecycleBin = true;
    const QString Path = OpenDocument(QStringLiteral("doc.txt"));
    // The result is Made although no doc.bak stays beside the document: the copy is made first and
    // then moved to the trash. The document itself must not be the file that is moved.
    EXPECT_EQ(BackupBeforeSave(Path), TBackupResult::Made);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("doc.bak"))));
    EXPECT_EQ(Contents(PathOf(QStringLiteral("data/Trash/files/doc.bak"))), kOld);
    EXPECT_EQ(Contents(Path), kOld);
    qputenv("XDG_DATA_HOME", SavedDataHome);
}

TEST_F(DocumentSaveTest, AFailedWriteKeepsTheDocumentAndTheFile) {
    TWriteFaults Faults;
    // The fault strikes at the rename, so the old file must still be whole when the write is given
    // up.
    Faults.FailRename = true;
    Editor->WriteFaults = &Faults;
    const QString Path = OpenDocument(QStringLiteral("doc.txt"));
    // Both differ from what the document was set up with, to show that a failed save leaves the
    // choices in the editor as they were.
    Editor->FEncoding = EditorEncoding::UTF8;
    Editor->FLineEnd = 3;
    SaveDocumentCommand(Editor.get());
    EXPECT_EQ(Contents(Path), kOld);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Editor->Modified);
    EXPECT_EQ(Editor->FFileName, Path);
    EXPECT_EQ(Editor->FEncoding, EditorEncoding::UTF8);
    EXPECT_EQ(Editor->FLineEnd, 3);

    // Under a new name: the name stays the old one and no recent list hears of the new file.
    ChosenName = PathOf(QStringLiteral("new.txt"));
    // The new name may be taken over only after a successful write; otherwise the document would
    // be tied to a file that does not exist.
    SaveDocumentAs(nullptr, Editor.get(), {});
    EXPECT_EQ(Editor->FFileName, Path);
    EXPECT_TRUE(Recent.isEmpty());
    EXPECT_FALSE(QFile::exists(ChosenName));
}

TEST_F(DocumentSaveTest, TheDocumentsFileLinksFollowItsNewPlace) {
    // Only the first line holds a link, so the second must come through unchanged, line ends
    // included. From /site/page the picture is one folder up and then in img, hence
    // "../img/a.gif".
    Editor->SetText("<a href=\"file:///site/img/a.gif\">\r\nplain\r\n");
    MakeLinksRelative(QStringLiteral("/site/page/x.htm"), Editor.get());
    EXPECT_EQ(Editor->Lines()->Text(), "<a href=\"../img/a.gif\">\r\nplain\r\n");
}

TEST(BackupDialog, ProposesTheDatedNameWithTheSaveFilters) {
    // The dialog is only filled in, never run, so the test reads back its properties without
    // opening a window.
    TUnicodeSaveLiteDialog Dialog;
    PrepareBackupDialog(Dialog, QStringLiteral("memo_20261214.txt"), QStringLiteral("/d"), QStringLiteral("txt"));
    EXPECT_EQ(Dialog.Title, QStringLiteral("バックアップファイルの保存"));
    EXPECT_EQ(Dialog.FileName, QStringLiteral("memo_20261214.txt"));
    EXPECT_EQ(Dialog.InitialDir, QStringLiteral("/d"));
    EXPECT_TRUE(Dialog.Filter.contains(QStringLiteral("*.txt"), Qt::CaseInsensitive));
}

TEST(SaveFilter, AnExtensionWithoutEntryGetsOneOfItsOwn) {
    // Labels and patterns alternate, two strings for each filter entry, and the filter's index
    // counts the pairs from 1: the HTML pair is 2.
    const QStringList Entries = {QStringLiteral("テキストファイル(*.txt)"), QStringLiteral("*.TXT"),
                                 QStringLiteral("HTMLファイル(*.htm*)"), QStringLiteral("*.htm;*.html;*.shtml")};
    // The extension comes in upper case and without a dot, the next one with a dot; both forms are
    // accepted. "html" is found within a pattern that lists several extensions.
    const TSaveFilter Html = MakeSaveFilter(Entries, QStringLiteral("HTML"));
    EXPECT_EQ(Html.Index, 2);
    EXPECT_TRUE(Html.ExtraExtension.isEmpty());
    const TSaveFilter Abc = MakeSaveFilter(Entries, QStringLiteral(".abc"));
    // No pair covers ".abc", so one is added after the two given and becomes the selected third.
    // ExtraExtension reports it and stays empty when an existing pair matched.
    EXPECT_EQ(Abc.Index, 3);
    EXPECT_EQ(Abc.ExtraExtension, QStringLiteral(".abc"));
    EXPECT_TRUE(Abc.Text.endsWith(QStringLiteral("|*.htm;*.html;*.shtml|その他(*.abc)|*.abc")));
    // With no entries at all, the added pair is the whole text, with no separator in front.
    EXPECT_EQ(MakeSaveFilter({}, QStringLiteral("abc")).Text, QStringLiteral("その他(*.abc)|*.abc"));
}

TEST(SaveLinks, FileLinksBecomeRelativeToTheSavedDocument) {
    const QString Saved = QStringLiteral("/site/page/x.htm");
    EXPECT_EQ(MakeLineLinksRelative("<img src=\"file:///site/img/a.gif\">", Saved), "<img src=\"../img/a.gif\">");
    // Two links in one line are handled separately, the tab ending the first. A file in the
    // document's own folder shrinks to its bare name, and one a folder up gets a single "../".
    EXPECT_EQ(MakeLineLinksRelative("a file:///site/page/b.htm\tfile:///site/c.htm", Saved), "a b.htm\t../c.htm");
    // A link on another drive stays whole, scheme and all.
    EXPECT_EQ(MakeLineLinksRelative("file:///D:/x.gif", Saved), "file:///D:/x.gif");
    // There is no path between the scheme and the quote, so nothing can be made relative and the
    // text stays as it is.
    EXPECT_EQ(MakeLineLinksRelative("file:///\"", Saved), "file:///\"");
}

} // namespace
