#pragma once
// The editor's own two cursors: an arrow pointing right (over the left margin) and the drag-copy
// cursor (a selection dragged with Ctrl).
#include "platform/ScreenCursors.h"

#include <QImage>

extern TCursor crRightArrow;
extern TCursor crDragSelCopy;

// The lowest slot from 1 to 32767 that holds no cursor of its own; -1 when every slot is taken.
TCursor FindFreeCursorIndex();

// The pictures of the two cursors, named as the cursor resources "RightArrow" and "DragSelCopy".
QImage CursorImage(const char* resourceName);

// Puts both cursors into free slots and registers their stream names "crRightArrow" and
// "crDragSelCopy". Needs the GUI application.
void InstallEngineCursors();
