#pragma once
// Small routines that the window's commands, the status labels and the tool dialogs call on an
// editor: moving the focus safely, wheel steps, the texts of the status items, the first text of the
// find box and a few edit commands. They keep no state; each reads the settings it names.
#include "encoding/SearchOptions.h"

#include <QString>
#include <Qt>

class QColor;
class TStringGridCore;

#include <string>
#include <vector>

class QWidget;
class TEditor;
class TMorvaEditorAWK;
class TMorvaEditorBase;
class TMorvaEditorSP;

// ---- Focus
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

// ---- Editor state and view
void GoToRow(TMorvaEditorBase* Editor, int Row);
// Rows one wheel notch scrolls: Mode 1 FixedRows; mode 2 a part of the fully visible rows by
// PageStep (0 half, 1 one, 2 one and a half, 3 two pages); else the desktop's setting.
int GetWheelStep(int Mode, int FixedRows, int PageStep, int VisibleRows, int SystemLines);
int GetWheelStep(const TEditor* Editor);
void ScrollEditorByWheel(TEditor* Editor, bool Up);
// A press without Shift and without a double click ends box selection (not while dragging).
void LeaveBoxSelectOnClick(TEditor* Editor, Qt::KeyboardModifiers Shift, bool DoubleClick);
// Box selection on or off; the free caret follows the main editor properties.
void SetBoxSelectMode(TEditor* Editor, bool On);
// A press of the left button inside the selection, without Shift or Alt and not a double or third
// click, starts dragging the selected text.
bool CanStartTextDrag(TMorvaEditorBase* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool DoubleClick,
                      bool TripleClick, int X);
bool HasSelection(const TEditor* Editor);
int SelectedRowCount(const TEditor* Editor);
void DoTripleClick(TEditor* Editor);
// By FTripleClickEvent: 0 the caret row with its line break, 2 the row text without it.
void DoTripleClick(TEditor* Editor);
bool IsHTMLEditor(const TEditor* Editor);
void SetFirstVerticalLine(TMorvaEditorBase* Editor, bool Visible, int Position, const QColor& Color);
void CopyFirstVerticalLine(const TMorvaEditorBase* Source, TMorvaEditorBase* Target);
// A logical line (0-based) and 1-based byte index to the display row and column holding it.
void ToDisplayPosition(TMorvaEditorBase* Editor, int& Line, int& Column);
bool IsNamedDocument(const TMorvaEditorSP* Editor);
// 0 while the caret's byte index is at most nine tenths of the visible columns, else the index less
// half of them.
int CompareViewLeftColumn(int CaretIndex, int VisibleColumns);
QString CaretPositionText(TEditor* Editor);
QString PositiveNumberText(int Number);
// The lowest bookmark (bits 0 to 9) of a row mark set, else empty.
QString BookmarkNumberText(unsigned Marks);
// False only for a set that is one of the row states 10, 11, 12, 13 or 15 alone.
bool IsListedMarkSet(unsigned Marks);
// Lines First (raised to 0) to Last that exist, each followed by CR LF; Count receives how many of
// them lie below Limit.
std::string GetLinesText(const TEditor* Editor, int First, int Last, int Limit, int& Count);
QString PadTo5(const QString& Text);
bool IsUrlOrMailToken(int Kind);
// Opens the input method of the editor's window.
void SetEditorImeOpen(TMorvaEditorBase* Editor);
// The preview editor of the file dialogs' panel: the main editor properties in the dialog colours,
// the preview font size, no wrap, no caret, no bracket mark; the left bar and the ruler as the
// preview settings say when previews are on, no bars at all when they are off.
void SetupPreviewEditor(TMorvaEditorBase* Editor);
// A read-only viewer of a document (the list dialogs' previews): the main editor properties in the
// dialog colours, the preview font size, no wrap of either kind, the COBOL colour of its scheme with
// COBOL mode off, no image bar, the left bar and the ruler as the preview settings say, margins left
// and top 0, no caret and no bracket mark.
void SetupViewerEditor(TMorvaEditorBase* Editor);
// With more than one row, row 0 becomes the grid's one fixed row; then the columns fit their texts.
void FitGridColumns(TStringGridCore* Grid);
// The input-method label and hint for a conversion mode (only its native, katakana and full-shape
// bits count); Open false gives "A" and no hint.
void GetImeModeText(bool Open, unsigned ConversionMode, QString& Label, QString& Hint);

// ---- Find text
void SetEditorFindString(TMorvaEditorAWK* Editor, const std::string& Text, TMorvaExSearchOptions Options);
void CopyFindSettings(TMorvaEditorAWK* Target, const TMorvaEditorAWK* Source);
// The first text of the find box by FDefFirstFindString, the newest find history entry for an
// empty one when FSetHistory is on, cut before its first line break.
std::string GetFirstFindWord(TMorvaEditorBase* Editor);
// The word a search starts with by a word-choice setting: 1 the selection, 2 the selection or the
// word at the caret, 3 the selection or the token at the caret (selected first when SelectToken).
std::string ChosenStartWord(TMorvaEditorBase* Editor, int Choice, bool SelectToken);
// The text up to its first line break.
std::string FirstLineOf(std::string Word);

// ---- Edit commands
// The lines with the first character after their leading blanks in upper or lower case (a
// double-byte character is left as it is; leading tabs stay tabs).
std::string ChangeRowTopCaseLine(const std::string& Line, bool Upper, int TabWidth);
void ChangeRowTopCase(TMorvaEditorBase* Editor, bool Upper);
// Each clipboard line goes to the end of the line at the caret and those after it, after Separator;
// lines beyond the text are added. Nothing for a read-only or loading editor.
void AppendClipboardToLineEnds(TMorvaEditorBase* Editor, const std::string& Separator);
void ExchangeSelectionWithClipboard(TMorvaEditorBase* Editor);
// Indents the selected rows (the caret row without a selection) by spaces with soft tabs, else by a tab.
void IndentSelection(TEditor* Editor);
void MoveCaretLeft(TEditor* Editor, const QString& Shortcut);
void MoveCaretRight(TEditor* Editor, const QString& Shortcut);
void MoveCaretUp(TEditor* Editor, const QString& Shortcut);
void MoveCaretDown(TEditor* Editor, const QString& Shortcut);
// Removes the spaces, tabs and full-width spaces right after, or right before, the caret in its row.
void DeleteBlanksAfterCaret(TEditor* Editor);
void DeleteBlanksBeforeCaret(TEditor* Editor);
bool ShortcutHasCtrl(const QString& Shortcut);
// No Ctrl for a shortcut that holds Ctrl itself; otherwise Ctrl when it is down now.
Qt::KeyboardModifiers KeyCtrlState(const QString& Shortcut);

// ---- Text conversion
// The find text replaced by Replacement throughout the selection; how many replacements.
int ReplaceInSelection(TMorvaEditorAWK* Editor, const std::string& Replacement);
// Every "<BR>" to CR LF, every tag dropped, then five entities back to their characters.
std::string HtmlToPlainText(const std::string& Text);
// The word-count clean-ups over the lines: addresses to "AA", apostrophe words and ":" "/" dropped,
// other symbols to blanks.
void PrepareWordCountLines(std::vector<std::string>& Lines);
// The file's text decoded by detection; false with an empty text when it cannot be read.
bool ReadTextFileAsWide(const QString& FileName, QString& Text);
