#pragma once
// Keeping a page's twin in the other tab set in step with it.
class TMorvaEditorSP;

// The twin page's editor in the other tab set takes the editor's wrap, colouring, popup menu, scroll
// bars, file name, read-only state, encoding and line end.
void SyncTwinPageEditor(TMorvaEditorSP* Editor);
