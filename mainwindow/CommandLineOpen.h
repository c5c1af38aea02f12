#pragma once
// Opening what the command line and the hand-over string name: the program's own path first, then
// each argument (a file name or an option parameter), or one whole tail that names a file with
// blanks in its name. Relative names are resolved against the folder of the process that sent them.
#include "encoding/SearchOptions.h"

#include <QString>
#include <QStringList>

#include <string>

class TMorvaEditorSP;
class TTabEditorBasicForm;

// The hand-over string split at its separators, opened after the program's path.
void OpenHandOverText(TTabEditorBasicForm& Window, const QString& Text, const QString& Folder);
// List[0] is the program's path and is never opened; the first argument may take an untouched empty
// tab when Reuse is set.
void OpenParameterList(TTabEditorBasicForm& Window, const QStringList& List, bool Reuse, const QString& Folder);
// The list holds one argument after the program's path and it names an existing file: opened, and
// the silent start ends.
bool TryOpenWholeTail(TTabEditorBasicForm& Window, const QStringList& List, const QString& Folder);
// One argument opened. A name of nothing yet says so and opens as a new document under that name;
// any other name that is no file opens an empty document; neither during a silent start.
void OpenParameter(TTabEditorBasicForm& Window, const QString& Argument, bool Reuse, const QString& Folder);
TMorvaEditorSP* OpenFileInNewTab(TTabEditorBasicForm& Window, const QString& File, int Kind, bool ReadOnly,
                                 int Encoding, bool Jump, int Line, bool ViewSource, const std::string& SearchText,
                                 TMorvaExSearchOptions Options, int Column);
void OpenCompareFiles(TTabEditorBasicForm& Window, const QString& File1, const QString& File2);

// Said when a "/G=" search text has characters Shift-JIS cannot hold.
QString UnmappableSearchMessage(const QString& SearchText);
