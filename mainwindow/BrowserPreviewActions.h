#pragma once
// The editor windows' browser commands: showing the active document in the first or the second
// browser, and the browser actions following the active page.
class TKestBasicHiddenForm;
class TTabEditorBasicForm;

// The main window's browser actions on its active document, through the window's HTMLTagCommand.
bool PreviewInIE(TKestBasicHiddenForm& Form);
bool PreviewInNN(TKestBasicHiddenForm& Form);
// The browser actions follow the active document: the built-in preview for a document page, each
// external browser for a document with a file name when that browser is configured.
void UpdateBrowserPreviewActions(TTabEditorBasicForm& Form, bool HasEditor, bool SpecialPage, bool HasFileName);
