#pragma once
// The caption and hint of a menu or toolbar item, set together.
#include <QString>

class QAction;

// The item shows Caption; Hint is what its tooltip and the status bar show for it.
void SetItemCaptionAndHint(QAction& Item, const QString& Caption, const QString& Hint);
