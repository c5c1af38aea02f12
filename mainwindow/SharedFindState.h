#pragma once
// The find state the editor windows share through the main window (FShareSearch).
class TTabEditorBasicForm;

// With FShareSearch the main window's stored find state takes the form's, for the other windows.
void StoreFindState(TTabEditorBasicForm* Form);
