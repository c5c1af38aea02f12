#pragma once
// The main window's steps after a document was read into a page.
class TMorvaEditorSP;

// The main window's step after a document was read into a page: the partner page in step, the
// split partner's caret, the stored bookmarks, the histories, and the focus.
void AfterDocumentLoaded(TMorvaEditorSP* Editor);
