#pragma once
// The editor windows' commands come in groups. The command table makes every command and submenu,
// named as the menus name them; each group then finds its commands on the window by name and connects
// them to their work.
#include <QAction>

class TTabEditorBasicForm;

// The window's command of that name (the table's name), or null when the window has none.
QAction* CommandNamed(TTabEditorBasicForm& Form, const char* Name);

// Connects the command of that name to Work; a window without the command is left as it is.
template <class TWork> void ConnectCommand(TTabEditorBasicForm& Form, const char* Name, TWork&& Work) {
    if (QAction* Item = CommandNamed(Form, Name))
        QObject::connect(Item, &QAction::triggered, Item, std::forward<TWork>(Work));
}

void ConnectFileEditCommands(TTabEditorBasicForm& Form);
void ConnectSearchViewCommands(TTabEditorBasicForm& Form);
void ConnectFormatCommands(TTabEditorBasicForm& Form);
void ConnectRuntimeSubmenus(TTabEditorBasicForm& Form);
// The temporary tab and space emphasis and the guide lines of the active page.
void ConnectPageViewCommands(TTabEditorBasicForm& Form);
// The status-bar items dialog and the display-set dialog.
void ConnectDisplaySettingsCommands(TTabEditorBasicForm& Form);
// The imports of word-processor, spreadsheet, rich-text and HTML files.
void ConnectImportCommands(TTabEditorBasicForm& Form);
// The starts of the grep tool for the document.
void ConnectGrepToolCommands(TTabEditorBasicForm& Form);
// The match and bookmark lists, the path-list dialogs and the word registration.
void ConnectListCommands(TTabEditorBasicForm& Form);

// The Format menu's selection commands and submenus follow whether there is a selection; run by the
// edit commands' update.
void UpdateSelectionActions(TTabEditorBasicForm& Form, bool Selection);
