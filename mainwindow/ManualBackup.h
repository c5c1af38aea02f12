#pragma once
// The manual backup command.
class TMorvaEditorSP;
class TTabEditorBasicForm;

// The manual backup command: proposes the dated name (Ctrl inverts FHandBackup), asks where, copies.
void ManualBackupCopy(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);
