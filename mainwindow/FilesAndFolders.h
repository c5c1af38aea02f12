#pragma once
// Files and folders: listing a folder's files and sub-folders, the folder above a path, the
// read-only test, and choosing a folder to open.
#include <QString>
#include <QStringList>

class TMorvaEditorSP;
class TTabEditorBasicForm;

// The full paths of the files of Folder that match one of the ";"-separated masks ("*.*" when none),
// sorted, each once.
QStringList ListFilesByMasks(const QString& Folder, const QString& Masks);
// The full paths of Folder's sub-folders, sorted.
QStringList ListSubfolders(const QString& Folder);
// The folder above a path; empty at a root.
QString GetParentFolder(const QString& Path);
// Whether a file counts as read-only here: this process may not write it, or its mode gives nobody
// the right to write (a mark that even a user allowed to write everything keeps to).
bool IsReadOnlyFile(const QString& FileName);
// The folder dialog "フォルダの選択", starting in the document's folder and placed over the form; the
// chosen folder goes to the top of the recent folders and opens in the desktop's file manager.
void ChooseFolderAndOpen(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
