#pragma once
// The file history menu of an editor window.
class QAction;
class TTabEditorBasicForm;

// Fills the file history menu (mnuHistory) with the recent documents and the clear item.
void BuildFileHistoryMenu(TTabEditorBasicForm* Form, bool Keep);
// Opens the file a history item names in its hint.
void OpenFromHistoryItem(TTabEditorBasicForm* Form, QAction* Item);
