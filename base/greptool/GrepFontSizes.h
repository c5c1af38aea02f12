#pragma once
// The grep tool's result-grid and preview font sizes, kept in section Grep of the program's registry
// key (always the registry, also while the settings go to a file) where the grep tool reads them too.

// The result-grid and preview font sizes as last loaded or set.
extern int GrepGridFontSize;
extern int GrepPreviewFontSize;

// Both default to 9 and are never below 8.
void LoadGrepFontSizes();
void SaveGrepFontSizes();
// Both become 9 and are saved.
void ResetGrepFontSizes();
