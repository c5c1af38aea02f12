// The threads: a tab closed while its reader runs, and the external converter.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"
#include "editor/ConverterThread.h"
#include "editor/ReaderThread.h"
#include "platform/Cp932.h"
#include "tests/support/EventPump.h"

#include <QApplication>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST_F(EditorFixture, ClosingTheEditorWhileItsReaderRunsIsSafe) {
    const QString path = MakeFile("big.txt", QByteArray("0123456789abcdef\r\n").repeated(400000));
    Editor->FLockMode = TMorvaEditorSP::kDenyWrite;
    Editor->LoadFile(path, 9, 0);
    ASSERT_TRUE(Editor->FLoading);
    EXPECT_TRUE(Editor->ReadOnly());
    QPointer<TReadThread> thread = Editor->FReadThread;
    ASSERT_TRUE(thread);
    Editor.reset();
    thread->wait();
    // The finished notice finds no editor; the thread frees itself and with it the file it held.
    for (int i = 0; i < 20 && thread; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(thread);
    TWriteLock writer;
    EXPECT_TRUE(writer.Acquire(path));
}

TEST_F(EditorFixture, ALaterLoadReplacesOneStillRunning) {
    const QString first = MakeFile("first.txt", QByteArray("first\r\n").repeated(200000));
    Editor->LoadFile(first, 9, 0);
    ASSERT_TRUE(LoadThreaded(MakeFile("second.txt", "second\r\n")));
    EXPECT_EQ(Editor->Lines()->Text(), "second\r\n");
    EXPECT_EQ(Editor->FFileName, PathOf("second.txt"));
    // The first load's end, when it comes, changes nothing.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Editor->Lines()->Text(), "second\r\n");
    EXPECT_FALSE(Editor->FLoading);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class ConverterFixture : public EditorFixture {
protected:
    QString MakeScript(const QByteArray& Body) {
        const QString path = MakeFile("conv.sh", "#!/bin/sh\n" + Body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    bool Convert(const QString& Converter, const QString& Document) {
        bool ended = false;
        Editor->OnReadEnd = [&](TMorvaEditorSP*) { ended = true; };
        EXPECT_TRUE(Editor->StartDocToTextThread(Converter, Document));
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return Editor->FLoadSucceeded;
    }
};

TEST_F(ConverterFixture, TheConvertersOutputBecomesAnUnsavedDocument) {
    // The document name reaches the converter as one argument, spaces and quotes included.
    const QString document = MakeFile("a b'c.doc", "x");
    ASSERT_TRUE(Convert(MakeScript("printf 'arg=[%s]\\n' \"$1\"; echo err >&2\n"), document));
    EXPECT_EQ(Editor->Lines()->Text(), "arg=[" + document.toStdString() + "]\r\nerr\r\n");
    EXPECT_TRUE(Editor->Modified);
    EXPECT_FALSE(Editor->ReadOnly());

    ASSERT_TRUE(Convert(MakeScript("exit 0\n"), document));
    EXPECT_EQ(Editor->Lines()->Text(), "");
}

TEST_F(ConverterFixture, AConverterThatDoesNotStartLeavesAnEmptyDocument) {
    Editor->SetText("before\r\n");
    EXPECT_FALSE(Convert(PathOf("no-such-converter"), PathOf("doc")));
    EXPECT_EQ(Editor->Lines()->Text(), "");
    EXPECT_EQ(Editor->FErrorText, QStringLiteral("CreateProcess に失敗しました。"));
}

// The hourglass waits a moment: a quick load never shows it, one that lasts does until its end, and
// an editor closed meanwhile takes it away.
TEST_F(ConverterFixture, TheHourglassShowsOnlyWhileALoadLasts) {
    Editor->LoadFile(MakeFile("quick.txt", "a\r\n"), 9, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "shown as the load starts";
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));

    const QString Slow = MakeScript("sleep 3; echo done\n");
    const QString Document = MakeFile("doc", "x");
    bool Ended = false;
    Editor->OnReadEnd = [&](TMorvaEditorSP*) { Ended = true; };
    ASSERT_TRUE(Editor->StartDocToTextThread(Slow, Document));
    ASSERT_TRUE(PumpUntil([] { return QApplication::overrideCursor() != nullptr; }));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(Ended);
    ASSERT_TRUE(PumpUntil([&] { return Ended; }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ASSERT_TRUE(Editor->StartDocToTextThread(Slow, Document));
    ASSERT_TRUE(PumpUntil([] { return QApplication::overrideCursor() != nullptr; }));
    Editor.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The converter's run on the calling thread: a thread of its own would need file descriptors too.
class TConverterHere : public TXdoc2txtThread {
public:
    using TXdoc2txtThread::TXdoc2txtThread;
    void RunHere() { run(); }
};

// A converter run that fails after the start ends the text with the failed step; one that cannot
// make its pipe fails with that step's text.
TEST_F(ConverterFixture, EachFailingStepOfTheConverterRunIsReported) {
    const QString Converter = MakeScript("echo text\n");
    const QString Document = MakeFile("doc", "x");
    {
        // The child is reaped by the system, so asking whether it still runs fails.
        struct sigaction Ignore {}, Before {};
        Ignore.sa_handler = SIG_IGN;
        sigaction(SIGCHLD, &Ignore, &Before);
        TConverterHere Thread(Converter, Document);
        Thread.RunHere();
        sigaction(SIGCHLD, &Before, nullptr);
        EXPECT_TRUE(Thread.Succeeded);
        const std::string Failure = cp932::FromUnicode(QStringLiteral("GetExitCodeProcess に失敗しました。"));
        EXPECT_TRUE(Thread.Output.ends_with(Failure)) << Thread.Output;
    }
    {
        // No file descriptor is left for the pipe.
        rlimit Before{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &Before), 0);
        const int Lowest = dup(0);
        ASSERT_GE(Lowest, 0);
        close(Lowest);
        rlimit Tight = Before;
        Tight.rlim_cur = rlim_t(Lowest);
        TConverterHere Thread(Converter, Document);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &Tight), 0);
        Thread.RunHere();
        setrlimit(RLIMIT_NOFILE, &Before);
        EXPECT_FALSE(Thread.Succeeded);
        EXPECT_EQ(Thread.Message, QStringLiteral("CreatePipe に失敗しました。"));
    }
}

} // namespace
