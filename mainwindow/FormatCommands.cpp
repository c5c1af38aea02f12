#include "CommandGroups.h"

#include "TabEditorBasicForm.h"

void ConnectFormatCommands(TTabEditorBasicForm& Form) { (void)Form; }
