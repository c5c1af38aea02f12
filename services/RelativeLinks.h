#pragma once
// Whether a saved HTML document's links to files are made relative.
class TMorvaEditorSP;

// Links to files are made relative when an HTML document is saved with FRelativePath on.
bool UsesRelativeLinks(const TMorvaEditorSP* Editor);
