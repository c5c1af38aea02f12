#pragma once
// Placing a form beside an editor's caret, inside the work area.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class TEditor;

// Moves the rectangle (Left, Top, Width, Height) up or left so that it does not run past the
// work area's height or width (4 pixels kept free).
void FitIntoWorkArea(int& Left, int& Top, const QRect& WorkArea, int Width, int Height);
// Where a form of Size goes beside a caret at Caret (screen) with rows RowHeight high: below the
// caret row, or above it unless that leaves the work area.
QPoint PositionNearCaret(QPoint Caret, int RowHeight, QSize Size, const QRect& WorkArea, bool Below);
void PlaceFormAtCaret(QWidget* Form, TEditor* Editor, bool Below);
