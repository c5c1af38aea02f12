#pragma once
// The import of a document's text through the external converter program, which writes the text of
// an office, word-processor or PDF file to its output.
#include <QString>

class TTabEditorBasicForm;

// The converter program: the one set by the user when it exists, else "xdoc2txt.exe" in the program
// folder when that exists; empty when there is none.
QString ConverterProgramPath();
// The document converter is at hand: the one set in FXdoc2txtExe, else "xdoc2txt.exe" in the program
// folder.
bool IsXdoc2txtAvailable();
// Asks for a file and converts it into the import target (an untouched empty tab, else a new one):
// the converter runs on a thread with the file as its one argument; the text arrives as a modified
// untitled document. A missing converter is reported and nothing is asked.
void ImportWithConverter(TTabEditorBasicForm& Form);
// An open-dialog filter of the system's form ("description|*.a;*.b|...") in the form Qt takes.
QString DialogFilterForQt(const QString& Filter);
