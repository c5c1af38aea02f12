#pragma once
// Starting the grep tool for a document and handing it the start text: the document's folder, its
// mask or file name, a search text from the document and the launcher's name. The tool started last
// is remembered by its process; its window is found through the hand-over socket it serves.
#include <QString>

#include <string>

class TMorvaEditorSP;

// The process of the grep tool started last with remembering on; 0 for none.
extern long long RememberedGrepTool;
// The grep tool program: "grep" in the program folder.
QString GrepToolProgram();

// "*" + the extension (with its dot); without one "*.*", or nothing when FSetHistory is on.
QString GetGrepMask(const QString& Extension);
// The search text by FDefGrepFindString: 0 none, 1 the selection, 2 the selection else the word at
// the caret, 3 the selection else the token at the caret (which becomes selected); cut before its
// first line break.
std::string GetGrepSearchWord(TMorvaEditorSP* Editor);
// The editor program's file name with "2." made "."; the launcher the tool may name.
QString GetLauncherFileName();
// The start text: folder ("0" without a file), the file name (SearchThisFile) or the mask, the search
// text and "EXE=" with the launcher, then "GREPONLY=" when asked; each in double quotes with quotes
// inside doubled, joined by "*?\?*". A search text that starts like one of the last two is sent empty.
QString BuildGrepCommandLine(TMorvaEditorSP* Editor, bool SearchThisFile, bool GrepOnly);
// The start text of those fields.
QString GrepStartText(const QString& Folder, const QString& Mask, const QString& Word, bool GrepOnly);
// False for a search text that the tool would take for the launcher or the grep-only field.
bool GrepStartCarriesWord(const QString& Word);

// Starts the grep tool with no arguments and waits a while for its window (its socket). The process
// id, whether or not the window came; 0 when it could not start. With Remember, a found window's
// process becomes the remembered tool.
long long StartProcessAndFindWindow(const QString& Program, bool Remember);
void StartGrepTool();
// The remembered tool's window exists; it comes forward when it takes a start text.
bool ActivateGrepToolWindow();
// Hands the start text to the remembered tool; true when it took it.
bool SendToGrepTool(const QString& Text);

// "Grepの起動": a new tool for the document (with SearchThisFile for its file alone, as "このファイルを
// Grep" asks when the tool serves it); the remembered tool stays as it was.
void GrepThisFileNewWindow(TMorvaEditorSP* Editor, bool SearchThisFile = false);
// "Grepの使い回し起動": the remembered tool (started when there is none) takes the document, grep only.
void GrepThisFile(TMorvaEditorSP* Editor);
