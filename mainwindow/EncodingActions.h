#pragma once
// The document's encoding in an editor window: the check marks of the encoding actions, the
// change-encoding dialog and the status items of the character and line-end codes.
#include <QString>

class TMorvaEditorSP;
class TTabEditorBasicForm;

// Checks exactly the encoding action of the editor's encoding code (none for other codes).
void CheckEncodingActions(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor);
// The name of the encoding action of a code; empty for a code without one.
QString EncodingActionName(int Code);

// The change-encoding dialog on the document's encoding and line end; on OK the editor takes the
// chosen ones and counts as modified, and the window's encoding labels and actions follow.
void ChangeEncodingDialog(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);

// The status items of the document's character code (hint "文字コード") and line-end code.
void ShowEncodingLabels(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor);
