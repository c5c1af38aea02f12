#pragma once
// The property holder that editors shown in dialogs are set up from.
class TMorvaEditorExProp;

// The main editor's properties, its extra marks and vertical-line colour included, in the dialog
// colours.
void AssignDialogEditorExProp(TMorvaEditorExProp& Prop);
