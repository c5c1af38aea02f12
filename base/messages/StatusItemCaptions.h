#pragma once
// Putting a caption and a hint on a status item.
class QString;
class QWidget;

// A visible item takes the caption (when it differs) and the hint.
void SetStatusItemText(QWidget* Item, const QString& Caption, const QString& Hint);
// The same, and the item's width becomes max(width of "99", width of the caption) + 12 pixels.
void SetStatusItemTextFitted(QWidget* Item, const QString& Caption, const QString& Hint);
