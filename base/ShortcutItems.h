#pragma once
// Putting a shortcut onto a menu or toolbar command.
#include "ShortcutTexts.h"

class QAction;

// Gives the command the shortcut (as its key sequence and as its stored shortcut value). A
// numeric-pad shortcut is also written into the caption after a tab (CaptionWithShortCut); any
// other shortcut leaves the caption as it is.
void SetItemShortCut(QAction& Item, TShortCut ShortCut);
// The shortcut value last given with SetItemShortCut; 0 when none was.
TShortCut ItemShortCut(const QAction& Item);
