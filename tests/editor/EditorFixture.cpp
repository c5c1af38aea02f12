/*
 * Supplies the shared steps of the load and save tests: files are written to and read from a
 * temporary folder, and a fresh editor is made for each test. A threaded load is turned into a
 * blocking call by running the event loop until the editor reports the end.
 */
#include "tests/editor/EditorFixture.h"

#include "encoding/EncodingCodes.h"
#include "editor/ReaderThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

void EditorFixture::SetUp() {
    ASSERT_TRUE(Root.isValid());
    Editor = std::make_unique<TMorvaEditorSP>();
}

QString EditorFixture::PathOf(const QString& Name) const { return Root.path() + u'/' + Name; }

QString EditorFixture::MakeFile(const QString& Name, const QByteArray& Bytes) const {
    QFile file(PathOf(Name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(Bytes), Bytes.size());
    return file.fileName();
}

QByteArray EditorFixture::Contents(const QString& Name) const {
    QFile file(Name.startsWith(u'/') ? Name : PathOf(Name));
    // A file that cannot be opened gives a marker text, so it is not mistaken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool EditorFixture::LoadThreaded(const QString& FileName, std::uint8_t Encoding) {
    bool ended = false;
    // Set before the load starts, so that even an immediate end is noticed.
    Editor->OnReadEnd = [&](TMorvaEditorSP*) { ended = true; };
    Editor->LoadFile(FileName, Encoding, 0);
    const QDeadlineTimer deadline(20000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The handler refers to the local flag, so it must be gone before this function returns.
    Editor->OnReadEnd = nullptr;
    EXPECT_TRUE(ended) << "the load did not end";
    return Editor->FLoadSucceeded;
}

QByteArray Sjis(const char* utf8) {
    const std::string bytes = WideToSJIS(QString::fromUtf8(utf8));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}
