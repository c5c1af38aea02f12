/*
 * Defines the shared values with their starting state: beep off, pointers null.
 */
#include "base/hooks/NeighbourServices.h"

bool DialogBeepEnabled = false;
QPointer<QWidget> RememberedTopMostWindow;
QPointer<QWidget> MainWindowForm;
std::function<QList<QKeySequence>()> MainWindowCopyShortCuts;
