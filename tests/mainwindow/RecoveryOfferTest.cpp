// At start, a copy of a file's old bytes that a killed save left is offered back by the file's name:
// put back, opened as a document of its own, discarded, or kept for the next start; leftovers of dead
// saves in the folders the editor knows go.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "editor/SafeFileWrite.h"
#include "services/RecentLists.h"
#include "mainwindow/RecoveryOffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <deque>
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

    // A document cut by a killed save, and the copy of its old bytes with its entry.
    QString LeaveCutDocument() {
        const QString Document = WriteTestFile(Dir, "doc.txt", kCut);
        const QString Copy = WriteTestFile(Dir, QStringLiteral(".qsave-%1-AbCdEf").arg(Gone).toUtf8().constData(), kOldBytes);
        LeaveEntry(QFile::encodeName(Document).toStdString(), QFile::encodeName(Copy).toStdString());
        return Document;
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
    // Saves New over Path in a process of its own, in place, and kills it once the first block of New
    // is in the file.
    static void KillSaveInPlace(const QString& Path, const QByteArray& New) {
        const pid_t Writer = ::fork();
        ASSERT_GE(Writer, 0);
        if (Writer == 0) {
            TWriteFaults Faults;
            Faults.AtStep = [](TWriteStep Step) {
                if (Step == TWriteStep::BlockWritten)
                    ::raise(SIGSTOP);
            };
            const TByteSource InBlocks = [&New](const TBlockWrite& Write) {
                for (qsizetype At = 0; At < New.size(); At += 1 << 20)
                    if (!Write(New.mid(At, 1 << 20)))
                        return false;
                return true;
            };
            int Error = 0;
            WriteFileSafely(Path, InBlocks, Error, &Faults);
            ::_exit(0);
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Writer, &Status, WUNTRACED), Writer);
        ASSERT_TRUE(WIFSTOPPED(Status)) << "the writer ran to its end";
        ::kill(Writer, SIGKILL);
        ::waitpid(Writer, &Status, 0);
    }
    QStringList Hidden() const {
        return QDir(Dir.path()).entryList({QStringLiteral(".qsave-*")}, QDir::Files | QDir::Hidden);
    }

    pid_t Gone = 0;
    QStringList Notices;
    std::deque<int> Answers;
};

TEST_F(RecoveryOffer, TheCopyIsPutBackAndTheLeftoversGo) {
    const QString Document = LeaveCutDocument();
    WriteTestFile(Dir, QStringLiteral(".qsave-%1-ZzZzZz").arg(Gone).toUtf8().constData(), "a killed save's temporary file");
    AddRecentDocument(Document);
    Answers = {mrYes};
    OfferLeftRecoveryCopies(*Form);
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_TRUE(Notices[0].startsWith(Document + QStringLiteral("\r\n")));
    EXPECT_EQ(Contents(Document), kOldBytes);
    EXPECT_TRUE(Hidden().isEmpty());
    EXPECT_TRUE(LeftRecoveryCopies().empty());
}

TEST_F(RecoveryOffer, TheCopyOpensAsADocumentIsDiscardedOrWaits) {
    // Not decided: asked again at the next start.
    const QString Document = LeaveCutDocument();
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
    EXPECT_EQ(Contents(Kept), kOldBytes);
    EXPECT_EQ(Contents(Document), kCut);
    EXPECT_TRUE(LeftRecoveryCopies().empty());
    EXPECT_TRUE(PumpUntil([&] { return Form->GetActiveEditor() && Form->GetActiveEditor()->FFileName == Kept; }));

    // Discarded.
    LeaveCutDocument();
    Answers = {mrNo, mrNo};
    OfferLeftRecoveryCopies(*Form);
    EXPECT_TRUE(Hidden().isEmpty());
    EXPECT_TRUE(LeftRecoveryCopies().empty());
    EXPECT_EQ(Contents(Document), kCut);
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
         {mrNo, mrYes}},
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
        EXPECT_TRUE(LeftRecoveryCopies().empty());
        EXPECT_FALSE(Copy.exists());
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
        if (Each.File) {
            EXPECT_EQ(Contents(Document), kCut);
        }
    }
}

// A folder that takes no new file keeps the copy in the recovery folder: that copy is put back too.
TEST_F(RecoveryOffer, ACopyInTheRecoveryFolderIsPutBack) {
    const QString Document = WriteTestFile(Dir, "doc.txt", kCut);
    const QString Copy = RecoveryFolder() + QStringLiteral("/.qsave-%1-q1W2e3").arg(Gone);
    QFile File(Copy);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(kOldBytes);
    File.close();
    LeaveEntry(QFile::encodeName(Document).toStdString(), QFile::encodeName(Copy).toStdString());
    Answers = {mrYes};
    OfferLeftRecoveryCopies(*Form);
    EXPECT_EQ(Notices.size(), 1);
    EXPECT_EQ(Contents(Document), kOldBytes);
    EXPECT_FALSE(QFile::exists(Copy));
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
