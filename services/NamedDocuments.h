#pragma once
// Whether an editor's document has a name of its own.
class TMorvaEditorSP;

// A file name that is not the default name of a new document (FSaveName).
bool IsNamedDocument(const TMorvaEditorSP* Editor);
