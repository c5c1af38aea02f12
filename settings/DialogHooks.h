#pragma once
// The base library's dialogs work from the program's own state: the editor properties the dialogs'
// editors and colours follow, the favourites and histories the file dialogs' side panels list, and
// the two settings that shape dialog controls.
void ConnectDialogHooks();
// Hands FDialogComponentColor and FSearchComboSelect to the dialogs; run after every load of the
// settings and whenever the preferences dialog stores them.
void ShareDialogSettings();
