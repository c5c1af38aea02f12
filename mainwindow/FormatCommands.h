#pragma once
// The work of the Format menu: conversions of the selection, deletions in it, the line editing of
// the selected lines, sorting, indentation and the document's encoding. Every command acts on the
// window's active editor and does nothing without one.
#include <functional>

class QWidget;
class TMorvaEditorBase;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// The duplicate-line command runs only on a selection that spans more than one line.
void UpdateDelDupAction(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);

// Each selected line without its leading (or trailing) tabs and spaces.
void TrimSelectedLines(TMorvaEditorSP* Editor, bool Leading);
// The selection without its line breaks; a selection too long for it gets the error box instead.
void RemoveSelectionLineBreaks(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
void RemoveSelectionEmptyLines(TMorvaEditorSP* Editor);
// The selected display rows become lines of their own (word wrap on, no box selection).
void WrappedRowsToLines(TMorvaEditorSP* Editor);
// Ask with the line tools' dialogs, then insert into or cut every selected line.
void InsertIntoSelectedLines(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
void DeleteInSelectedLines(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// Asks for the byte width at which the selection is broken into lines; the answer comes back as the
// number-input message of kind 1.
void AskLineBreakWidth(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
void RemoveDuplicateLines(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// The indentation of all lines as spaces or as tabs, under the busy cursor.
void ConvertIndentation(TMorvaEditorSP* Editor, bool ToSpaces);

