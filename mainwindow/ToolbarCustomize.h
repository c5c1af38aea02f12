#pragma once
// Customizing the editor window's toolbars and keys: the window's customizer and its two dialogs
// (toolbar layout and key assignment), which items may take keys, how the chosen layout and key list
// are stored (or dropped for the defaults) when a dialog closes, and how the stored ones are applied.
//
// The layout is kept under the registry key of GetCustomToolbarKey() (see ToolbarLayout.h for its
// values) while FCustomToolbar2 is on; otherwise in section kDefaultLayoutSection of "QuDefault.ini".
#include "platform/PostedMessage.h"

#include <QString>

#include <functional>

class QAction;
class QWidget;
class TSpTBXCustomizer;
class TTabEditorBasicForm;

inline constexpr char kDefaultLayoutSection[] = "FCustomToolbar2";
// The default layout file ("QuDefault.ini" beside the program); replaceable for tests.
extern std::function<QString()> DefaultLayoutFileName;

// The window's customizer (SpTBXCustomizer1); null before ConnectCustomizeCommands.
TSpTBXCustomizer* CustomizerOf(const QWidget& Form);
// True for an item outside every menu; otherwise IsShortcutCandidate.
bool IsShortcutListItem(const QAction& Item);

// False for the items of the file and folder histories, nameless items and items marked as taking
// no key (tag 939).
bool IsShortcutCandidate(const QAction& Item);
// Appends "name<TAB>shortcut" ("0" for none) to the collected shortcut list for a plain visible
// candidate item.
void CollectItemShortcut(QAction& Item);
// The menu item of that name on the form takes the shortcut text ("0" or empty: none).
void SetItemShortcutByName(QWidget& Form, const QString& Name, const QString& Text);
// Every pair of the shortcut list goes onto the form's items.
void ApplyShortcutListToForm(QWidget& Form);
// The commands take back the keys the window was made with.
void RestoreDefaultShortcuts(TTabEditorBasicForm& Form);

// The handlers of the dialogs' result messages (LParam 1: the user's choice; else the defaults).
void ToolbarCustomizeClosed(TTabEditorBasicForm& Form, LPARAM Result);
void ShortcutCustomizeClosed(TTabEditorBasicForm& Form, LPARAM Result);
// The stored layout (or the default file's, or the window's own) goes onto the toolbars.
void ApplyToolbarLayout(TTabEditorBasicForm& Form);

// Makes the window's customizer, wires the two commands and the result messages, and gives the
// commands their images.
void ConnectCustomizeCommands(TTabEditorBasicForm& Form);
