#pragma once
// The program's title, and the main window's caption made of it.
#include <QString>

// The program's title: the program's file name without folder and extension, every "2." replaced by
// "." (a name without an extension is taken as if it ended in ".exe"), so "Quillet2" gives "Quillet".
QString ProgramTitleOf(const QString& ProgramPath);
QString GetProgramTitle();

// The main window's caption: the title, or while the window is not fully up the title and two blanks.
void SetMainCaption(bool Complete);
