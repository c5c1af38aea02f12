#pragma once
// What the fixed-phrase dialogs compute without a window: the keyword help text and the place the
// insertion palette may take on the screen.
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// "定型句に利用出来るキーワードは以下の通りです。", a blank line, then one line per keyword with its
// example for Now, lines joined by CR LF.
QString FixedPhraseHelpText(const QDateTime& Now);

// The palette's place: an edge that would pass the work area's right or bottom is put 4 pixels inside
// it, then the point is kept within the work area's left and top and its right and bottom.
QPoint FitPaletteToWorkArea(QPoint At, const QSize& Size, const QRect& WorkArea);

// The palette shows phrases 1 to 5 on tab 0 and 6 to 10 on tab 1; button Tag (1 to 5) of Tab inserts.
inline int PalettePhraseNumber(int Tab, int Tag) { return Tag + (Tab == 1 ? 5 : 0); }
