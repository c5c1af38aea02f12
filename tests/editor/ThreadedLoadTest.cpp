// The threads: a tab closed while its reader runs, and the external converter.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"
#include "editor/ReaderThread.h"

#include <QApplication>
#include <QFile>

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

} // namespace
