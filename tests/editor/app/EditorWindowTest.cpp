// The editor program's window on the Japanese sample, painted offscreen.
#include "engine/EditorStrings.h"
#include "editor/app/EditorWindow.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <QStatusBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A short write fails the test as well as a failed open, but the path is returned either way. The
// file is closed as the function returns, so the bytes are on disk before an editor opens it.
QString WriteFile(const QTemporaryDir& Folder, const QString& Name, const QByteArray& Bytes) {
    const QString path = Folder.filePath(Name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size());
    return path;
}

// The end of a load arrives through the event loop, so events are processed while waiting. After
// ten seconds the wait just stops without failing; the checks that follow it have to notice an
// unfinished load.
void WaitForLoad(const TMorvaEditorSP* Editor) {
    const QDeadlineTimer deadline(10000);
    while (Editor->FLoading && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(EditorWindow, ShowsTheSampleWithItsEncodingAndSavesItUnchanged) {
    InitializeEngine();
    // A copy of its own: another test holding the sample open must not change how this one opens.
    const QString original = QStringLiteral(QUILLET_SOURCE_DIR "/scripts/sample-ja.txt");
    QTemporaryDir folder;
    const QString sample = folder.filePath(QStringLiteral("sample-ja.txt"));
    ASSERT_TRUE(QFile::copy(original, sample));
    TEditorWindow window;
    TMorvaEditorSP* editor = window.OpenFile(sample);
    window.show();
    WaitForLoad(editor);
    ASSERT_TRUE(editor->FLoadSucceeded);
    EXPECT_EQ(editor->FEncoding, 0);
    // Line end 1 is CR LF, the one the status bar label has to name below.
    EXPECT_EQ(editor->FLineEnd, 1);
    EXPECT_EQ(editor->FLoadStatus, 0);

    // The label is searched for by its full text, the encoding name, two spaces and the line end,
    // so its place in the status bar does not matter.
    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
        return label->text() == editor->GetEncodingNameW() + QStringLiteral("  CRLF");
    }));

    // The double-byte colour shows that the Japanese text was painted.
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // The picture is stored only when the variable names a folder; the checks do not depend on it.
    if (const QString dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(dir + QStringLiteral("/editor-window.png"));
    // Only pixels of exactly this colour count, each comparison adding 0 or 1. Smoothed edges in
    // other shades add nothing.
    int kanjiPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            kanjiPixels += shot.pixelColor(x, y) == QColor(0, 0, 160);
    EXPECT_GT(kanjiPixels, 500);

    editor->FLockMode = TMorvaEditorSP::kNoLock; // the sample stays as it is: saved under a copy
    const QString copy = folder.filePath(QStringLiteral("sample-copy.txt"));
    // Encoding and line end are passed on as the load found them, which is what lets the bytes
    // come out the same.
    ASSERT_TRUE(editor->Save(copy, editor->FEncoding, editor->FLineEnd, false, false));
    // The saved bytes are held against the original and not the copy that was opened, so a change
    // made to that copy on opening could not hide a difference.
    QFile a(original), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(EditorWindow, FilesDroppedOnADocumentOpenInTabsOfTheirOwn) {
    InitializeEngine();
    QTemporaryDir folder;
    const QString dropped = WriteFile(folder, QStringLiteral("dropped.txt"), "dropped text\r\n");
    TEditorWindow window;
    const QString sample = folder.filePath(QStringLiteral("sample-ja.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLET_SOURCE_DIR "/scripts/sample-ja.txt"), sample));
    TMorvaEditorSP* first = window.OpenFile(sample);
    window.show();
    QCoreApplication::processEvents();

    // Both events keep only a pointer to this data, so it has to outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    const QPoint at = first->viewport()->rect().center();
    // The enter event goes first, as in a real drag. Both are sent straight to the viewport of the
    // first document and handled before sendEvent returns, so the tabs can be counted right after.
    // The sample need not have finished loading, as nothing is asked of its text.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first->viewport(), &drop);

    ASSERT_EQ(window.findChild<QTabWidget*>()->count(), 2);
    TMorvaEditorSP* opened = window.ActiveEditor();
    ASSERT_NE(opened, first);
    WaitForLoad(opened);
    EXPECT_EQ(opened->RowsToText(), "dropped text\r\n");
}

TEST(EditorWindow, AFileThatDoesNotExistOpensAsANewDocumentThatTheSaveCreates) {
    InitializeEngine();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.txt"));
    TEditorWindow window;
    // There is no file to read here, so the text is set without waiting for a load.
    TMorvaEditorSP* editor = window.OpenFile(path);
    EXPECT_FALSE(editor->ReadOnly());
    editor->SetText("typed\r\n");
    ASSERT_TRUE(window.SaveActive()) << editor->FErrorText.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("typed\r\n"));
}

TEST(EditorWindow, ASaveThatWouldWidenKanaIsAskedAboutAndCanBeDeclined) {
    InitializeEngine();
    QTemporaryDir folder;
    // The escape sequences switch to the two-byte Japanese set and back to ASCII, so "4A" between
    // them is one character.
    const QByteArray jis("\x1B$B4A\x1B(B\r\n");
    const QString path = WriteFile(folder, QStringLiteral("doc.jis"), jis);
    TEditorWindow window;
    QStringList asked;
    // Stands in for the question to the user: it records what was asked and answers no. It has to
    // be set before SaveActive, which would ask through it.
    window.AskQuestion = [&](const QString& Question) {
        asked << Question;
        return false;
    };
    TMorvaEditorSP* editor = window.OpenFile(path);
    WaitForLoad(editor);
    ASSERT_EQ(editor->FEncoding, 7);
    // The editor holds its text as Shift-JIS, where each half-width kana is a single byte. The JIS
    // encoding of this file has no place for them, so a save would have to turn them into
    // full-width ones.
    editor->SetText(editor->RowsToText() + "\xB6\xC5\r\n"); // ｶﾅ
    EXPECT_FALSE(window.SaveActive());
    EXPECT_EQ(asked.size(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Declining must leave the file as it was, neither emptied nor partly written.
    EXPECT_EQ(file.readAll(), jis);
}

} // namespace
