#pragma once
// The program's folder and file name, and the names of the files beside it.
#include "base/system/PathStyle.h"

#include <QString>

#include <string>

// The program's folder with a trailing delimiter.
QString GetExeDirW();
// The program's file name without folder and extension, in Shift-JIS.
std::string GetExeBaseName();
// The product's file name: the editor's program is named after the product with a "2" added
// ("Quillet2" or "Quillet2.exe"); the "2" is dropped from the file-name part, never from a folder.
QString ProductFileNameOf(const QString& ProgramPath, PathStyle Style = NativePathStyle);
QString GetProgramFileName();
// The program folder + Name's file name with the extension ".ini".
QString ProgramFolderIniName(const QString& Name);
// The INI file beside the program, named after the product.
QString ProgramIniFileNameOf(const QString& ProgramPath, PathStyle Style = NativePathStyle);
QString GetProgramIniFileName();
