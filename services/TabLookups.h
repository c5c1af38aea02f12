#pragma once
// Finding tabs of a tab set: the one under a point, the editor of the one before.
#include <QPoint>

class QTabWidget;
class TMorvaEditorSP;

// Activates the tab under Point; false when there is none.
bool ActivateTabAtPoint(QTabWidget* Tabs, QPoint Point);
// The editor of the tab before the editor's own; for the first tab, that of the second.
TMorvaEditorSP* PreviousTabEditor(TMorvaEditorSP* Editor);
bool GetDefaultTabStrong();
