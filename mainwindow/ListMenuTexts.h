#pragma once
// The texts of the menu items built at run time from lists of paths.
#include "base/system/DriveTypes.h"

#include <QString>

#include <functional>

// "(&n)" for a number up to 9, nothing for larger ones.
QString AcceleratorSuffix(int Number);
// Every "&" doubled, so that the menu shows it instead of taking it as an accelerator mark.
QString EscapeAmpersands(const QString& Text);
// The caption of a list item: position -2 the file name, otherwise the path shortened by Shorten;
// ampersands doubled; then the accelerator suffix of Number.
QString ListMenuCaption(const QString& Path, int Number, int Position, const std::function<QString(const QString&)>& Shorten);
// The image of a drive type: removable 4, fixed 2, remote 3, CD 1, RAM disk 5, else none (-1).
int DriveImageIndex(TDriveType Type);
// The first line of a Shift-JIS text, wide.
QString FirstLineText(const std::string& Text);
