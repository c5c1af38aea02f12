// At start, a copy of a file's old bytes that a killed save left is offered back by the file's name:
// put back, opened as a document of its own, discarded, or kept for the next start; leftovers of dead
// saves in the folders the editor knows go.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "services/RecentLists.h"
#include "mainwindow/RecoveryOffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <deque>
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
// files through it: an entry whose copy is not one the editor makes, or whose file is not a plain file
// of the user's, goes from the index unasked, and every file it names stays as it was.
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
        {"a file that is gone", V + "/missing.txt", V + '/' + Ours},
        {"another user's file", V + (OtherUser ? "/others.txt" : "/missing.txt"), V + '/' + Ours},
        {"unsaved text outside the recovery folder", "無題1", V + "/thesis.txt", true},
        {"unsaved text under a name of ours for old bytes", "無題1", V + '/' + Ours, true},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.What);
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
