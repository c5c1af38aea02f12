#pragma once
// Bringing the tab item of an editor of the main window up to date.
class TMorvaEditorSP;

// Redraws the tab item of the editor's page: its caption with the modified mark, hint, colour and
// image. Nothing for an editor outside the main window's tab sets.
void RefreshEditorTab(TMorvaEditorSP* Editor);
// The hint of the editor's tab item becomes its page's full name.
void UpdateTabHint(TMorvaEditorSP* Editor);
