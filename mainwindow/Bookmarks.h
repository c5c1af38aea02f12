#pragma once
// The ten bookmarks of an editor: bookmark n (0 to 9) is row mark n of the editor.
class TMorvaEditorSP;

void ToggleBookmark(TMorvaEditorSP* Editor, int Number);
void GoToBookmark(TMorvaEditorSP* Editor, int Number);
// Removes every one of the ten bookmarks from the document and forgets their rows.
void ClearBookmarks(TMorvaEditorSP* Editor);
// Forgets the ten stored bookmark rows (all -1).
void ClearBookmarkRows(TMorvaEditorSP* Editor);
// Puts each stored bookmark row back as its bookmark (a row past the end on the last row).
void ReapplyBookmarks(TMorvaEditorSP* Editor);
