#pragma once
// A path shortened to fit a width.
#include <QString>

// The path shortened with ".../" for its leading folders to fit Width pixels of the main window.
QString ShortenPathToWidth(const QString& Path, int Width = 200);
