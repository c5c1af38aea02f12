#pragma once
// The command prompt: the desktop's terminal, started in the folder the settings choose.
#include <QString>

class TMorvaEditorSP;

// The folder the command prompt starts in, by FDosFolderSelect: 0 the document's folder (when it has
// a file), 1 the current folder, 2 FDosFolder; the current folder when the choice names no folder.
QString CommandPromptFolder(const TMorvaEditorSP* Editor);
// The desktop's terminal, standing for the command prompt, started in CommandPromptFolder. False
// when it could not be started.
bool OpenCommandPrompt(const TMorvaEditorSP* Editor);
