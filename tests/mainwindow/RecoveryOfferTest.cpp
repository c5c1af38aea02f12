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
        TRecoveryEntry Entry;
        Entry.Original = QFile::encodeName(Document).toStdString();
        Entry.Copy = QFile::encodeName(Copy).toStdString();
        Entry.Pid = Gone;
        Entry.Time = QDateTime::currentDateTimeUtc();
        QFile Index(RecoveryFolder() + QStringLiteral("/%1-aaaaaa.entry").arg(Gone));
        EXPECT_TRUE(Index.open(QIODevice::WriteOnly));
        Index.write(QByteArray::fromStdString(FormatRecoveryEntry(Entry)));
        return Document;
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

} // namespace
