#include "CommandGroups.h"

#include "TabEditorBasicForm.h"

void ConnectRuntimeSubmenus(TTabEditorBasicForm& Form) { (void)Form; }
