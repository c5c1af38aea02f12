#pragma once
// The documents open at an exit, reopened at the next start: three lists (full names, caret rows, top
// rows) filled while the tabs close for the exit, stored as comma texts with the settings, and the
// one-time flag FSetLastFilesTmp that asks for one reopening even when FSetLastFiles is off.
#include <QString>
#include <QStringList>

class TKestMainForm;
class TMorvaEditorSP;

struct TLastFilesLists {
    QStringList Names;
    QStringList Rows;
    QStringList TopRows;
};
// The lists of the current exit attempt.
TLastFilesLists& LastFilesLists();
// Empties the lists: every exit attempt starts afresh.
void ResetLastFiles();

// Adds the editor's file, caret row and top row; a name already there (in any case) is not added.
void AddLastFileEntry(const TMorvaEditorSP* Editor);
// Writes the lists to FLastFiles, FLastFilesRow and FLastFilesTopRow.
void SaveLastFiles();
// Writes FSetLastFilesTmp.
void SaveRestoreFlag(bool Reopen);
// What a close of every document stores: at an exit the documents' list (when they reopen or the
// setting keeps it), and the reopen flag. A failure loses only these.
void StoreClosedDocuments(bool AtExit, bool Reopen);

// At start-up: when FSetLastFiles or the one-time flag read before the window existed is set, the
// stored documents open in their former tab order, each at its stored rows; then the one-time flag
// is written false.
void RestoreLastFiles(TKestMainForm& Form);
// Opens one file into the active tab when that is an untouched empty page, else into a new tab; a
// missing file is reported.
void OpenFileOrReport(TKestMainForm& Form, const QString& FileName);
