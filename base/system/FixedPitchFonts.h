#pragma once
// The fixed-pitch fonts of the screen.
#include <QStringList>

// Fills Names with the fixed-pitch families of the screen (dual-width Japanese faces among them) that
// are neither vertical variants ("@" names) nor symbol fonts, in the font database's order.
void GetFixedPitchFontNames(QStringList& Names);
