#pragma once
// The read-only editors that preview a document: the file dialogs' preview and the list dialogs'
// viewers, set up from the main editor properties and the preview settings.
class TMorvaEditorBase;

// The preview editor of the file dialogs' panel: the main editor properties in the dialog colours,
// the preview font size, no wrap, no caret, no bracket mark; the left bar and the ruler as the
// preview settings say when previews are on, no bars at all when they are off.
void SetupPreviewEditor(TMorvaEditorBase* Editor);
// A read-only viewer of a document (the list dialogs' previews): the main editor properties in the
// dialog colours, the preview font size, no wrap of either kind, the COBOL colour of its scheme with
// COBOL mode off, no image bar, the left bar and the ruler as the preview settings say, margins left
// and top 0, no caret and no bracket mark.
void SetupViewerEditor(TMorvaEditorBase* Editor);
