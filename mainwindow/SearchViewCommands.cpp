#include "CommandGroups.h"

#include "TabEditorBasicForm.h"

void ConnectSearchViewCommands(TTabEditorBasicForm& Form) { (void)Form; }
