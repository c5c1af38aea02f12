#pragma once
// Putting a shortcut onto a menu or toolbar command, and what the shortcut lists ask of an item.
#include "base/store/ShortcutTexts.h"

class QAction;

// Gives the command the shortcut (as its key sequence and as its stored shortcut value). A
// numeric-pad shortcut is also written into the caption after a tab (CaptionWithShortCut); any
// other shortcut leaves the caption as it is.
void SetItemShortCut(QAction& Item, TShortCut ShortCut);
// The shortcut value last given with SetItemShortCut; for an item never given one, the shortcut of
// its key sequence (0 when it has none).
TShortCut ItemShortCut(const QAction& Item);

// A visible item that is neither a submenu, a separator, an embedded group nor an edit item: an item
// that runs a command and so may take a key.
bool IsPlainVisibleItem(const QAction& Item);
// The menu's caption of an item: up to its first tab, every "&" removed (a submenu's title; a
// separator's name).
QString ItemDisplayCaption(const QAction& Item);
// The component name of an item: its own, or its submenu's for a submenu item.
QString ItemComponentName(const QAction& Item);
// The command an item runs: the command of an own item, the command itself for a command; empty for
// an item that carries none.
QString ItemActionName(const QAction& Item);
