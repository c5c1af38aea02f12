#pragma once
// An editor's first vertical line: set it, or copy it from another editor.
class QColor;
class TMorvaEditorBase;

void SetFirstVerticalLine(TMorvaEditorBase* Editor, bool Visible, int Position, const QColor& Color);
void CopyFirstVerticalLine(const TMorvaEditorBase* Source, TMorvaEditorBase* Target);
