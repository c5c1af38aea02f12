#include "CommandGroups.h"

#include "TabEditorBasicForm.h"

void ConnectFileEditCommands(TTabEditorBasicForm& Form) { (void)Form; }
