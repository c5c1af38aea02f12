/*
 * Switches the exclusive lock on a document's file. The toggle reads the present state and passes
 * its opposite to SetExclusiveLock, which does the locking and reports a failure.
 */
#include "mainwindow/ExclusiveLockCommands.h"

#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TabEditorBasicForm.h"

void SetExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor, bool On) {
    // The lock is kept on the main editor, so the given one is mapped to it first; without a form
    // it is used directly.
    TMorvaEditorSP* Main = Form ? Form->GetMainEditor(Editor) : Editor;
    if (!Main || Main->FFileName.isEmpty())
        return;
    const bool Locked = Main->FLockStream.IsHeld();
    if (Locked == On)
        return;
    if (!On) {
        Main->Unlock();
        return;
    }
    if (!Main->LockEditorFile(true))
        ShowMessageW(Main->FFileName + QStringLiteral("\r\n\r\n他のアプリケーションによって、書き込みが禁止されています。\r\n"
                                                     "排他制御に失敗しました。"),
                     Form);
}

void ToggleExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor) {
    TMorvaEditorSP* Main = Form ? Form->GetMainEditor(Editor) : Editor;
    if (!Main)
        return;
    // A document without a file name stays unlocked, and the label below is refreshed whatever the
    // outcome.
    SetExclusiveLock(Form, Editor, !Main->FLockStream.IsHeld());
    if (Form)
        Form->UpdateShareLabel();
}
