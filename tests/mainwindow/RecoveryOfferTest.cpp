// At start, a copy of a file's old bytes that a killed save left is offered back by the file's name:
// put back into the file as the save left it, opened as a document of its own, discarded, or kept for
// the next start; temporary files of dead saves outside the recovery folder stay.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/messages/MessageDialogs.h"
#include "base/system/TempFiles.h"
#include "editor/MorvaEditorSP.h"
#include "platform/FileNameCodec.h"
#include "editor/SafeFileWrite.h"
#include "services/RecentLists.h"
#include "mainwindow/RecoveryOffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <deque>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kOldBytes = "the document before the save\r\n", kCut = "the docu";

class RecoveryOffer : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        ShowAndSettle(*Form);
        Form->ShowNoticeBox = [this](const QString& Text, int, int) {
            Notices << Text;
            const int Answer = Answers.empty() ? mrCancel : Answers.front();
            if (!Answers.empty())
                Answers.pop_front();
            return Answer;
        };
        const pid_t Child = ::fork();
        if (Child == 0)
            ::_exit(0);
        ::waitpid(Child, nullptr, 0);
        Gone = Child;
    }

    // The index entry of the gone process naming Original and Copy; its path.
    QString LeaveEntry(const std::string& Original, const std::string& Copy, bool Unsaved = false) {
        TRecoveryEntry Entry;
        Entry.Original = Original;
        Entry.Copy = Copy;
        Entry.Pid = Gone;
        Entry.Unsaved = Unsaved;
        Entry.Time = QDateTime::currentDateTimeUtc();
        const QString Path = RecoveryFolder() + QStringLiteral("/%1-aaaaaa.entry").arg(Gone);
        QFile Index(Path);
        EXPECT_TRUE(Index.open(QIODevice::WriteOnly));
        Index.write(QByteArray::fromStdString(FormatRecoveryEntry(Entry)));
        return Path;
    }
    static QByteArray Contents(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }
    // Runs Write in a process of its own and kills it once Blocks blocks are written in place.
    static void KillAtBlock(int Blocks, const std::function<void(const TWriteFaults&)>& Write) {
        const pid_t Writer = ::fork();
        ASSERT_GE(Writer, 0);
        if (Writer == 0) {
            TWriteFaults Faults;
            Faults.AtStep = [Blocks, Written = 0](TWriteStep Step) mutable {
                if (Step == TWriteStep::BlockWritten && ++Written == Blocks)
                    ::raise(SIGSTOP);
            };
            Write(Faults);
            ::_exit(0);
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Writer, &Status, WUNTRACED), Writer);
        ASSERT_TRUE(WIFSTOPPED(Status)) << "the writer ran to its end";
        ::kill(Writer, SIGKILL);
        ::waitpid(Writer, &Status, 0);
    }
    // Saves New over Path in a process of its own, in place, and kills it once Blocks blocks (of a
    // megabyte) of New are in the file.
    static void KillSaveInPlace(const QString& Path, const QByteArray& New, int Blocks = 1) {
        KillAtBlock(Blocks, [&](const TWriteFaults& Faults) {
            const TByteSource InBlocks = [&New](const TBlockWrite& Write) {
                for (qsizetype At = 0; At < New.size(); At += 1 << 20)
                    if (!Write(New.mid(At, 1 << 20)))
                        return false;
                return true;
            };
            int Error = 0;
            WriteFileSafely(Path, InBlocks, Error, &Faults);
        });
    }
    // Old in Folder/doc.txt, which has a second name (so that a save rewrites it in place), cut by a
    // save of New killed after two blocks; its path.
    QString CutBySave(const QString& Folder, const QByteArray& Old, const QByteArray& New) {
        EXPECT_TRUE(QDir().mkpath(Folder));
        const QString Document = Folder + QStringLiteral("/doc.txt");
        QFile File(Document);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Old);
        File.close();
        QFile::remove(Folder + QStringLiteral("/other-name.txt"));
        EXPECT_EQ(::link(QFile::encodeName(Document).constData(),
                         QFile::encodeName(Folder + QStringLiteral("/other-name.txt")).constData()),
                  0);
        KillSaveInPlace(Document, New, 2);
        return Document;
    }
    QStringList Hidden(const QString& Folder = {}) const {
        return QDir(Folder.isEmpty() ? Dir.path() : Folder).entryList({QStringLiteral(".qsave-*")}, QDir::Files | QDir::Hidden);
    }

    pid_t Gone = 0;
    QStringList Notices;
    std::deque<int> Answers;
};

// Temporary files no entry names may hold the only whole text of a file (the grep tool's replace
// leaves its new texts so, and tells the user to look first): beside the user's files they stay, also
// under names that only look like ours. In the recovery folder, a dead save's copy no entry names
// was made before its file was touched, and goes.
TEST_F(RecoveryOffer, TheCopyIsPutBackAndOnlyTheRecoveryFolderIsCleared) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(200000), New = QByteArray("new line\r\n").repeated(200000);
    const QString Document = CutBySave(Dir.path(), Old, New);
    const QStringList Leftovers{QStringLiteral(".qsave-%1-ZzZzZz").arg(Gone), QStringLiteral(".qsave-%1-YyYyYy").arg(Gone),
                                QStringLiteral(".qsave-0%1-XxXxXx").arg(Gone), QStringLiteral(".qsave-1-WwWwWw")};
    for (const QString& Name : Leftovers)
        WriteTestFile(Dir, Name.toUtf8().constData(), "a new text a killed grep replace left: " + Name.toUtf8());
    const QString Unnamed = RecoveryFolder() + QStringLiteral("/.qsave-%1-VvVvVv").arg(Gone);
    QFile Copy(Unnamed);
    ASSERT_TRUE(Copy.open(QIODevice::WriteOnly));
    Copy.close();
    AddRecentDocument(Document);
    AddRecentFolder(Dir.path());
    Answers = {mrYes};
    OfferLeftRecoveryCopies(*Form);
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_TRUE(Notices[0].startsWith(Document + QStringLiteral("\r\n")));
    EXPECT_EQ(Contents(Document), Old);
    EXPECT_EQ(Contents(Dir.filePath(QStringLiteral("other-name.txt"))), Old);
    for (const QString& Name : Leftovers)
        EXPECT_EQ(Contents(Dir.filePath(Name)), "a new text a killed grep replace left: " + Name.toUtf8());
    EXPECT_EQ(Hidden().size(), Leftovers.size());
    EXPECT_FALSE(QFile::exists(Unnamed));
    EXPECT_TRUE(LeftRecoveryCopies().empty());
}

TEST_F(RecoveryOffer, TheCopyOpensAsADocumentIsDiscardedOrWaits) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(200000), New = QByteArray("new line\r\n").repeated(200000);
    // Not decided: asked again at the next start.
    const QString Document = CutBySave(Dir.path(), Old, New);
    const QByteArray Cut = Contents(Document);
    Answers = {mrCancel};
    OfferLeftRecoveryCopies(*Form);
    EXPECT_EQ(Notices.size(), 1);
    EXPECT_EQ(LeftRecoveryCopies().size(), 1u);
    Answers = {mrNo, mrCancel};
    OfferLeftRecoveryCopies(*Form);
    EXPECT_EQ(Notices.size(), 3);
    ASSERT_EQ(LeftRecoveryCopies().size(), 1u);

    // Opened under a name of its own beside the file, which stays as it is.
    Answers = {mrNo, mrYes};
    OfferLeftRecoveryCopies(*Form);
    const QString Kept = Dir.filePath(QStringLiteral("doc_復元.txt"));
    EXPECT_EQ(Contents(Kept), Old);
    EXPECT_EQ(Contents(Document), Cut);
    EXPECT_TRUE(LeftRecoveryCopies().empty());
    EXPECT_TRUE(PumpUntil([&] { return Form->GetActiveEditor() && Form->GetActiveEditor()->FFileName == Kept; }));

    // Discarded.
    CutBySave(Dir.path(), Old, New);
    Answers = {mrNo, mrNo};
    OfferLeftRecoveryCopies(*Form);
    EXPECT_TRUE(Hidden().isEmpty());
    EXPECT_TRUE(LeftRecoveryCopies().empty());
    EXPECT_EQ(Contents(Document), Cut);
}

// The copy goes back only into the file as the killed save left it, also when the kill came while a
// block was being written, after the last state was noted. A file written since, in place or by a new
// file under its name (another user's editor saving it again), keeps that newer work, and so does a
// file whose entry (of an older version) tells nothing of its state: the copy is offered beside it.
TEST_F(RecoveryOffer, TheOldBytesNeverGoOverAFileWrittenSince) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(200000), New = QByteArray("new line\r\n").repeated(200000);
    const QByteArray Newer = "newer work saved after the crash\r\n";
    QString Folder, Document;
    // The save was killed a minute ago: its entry's noted state is put back that far.
    const auto KilledAMinuteAgo = [] {
        for (const TRecoveryEntry& Entry : LeftRecoveryCopies()) {
            auto Stored = ParseRecoveryEntry(Contents(QFile::decodeName(Entry.Index.c_str())).toStdString());
            ASSERT_TRUE(Stored && Stored->State);
            Stored->State->Changed -= 60'000'000'000LL;
            QFile Index(QFile::decodeName(Entry.Index.c_str()));
            ASSERT_TRUE(Index.open(QIODevice::WriteOnly | QIODevice::Truncate));
            Index.write(QByteArray::fromStdString(FormatRecoveryEntry(*Stored)));
        }
    };
    const struct {
        const char* What;
        std::function<void()> Since;
        bool PutBack = false;
    } Cases[] = {
        {"one more block written as the kill came",
         [&] {
             QFile File(Document);
             ASSERT_TRUE(File.open(QIODevice::ReadWrite));
             ASSERT_TRUE(File.seek(2 << 20));
             File.write(New.mid(2 << 20, 1 << 20));
         },
         true},
        {"rewritten in place",
         [&] {
             KilledAMinuteAgo();
             QFile File(Document);
             ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
             File.write(Newer);
         }},
        {"replaced by a new file",
         [&] {
             KilledAMinuteAgo();
             QFile Temp(Folder + QStringLiteral("/saved-elsewhere.tmp"));
             ASSERT_TRUE(Temp.open(QIODevice::WriteOnly));
             Temp.write(Newer);
             Temp.close();
             ASSERT_EQ(::rename(QFile::encodeName(Temp.fileName()).constData(), QFile::encodeName(Document).constData()), 0);
         }},
        {"an entry that tells no state", [&] {
             for (const TRecoveryEntry& Entry : LeftRecoveryCopies())
                 DropRecoveryCopy(Entry);
             const QString Copy = Folder + QStringLiteral("/.qsave-%1-AbCdEf").arg(Gone);
             ASSERT_TRUE(QFile::copy(Document, Copy));
             LeaveEntry(QFile::encodeName(Document).toStdString(), QFile::encodeName(Copy).toStdString());
             QFile File(Document);
             ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
             File.write(Newer);
         }},
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.What);
        Notices.clear();
        Folder = Dir.filePath(QString::fromLatin1(Each.What));
        Document = CutBySave(Folder, Old, New);
        const QString Kept = Folder + QStringLiteral("/doc_復元.txt");
        Each.Since();
        ASSERT_EQ(Hidden(Folder).size(), 1);
        const QByteArray Copied = Contents(Folder + u'/' + Hidden(Folder)[0]);
        Answers = {mrYes};
        OfferLeftRecoveryCopies(*Form);
        ASSERT_EQ(Notices.size(), 1);
        if (Each.PutBack) {
            EXPECT_TRUE(Notices[0].contains(QStringLiteral("保存前の内容に戻しますか")));
            EXPECT_EQ(Contents(Document), Old);
            EXPECT_TRUE(Hidden(Folder).isEmpty());
            continue;
        }
        EXPECT_TRUE(Notices[0].contains(QStringLiteral("書き換えられた"))) << Notices[0].toStdString();
        EXPECT_FALSE(Notices[0].contains(QStringLiteral("保存前の内容に戻しますか")));
        EXPECT_EQ(Contents(Document), Newer);
        EXPECT_EQ(Contents(Kept), Copied);
        EXPECT_TRUE(Hidden(Folder).isEmpty());
        EXPECT_TRUE(LeftRecoveryCopies().empty());
    }
}

// A put-back of a file rewritten in place first copies the damaged bytes aside. Killed midway, it
// leaves the file damaged otherwise and both copies: the next start puts the old bytes back (the file
// is as the put-back left it), and the damaged bytes go with it. When the user keeps the file as it
// is, the damaged copy is offered for what it is, and never put back.
TEST_F(RecoveryOffer, AKilledPutBackNeverEndsWithTheDamagedBytesInTheFile) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(300000), New = QByteArray("new line\r\n").repeated(300000);
    const struct {
        const char* What;
        std::deque<int> Answers;
        int Asked;
        bool Restored;
    } Cases[] = {
        {"put back at the next start", {mrYes, mrYes}, 1, true},
        {"the file kept as it is", {mrNo, mrNo, mrCancel}, 3, false},
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.What);
        Notices.clear();
        const QString Document = CutBySave(Dir.path(), Old, New);
        const QByteArray Cut = Contents(Document);
        const auto Left = LeftRecoveryCopies();
        ASSERT_EQ(Left.size(), 1u);
        KillAtBlock(1, [&](const TWriteFaults& Faults) { RestoreRecoveryCopy(Left[0], &Faults); });
        ASSERT_NE(Contents(Document), Old);
        ASSERT_EQ(Hidden().size(), 2);

        Answers = Each.Answers;
        OfferLeftRecoveryCopies(*Form);
        ASSERT_EQ(Notices.size(), Each.Asked);
        EXPECT_TRUE(Notices[0].contains(QStringLiteral("保存前の内容に戻しますか")));
        if (Each.Restored) {
            EXPECT_EQ(Contents(Document), Old);
            EXPECT_EQ(Contents(Dir.filePath(QStringLiteral("other-name.txt"))), Old);
            EXPECT_TRUE(Hidden().isEmpty());
            EXPECT_TRUE(LeftRecoveryCopies().empty());
        } else {
            // The old bytes are discarded at the user's word; the damaged ones are told as such.
            EXPECT_FALSE(Notices[2].contains(QStringLiteral("保存前の内容に戻しますか")));
            EXPECT_TRUE(Notices[2].contains(QStringLiteral("戻す処理が途中で中断されました"))) << Notices[2].toStdString();
            ASSERT_EQ(Hidden().size(), 1);
            EXPECT_EQ(Contents(Dir.filePath(Hidden()[0])), Cut);
            Answers = {mrNo};
            OfferLeftRecoveryCopies(*Form);
            EXPECT_TRUE(Hidden().isEmpty());
        }
        EXPECT_TRUE(LeftRecoveryCopies().empty());
    }
}

// A copy made beside its file goes with it when its folder is renamed or moved: it is found under its
// own name beside the renamed folder, or, further away, once the folder is one the editor knows, and
// until then it is named and kept, however often the editor starts.
TEST_F(RecoveryOffer, ACopyIsFoundWhereItsFolderWent) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(200000), New = QByteArray("new line\r\n").repeated(200000);
    const QString Folder = Dir.filePath(QStringLiteral("project"));
    const struct {
        const char* What;
        const char* MovedTo;
        bool FoundAtOnce;
    } Cases[] = {
        {"renamed", "project-renamed", true},
        {"moved further down", "archive/2026/project", false},
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.What);
        Notices.clear();
        CutBySave(Folder, Old, New);
        const QString Moved = Dir.filePath(QString::fromLatin1(Each.MovedTo));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Moved).path()));
        ASSERT_TRUE(QDir().rename(Folder, Moved));
        const QString Document = Moved + QStringLiteral("/doc.txt");
        ASSERT_EQ(Hidden(Moved).size(), 1);
        const QString Copy = Moved + u'/' + Hidden(Moved)[0];
        if (!Each.FoundAtOnce) {
            for (int Start = 1; Start <= 2; ++Start) {
                Answers = {mrCancel};
                OfferLeftRecoveryCopies(*Form);
                ASSERT_EQ(Notices.size(), Start);
                EXPECT_TRUE(Notices.back().contains(QStringLiteral("見つかりません"))) << Notices.back().toStdString();
                EXPECT_EQ(Contents(Copy), Old);
            }
            Notices.clear();
            AddRecentDocument(Document);
        }
        Answers = {mrYes};
        OfferLeftRecoveryCopies(*Form);
        ASSERT_EQ(Notices.size(), 1);
        EXPECT_TRUE(Notices[0].startsWith(Document + QStringLiteral("\r\n"))) << Notices[0].toStdString();
        EXPECT_EQ(Contents(Document), Old);
        EXPECT_EQ(Contents(Moved + QStringLiteral("/other-name.txt")), Old);
        EXPECT_TRUE(Hidden(Moved).isEmpty());
        EXPECT_TRUE(LeftRecoveryCopies().empty());
        ASSERT_TRUE(QDir(Moved).removeRecursively());
    }
}

// A save in place killed midway leaves the file cut and the copy the only whole text of it: the copy
// is offered and kept whoever owns the file, and wherever the user has moved it since, however often
// the editor starts, until the user decides.
TEST_F(RecoveryOffer, ACopyIsKeptAndOfferedWhoeverOwnsTheFileAndWhereverItWent) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(300000), New = QByteArray("new line\r\n").repeated(300000);
    const QString Document = Dir.filePath(QStringLiteral("doc.txt")), Moved = Dir.filePath(QStringLiteral("moved.txt"));
    const struct {
        const char* What;
        bool OtherOwner, Renamed;
    } Cases[] = {
        {"another user's file this user may write", true, false},
        {"a linked file renamed after the kill", false, true},
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.What);
        if (Each.OtherOwner && ::geteuid() != 0)
            continue; // only root can give a file away
        Notices.clear();
        WriteTestFile(Dir, "doc.txt", Old);
        // A second name makes the save rewrite the file in place.
        ASSERT_EQ(::link(QFile::encodeName(Document).constData(),
                         QFile::encodeName(Dir.filePath(QStringLiteral("other-name.txt"))).constData()),
                  0);
        if (Each.OtherOwner) {
            ASSERT_EQ(::chown(QFile::encodeName(Document).constData(), 65534, 65534), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(Document).constData(), 0666), 0);
        }
        KillSaveInPlace(Document, New);
        const QByteArray Cut = Contents(Document);
        ASSERT_TRUE(Cut.startsWith(New.left(1 << 20)) && Cut.endsWith(Old.right(1 << 20)));
        ASSERT_EQ(Hidden().size(), 1);
        const QString Copy = Dir.filePath(Hidden()[0]);
        if (Each.Renamed) {
            ASSERT_TRUE(QFile::rename(Document, Moved));
        }
        AddRecentDocument(Each.Renamed ? Moved : Document);

        // Two starts that leave the choice for later: the copy stays, and the question says what
        // state the file may be in, and where the copy is when the file is gone.
        for (int Start = 1; Start <= 2; ++Start) {
            Answers = {mrCancel};
            OfferLeftRecoveryCopies(*Form);
            ASSERT_EQ(Notices.size(), Start);
            EXPECT_TRUE(Notices.back().startsWith(Document + QStringLiteral("\r\n")));
            EXPECT_TRUE(Notices.back().contains(QStringLiteral("前半が新しい内容"))) << Notices.back().toStdString();
            EXPECT_EQ(Notices.back().contains(Copy), Each.Renamed);
            EXPECT_EQ(Contents(Copy), Old);
        }
        Answers = {mrYes};
        OfferLeftRecoveryCopies(*Form);
        if (Each.Renamed) {
            // Opened as a document of its own beside where the file was; the moved file stays.
            const QString Kept = Dir.filePath(QStringLiteral("doc_復元.txt"));
            EXPECT_EQ(Contents(Kept), Old);
            EXPECT_EQ(Contents(Moved), Cut);
            EXPECT_TRUE(PumpUntil([&] { return Form->GetActiveEditor() && Form->GetActiveEditor()->FFileName == Kept; }));
        } else {
            EXPECT_EQ(Contents(Document), Old);
            EXPECT_EQ(QFileInfo(Document).ownerId(), 65534u);
        }
        EXPECT_TRUE(Hidden().isEmpty());
        EXPECT_TRUE(LeftRecoveryCopies().empty());
        for (const char* Name : {"doc.txt", "other-name.txt", "moved.txt"})
            QFile::remove(Dir.filePath(QString::fromLatin1(Name)));
    }
}

// A copy opened as a document is saved where the user would look for it: beside its file, or, where
// it names no folder, under the name the save dialog asks for. Never in the recovery folder.
TEST_F(RecoveryOffer, ARestoredDocumentIsSavedBesideItsFileOrUnderANewName) {
    const std::string Recovery = QFile::encodeName(RecoveryFolder()).toStdString() + '/';
    const struct {
        const char* What;
        const char* File; // null: an untitled document
        std::string Copy;
        bool Unsaved;
        std::deque<int> Answers;
    } Cases[] = {
        {"unsaved text of a file", "a.txt", "unsaved-" + std::to_string(Gone) + "-1", true, {mrYes}},
        {"unsaved text of an untitled document", nullptr, "unsaved-" + std::to_string(Gone) + "-1", true, {mrYes}},
        {"old bytes kept in the recovery folder", "c.txt", ".qsave-" + std::to_string(Gone) + "-q1W2e3", false,
         {mrYes}},
        {"unsaved text of a file whose name starts with ':'", ":d.txt", "unsaved-" + std::to_string(Gone) + "-2", true,
         {mrYes}},
    };
    QString Chosen;
    QStringList Asked;
    SaveServices().AskYesCancel = [&](QWidget*, const QString& Message) {
        Asked << Message;
        return mrYes;
    };
    SaveServices().ShowError = [&](QWidget*, const QString& Message) { Asked << Message; };
    SaveServices().ChooseSaveName = [&](QWidget*, TMorvaEditorSP*, TSaveChoice& Choice) {
        Choice.FileName = Chosen = Dir.filePath(QStringLiteral("named.txt"));
        return true;
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.What);
        const QString Document = Each.File ? WriteTestFile(Dir, Each.File, kCut) : QStringLiteral("無題1");
        const QString Beside =
            Each.File ? Dir.path() + u'/' + QFileInfo(Document).completeBaseName() + QStringLiteral("_復元.txt") : QString();
        QFile Copy(QFile::decodeName((Recovery + Each.Copy).c_str()));
        ASSERT_TRUE(Copy.open(QIODevice::WriteOnly));
        Copy.write(kOldBytes);
        Copy.close();
        LeaveEntry(QFile::encodeName(Document).toStdString(), Recovery + Each.Copy, Each.Unsaved);
        Answers = Each.Answers;
        Chosen.clear();
        Asked.clear();
        TMorvaEditorSP* const Before = Form->GetActiveEditor();
        OfferLeftRecoveryCopies(*Form);
        // An untitled document's text is kept until it is saved: a crash meanwhile would lose it.
        EXPECT_EQ(LeftRecoveryCopies().size(), Each.File ? 0u : 1u);
        EXPECT_EQ(Copy.exists(), !Each.File);
        TMorvaEditorSP* Editor = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            return (Editor = Form->GetActiveEditor()) && Editor != Before && Editor->Lines()->Text() == kOldBytes.toStdString();
        }));
        EXPECT_EQ(Editor->FFileName, Beside);
        Editor->SetSelStart(0);
        Editor->SetSelText("edited ");
        Form->Action(QStringLiteral("ActionFileSave"))->trigger();
        const QString Saved = Each.File ? Beside : Chosen;
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
        EXPECT_EQ(Contents(Saved), "edited " + kOldBytes);
        EXPECT_EQ(Editor->FFileName, Saved);
        EXPECT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_TRUE(LeftRecoveryCopies().empty());
        if (Each.File) {
            EXPECT_EQ(Contents(Document), kCut);
        }
    }
}

// A folder that takes no new file keeps the copy in the recovery folder: that copy is put back too.
TEST_F(RecoveryOffer, ACopyInTheRecoveryFolderIsPutBack) {
    const QByteArray Old = QByteArray("old line\r\n").repeated(200000), New = QByteArray("new line\r\n").repeated(200000);
    const QString Folder = Dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString Document = WriteTestFile(Dir, "locked/doc.txt", Old);
    // The immutable flag keeps root out too.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), Folder}) != 0)
        GTEST_SKIP() << "no way to lock a folder here";
    KillSaveInPlace(Document, New);
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), Folder});
    const auto Left = LeftRecoveryCopies();
    ASSERT_EQ(Left.size(), 1u);
    const QString Copy = QFile::decodeName(Left[0].Copy.c_str());
    ASSERT_TRUE(Copy.startsWith(RecoveryFolder()));
    Answers = {mrYes};
    OfferLeftRecoveryCopies(*Form);
    EXPECT_EQ(Notices.size(), 1);
    EXPECT_EQ(Contents(Document), Old);
    EXPECT_FALSE(QFile::exists(Copy));
}

// A restored text that lives only in an untitled document keeps its copy until the user saves or
// closes the document; a crash before (the copy's entry is still there to be offered) loses nothing.
TEST_F(RecoveryOffer, AnUntitledRestoredTextStaysUntilItsDocumentIsClosed) {
    const QString Copy = RecoveryFolder() + QStringLiteral("/unsaved-%1-1").arg(Gone);
    QFile File(Copy);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(kOldBytes);
    File.close();
    LeaveEntry("無題1", QFile::encodeName(Copy).toStdString(), true);
    Answers = {mrYes};
    OfferLeftRecoveryCopies(*Form);
    TMorvaEditorSP* Editor = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (Editor = Form->GetActiveEditor()) && Editor->Lines()->Text() == kOldBytes.toStdString(); }));
    EXPECT_EQ(Contents(Copy), kOldBytes);
    EXPECT_EQ(LeftRecoveryCopies().size(), 1u);
    // The user keeps it on the close question, then closes it without saving.
    int Asked = 0;
    Form->AskSaveDocument = [&](TMorvaEditorSP*) { return ++Asked == 1 ? mrCancel : mrNo; };
    Form->Action(QStringLiteral("ActionClose"))->trigger();
    ASSERT_EQ(Asked, 1);
    EXPECT_TRUE(QFile::exists(Copy));
    EXPECT_EQ(LeftRecoveryCopies().size(), 1u);
    Form->Action(QStringLiteral("ActionClose"))->trigger();
    EXPECT_EQ(Asked, 2);
    EXPECT_TRUE(PumpUntil([&] { return !QFile::exists(Copy); }));
    EXPECT_TRUE(LeftRecoveryCopies().empty());
}

// A kept text is readable by no one its file keeps out, though the writer of the unsaved text makes
// its files as a plain create does (0644 here); the unsaved text of an untitled document is this
// user's alone.
TEST_F(RecoveryOffer, AKeptCopyIsReadableByNoMoreThanItsFile) {
    const mode_t Umask = ::umask(022);
    const struct {
        const char* Name;
        mode_t File, Kept;
    } Cases[] = {
        {"private.txt", 0600, 0600},
        {"group.txt", 0640, 0640},
        {"everyone.txt", 0644, 0644},
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        const QString Original = WriteTestFile(Dir, Each.Name, "saved text\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(Original).constData(), Each.File), 0);
        // The end of a session in a process of its own, which is then gone.
        const pid_t Ending = ::fork();
        ASSERT_GE(Ending, 0);
        if (Ending == 0) {
            const bool Kept = KeepUnsavedText(QFile::encodeName(Original).toStdString(), [](const std::string& Copy) {
                QFile Text(QFile::decodeName(Copy.c_str()));
                return Text.open(QIODevice::WriteOnly) && Text.write("unsaved text\r\n") > 0;
            });
            ::_exit(Kept ? 0 : 1);
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Ending, &Status, 0), Ending);
        ASSERT_EQ(WEXITSTATUS(Status), 0);
        for (const QString& Name : QDir(RecoveryFolder()).entryList({QStringLiteral("unsaved-*")}, QDir::Files)) {
            struct stat Copy {};
            ASSERT_EQ(::stat(QFile::encodeName(RecoveryFolder() + u'/' + Name).constData(), &Copy), 0);
            EXPECT_EQ(Copy.st_mode & 0777, 0600u);
        }
        Answers = {mrYes};
        OfferLeftRecoveryCopies(*Form);
        const QString Kept = Dir.filePath(QFileInfo(Original).completeBaseName() + QStringLiteral("_復元.txt"));
        ASSERT_EQ(Contents(Kept), "unsaved text\r\n");
        struct stat Status2 {};
        ASSERT_EQ(::stat(QFile::encodeName(Kept).constData(), &Status2), 0);
        EXPECT_EQ(Status2.st_mode & 0777, Each.Kept);
    }
    ::umask(Umask);
}

// A kept copy takes its name from its file's bytes, which need not be valid UTF-8, and opens by them.
TEST_F(RecoveryOffer, AKeptCopyOfANameThatIsNotUtf8Opens) {
    const std::string Original = QFile::encodeName(Dir.path()).toStdString() + "/\x93\xfa\x96\x7b.txt";
    const std::string Copy = QFile::encodeName(RecoveryFolder()).toStdString() + "/unsaved-" + std::to_string(Gone) + "-1";
    for (const std::string& Name : {Original, Copy}) {
        QFile File(DecodeFileName(Name.c_str()));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(kOldBytes);
    }
    LeaveEntry(Original, Copy, true);
    Answers = {mrYes};
    OfferLeftRecoveryCopies(*Form);
    const QString Kept = DecodeFileName(QByteArray::fromStdString(QFile::encodeName(Dir.path()).toStdString() + "/\x93\xfa\x96\x7b_復元.txt"));
    EXPECT_EQ(Notices.size(), 1) << Notices.join(u'|').toStdString();
    EXPECT_TRUE(PumpUntil([&] { return Form->GetActiveEditor() && Form->GetActiveEditor()->FFileName == Kept; }));
    EXPECT_TRUE(LeftRecoveryCopies().empty());
}

// The index lies in a folder of the user's alone, but whatever writes there must not reach other
// files through it: an entry whose copy is not one of the user's own that the editor makes, or whose
// file is there but is no plain file, goes from the index unasked, and every file it names stays as it
// was.
TEST_F(RecoveryOffer, AnEntryNamingFilesThatAreNoCopyOfOursIsDroppedUntouched) {
    const QString Victim = Dir.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(QDir().mkpath(Victim + QStringLiteral("/folder")));
    ASSERT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("elsewhere"))));
    const std::string V = QFile::encodeName(Victim).toStdString(),
                      R = QFile::encodeName(RecoveryFolder()).toStdString();
    const std::string Ours = ".qsave-" + std::to_string(Gone) + "-AbCdEf", Nul(1, '\0');
    const QByteArray Thesis = "PIN=4711 my thesis\r\n";
    const QStringList Names{QStringLiteral("thesis.txt"),
                            QStringLiteral("target.txt"),
                            QString::fromStdString(Ours),
                            QStringLiteral(".qsave-1-AbCdEf"),
                            QString::fromStdString(Ours + "x"),
                            QStringLiteral("others.txt"),
                            QStringLiteral("../elsewhere/") + QString::fromStdString(Ours)};
    QFile::link(Victim + QStringLiteral("/target.txt"), Victim + QStringLiteral("/link.txt"));
    const bool OtherUser = ::geteuid() == 0; // only root can give a file away
    struct Case {
        const char* What;
        std::string Original, Copy;
        bool Unsaved = false;
        bool ForeignCopy = false; // the copy is made another user's
    } const Cases[] = {
        {"any file of the user's as the copy", V + "/target.txt", V + "/thesis.txt"},
        {"a copy of ours in a third folder", V + "/target.txt", V + "/../elsewhere/" + Ours},
        {"a copy of another process beside the file", V + "/target.txt", V + "/.qsave-1-AbCdEf"},
        {"a name of ours that is longer", V + "/target.txt", V + '/' + Ours + "x"},
        {"a way out of the recovery folder", V + "/target.txt", R + "/../../../../../../.." + V + '/' + Ours},
        {"names cut short by a NUL", V + "/thesis.txt" + Nul + "/target.txt",
         V + "/thesis.txt" + Nul + '/' + Ours},
        {"a folder as the file", V + "/folder", V + '/' + Ours},
        {"a link as the file", V + "/link.txt", V + '/' + Ours},
        {"a copy of another user's", V + "/target.txt", V + '/' + Ours, false, true},
        {"unsaved text outside the recovery folder", "無題1", V + "/thesis.txt", true},
        {"unsaved text under a name of ours for old bytes", "無題1", V + '/' + Ours, true},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.What);
        if (Each.ForeignCopy && !OtherUser)
            continue;
        for (const QString& Name : Names) {
            QFile File(Victim + u'/' + Name);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
            File.write(Name.toUtf8() + ": " + Thesis);
        }
        if (OtherUser) {
            ASSERT_EQ(
                ::chown(QFile::encodeName(Victim + QStringLiteral("/others.txt")).constData(), 65534, 65534),
                0);
        }
        if (OtherUser) {
            ASSERT_EQ(::chown((V + '/' + Ours).c_str(), Each.ForeignCopy ? 65534 : ::geteuid(),
                              Each.ForeignCopy ? 65534 : ::getegid()),
                      0);
        }
        const QString Index = LeaveEntry(Each.Original, Each.Copy, Each.Unsaved);
        // Whatever would be asked is answered: put back, then open, then discard.
        Answers = {mrYes, mrNo, mrYes, mrNo, mrNo};
        Notices.clear();
        OfferLeftRecoveryCopies(*Form);
        EXPECT_TRUE(Notices.isEmpty()) << Notices.value(0).toStdString();
        EXPECT_FALSE(QFile::exists(Index));
        for (const QString& Name : Names)
            EXPECT_EQ(Contents(Victim + u'/' + Name), Name.toUtf8() + ": " + Thesis) << Name.toStdString();
        EXPECT_EQ(QDir(Victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 8);
        EXPECT_EQ(Form->FFirstTab->count(), 0);
    }
}

} // namespace
