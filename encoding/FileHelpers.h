#pragma once
// Small file, folder and input helpers shared by the load path and the windows.
#include "encoding/SearchOptions.h"

#include <QString>
#include <Qt>

// 0 when the file opens for reading and writing, 1 when it opens read-only or another editor of ours
// holds it, 9 when it does not open.
int CheckFileOpenMode(const QString& path);
// True for a relative name that does not exist as given but does inside the current folder.
bool IsRelativeExistingFile(const QString& name);
// Make the program's folder, or the file's folder, the current folder; failures are ignored.
void SetCurrentDirToExeDir();
void SetCurrentDirToFileDir(const QString& path);
// The search options of their decimal form: 100 match case, 10 whole word, 1-4 regular expression,
// 5-9 regular expression and fuzzy. Not a number: no options.
TMorvaExSearchOptions DecodeDigitFlags(const QString& digits);
bool IsShiftOrAltDown(Qt::KeyboardModifiers shift);
bool SameTextW(const QString& a, const QString& b);
// Pen width of the drawn blank marks for a character cell width in pixels.
int MarkPenWidth(int cellWidth);
