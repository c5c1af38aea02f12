#pragma once
// Caret moves of the commands: to a row, and one step in a direction (word-wise while Ctrl is down
// and not part of the command's shortcut).
class QString;
class TEditor;
class TMorvaEditorBase;

void GoToRow(TMorvaEditorBase* Editor, int Row);
void MoveCaretLeft(TEditor* Editor, const QString& Shortcut);
void MoveCaretRight(TEditor* Editor, const QString& Shortcut);
void MoveCaretUp(TEditor* Editor, const QString& Shortcut);
void MoveCaretDown(TEditor* Editor, const QString& Shortcut);
