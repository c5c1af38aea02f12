#pragma once
// The editor windows' commands come in groups. The command table makes every command and submenu,
// named as the menus name them; each group then finds its commands on the window by name and connects
// them to their work.
class TTabEditorBasicForm;

void ConnectFileEditCommands(TTabEditorBasicForm& Form);
void ConnectSearchViewCommands(TTabEditorBasicForm& Form);
void ConnectFormatCommands(TTabEditorBasicForm& Form);
void ConnectRuntimeSubmenus(TTabEditorBasicForm& Form);

// The Format menu's selection commands and submenus follow whether there is a selection; run by the
// edit commands' update.
void UpdateSelectionActions(TTabEditorBasicForm& Form, bool Selection);
