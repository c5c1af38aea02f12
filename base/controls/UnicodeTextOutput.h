#pragma once
// The screen and clipboard side of wide file names: a path shortened with "..." parts to fit a
// width, text measured in the list face (TahomaFaceName), and wide text put on the clipboard.
#include "base/system/PathStyle.h"

#include <QSize>
#include <QString>

#include <functional>

class QFont;

// Sets the font to the list face (TahomaFaceName), bold or regular, and measures Text with it. The font keeps these
// settings, as a canvas does whose font was set for drawing.
QSize GetTahomaTextExtentW(QFont& CanvasFont, const QString& Text, bool Bold);
int GetTahomaTextWidthW(QFont& CanvasFont, const QString& Text);

// Replaces the first folder of a folder fragment by "...": "\a\b\" gives "\...\b\", and a fragment
// that already starts with "...\" loses the folder after it. A lone delimiter gives an empty text.
QString CutFirstDirectoryW(const QString& Fragment, PathStyle Style = NativePathStyle);

// Path with its leading folders, then its drive, replaced by "..." until Measure of it is no
// wider than Width; the bare file name when nothing else fits.
QString MinimizeNameW(const QString& Path, const std::function<int(const QString&)>& Measure, int Width,
                      PathStyle Style = NativePathStyle);
// The same, measured in regular "Tahoma" (the font is left set to it).
QString MinimizeNameW(const QString& Path, QFont& CanvasFont, int Width, PathStyle Style = NativePathStyle);

// Replaces the clipboard contents with Text; an empty text leaves the clipboard alone.
void SetClipboardTextW(const QString& Text);
