// The manual backup's dialog.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/ManualBackup.h"

#include <QLineEdit>
#include <QTimer>

namespace {

using ManualBackup = MainWindowTest;

TEST_F(ManualBackup, ChoosingAnotherTypeInTheBackupDialogGivesTheNameItsExtension) {
    TKestMainForm& Window = MakeForm();
    const QString Source = WriteTestFile(Dir, "memo.txt", "text");
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->FFileName = Source;
    QString Before, After;
    QTimer Chooser;
    // ManualBackupCopy runs the dialog modally, so this timer, started before the call, works the
    // dialog from inside that call.
    QObject::connect(&Chooser, &QTimer::timeout, [&] {
        // Ticks before the dialog is up do nothing, and once Before holds "copy.txt" later ticks
        // do nothing either, so the steps run once.
        auto* Dialog = qobject_cast<TUnicodeSaveLiteDialog*>(QApplication::activeModalWidget());
        if (!Dialog || !Before.isEmpty())
            return;
        Dialog->GetFileNameBox()->setFocus();
        Dialog->GetFileNameBox()->setText(QStringLiteral("copy.txt"));
        Before = Dialog->GetFileNameText();
        const QString Html = Dialog->nameFilters().filter(QStringLiteral("*.htm")).value(0);
        Dialog->selectNameFilter(Html);
        // Selecting the filter in code does not send the signal a user's pick would, so it is
        // emitted by hand.
        emit Dialog->filterSelected(Html);
        After = Dialog->GetFileNameText();
        // Closing the dialog by reject lets ManualBackupCopy return to the checks.
        Dialog->reject();
    });
    Chooser.start(20);
    ManualBackupCopy(&Window, Editor);
    EXPECT_EQ(Before, QStringLiteral("copy.txt"));
    EXPECT_EQ(After, QStringLiteral("copy.htm"));
}

} // namespace
