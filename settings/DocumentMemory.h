#pragma once
// The per-file caret and bookmark memory of the document editors, kept in FileRowColHistry.ini in
// the user's data folder through one process-wide history object made on first use. Every operation
// swallows its errors: reading gives the defaults, writing gives false and leaves the file as it was.
#include "base/store/CaretHistoryFile.h"

#include <QString>

class TEditor;
class TMorvaEditorSP;

// The data folder joined with "MorvaSoft" and "Quillet" (made when missing) and
// "FileRowColHistry.ini".
QString GetCaretHistoryPath();
// The process-wide history; read from its file when first used.
TCaretHistoryFile& CaretHistory();
// Forgets the history object; the next use reads the file again.
void FreeCaretHistory();

// Row, column, top row and top column stored for the file; zeros for a file never seen.
TCaretPosition ReadCaretHistory(const QString& Path);
// Stores the editor's caret row and column, top row and left column under its file.
bool WriteCaretHistory(const TMorvaEditorSP* Editor);
// Stores the rows of the editor's bookmarks 0 to 9 (a later row wins for a number set twice).
bool WriteBookmarkHistory(const TMorvaEditorSP* Editor);
// Sets the bookmarks stored for the editor's file.
bool ReadBookmarkHistory(TMorvaEditorSP* Editor);
