// The main window's edit shortcuts taken by a tool dialog.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/dialogs/ChgEncodeForm.h"
#include "mainwindow/WindowFamily.h"

#include <QAction>

TEST_F(MainWindowTest, AToolDialogsEditActionsTakeTheMainWindowsShortcuts) {
    TKestMainForm& Window = MakeForm();
    ASSERT_EQ(GetMainForm(), &Window);
    // The user gave cut a key of their own and a second one; copy keeps one key only.
    Window.Action(QStringLiteral("EditCut1"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+K")), QKeySequence(QStringLiteral("Shift+Del"))});
    Window.Action(QStringLiteral("EditCopy1"))->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Ins"))});
    Window.Action(QStringLiteral("EditSelectAll1"))->setShortcut(QKeySequence());
    TFormChgEncode Dialog(&Window);
    Dialog.ensurePolished();
    EXPECT_EQ(Dialog.EditCutStd->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(Dialog.EditCutStd2->shortcut(), QKeySequence(QStringLiteral("Shift+Del")));
    EXPECT_EQ(Dialog.EditCopyStd->shortcut(), QKeySequence(QStringLiteral("Ctrl+Ins")));
    EXPECT_TRUE(Dialog.EditCopyStd2->shortcut().isEmpty());
    EXPECT_EQ(Dialog.EditPasteStd->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_TRUE(Dialog.EditSelectAllStd->shortcut().isEmpty());
}
