#include "editor/DialogEditorExProp.h"

#include "base/forms/DialogColors.h"
#include "editor/MorvaEditorExProp.h"

// The holder's own Assign takes the extra properties when the main holder is one of its kind.
void AssignDialogEditorExProp(TMorvaEditorExProp& Prop) { AssignEditorPropWithDialogColors(Prop); }
