#pragma once
// The exclusive lock command on a document's file.
class TMorvaEditorSP;
class TTabEditorBasicForm;

// Holds or lets go of the lock on the document's file; a failed lock shows the path and why.
void SetExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor, bool On);
void ToggleExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);
