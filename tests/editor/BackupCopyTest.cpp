// The backup copy keeps the file's date and reports a failure.
#include "base/messages/MessageDialogs.h"
#include "editor/BackupCopy.h"
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(BackupCopy, TheBackupCopyKeepsTheDateAndReportsAFailure) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QWidget Window;
    const QString Source = Dir.filePath(QStringLiteral("日本語.txt"));
    QFile File(Source);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("text");
    File.close();
    // The date lies far in the past, so a copy stamped with the time of copying cannot match it by
    // chance.
    const QDateTime Stamp(QDate(2020, 1, 2), QTime(3, 4, 5));
    // The date is set in a second opening, after the text is written and closed, because a later
    // write would renew it. ReadWrite keeps the content.
    ASSERT_TRUE(File.open(QIODevice::ReadWrite));
    ASSERT_TRUE(File.setFileTime(Stamp, QFileDevice::FileModificationTime));
    File.close();
    TMorvaEditorSP Editor;
    Editor.FFileName = Source;
    // Nothing here creates the dated folder, so the copy succeeds only if CopyBackup makes it.
    const QString Copy = Dir.filePath(QStringLiteral("20261214/日本語.txt"));
    EXPECT_TRUE(CopyBackup(&Window, &Editor, Copy));
    EXPECT_EQ(QFileInfo(Copy).lastModified(), Stamp);
    // A failed copy says so in a box instead of passing for a success.
    Editor.FFileName = Dir.filePath(QStringLiteral("missing.txt"));
    QString Shown;
    // The box is modal and holds CopyBackup until it is closed. The timer fires inside the box's
    // own event loop, keeps the text and rejects the box; it repeats, so the moment the box opens
    // does not matter.
    QTimer Closer;
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget())) {
            Shown = Box->GetCopyText();
            Box->reject();
        }
    });
    Closer.start(20);
    EXPECT_FALSE(CopyBackup(&Window, &Editor, Dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_TRUE(Shown.contains(QStringLiteral("b.txt"))) << Shown.toStdString();
}

} // namespace
