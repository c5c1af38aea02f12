#pragma once
// Reading a text file of any encoding.
#include <QString>

// The file's text decoded by detection; false with an empty text when it cannot be read.
bool ReadTextFileAsWide(const QString& FileName, QString& Text);
