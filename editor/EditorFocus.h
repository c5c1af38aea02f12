#pragma once
// Moving the focus safely: only to a control that can take it, and to an editor only while its
// window and the main window are in front and shown.
class QWidget;
class TMorvaEditorSP;

bool IsAssigned(const void* Object);
// Assigned, not being destroyed nor loading, shown, enabled, not focused already, and focusable.
bool CanFocusEditor(const QWidget* Control);
bool IsOwnThreadForeground();
bool IsFormForeground(const QWidget* Form);
void FocusControlSafe(QWidget* Control);
void SetFocusIfPossible(QWidget* Control);
void SetActiveControlSafe(QWidget* MainWindow, QWidget* Control);
void FocusEditor(TMorvaEditorSP* Editor);
bool IsHandleAllocated(const QWidget* Control);
