#pragma once
// Dialogs can take the main editor's colours for their text controls, so that a dark editor scheme
// carries over into find boxes, lists and grids; and the editors shown in dialogs (previews, one-row
// find boxes) take the main editor's properties.
#include <QColor>
#include <QRect>

#include <functional>

class QColorDialog;
class QComboBox;
class QListWidget;
class QMenu;
class QWidget;
class TEditor;
class TEditorProp;
class TMorvaSpTBXEditableComboBoxSJIS;
class TStringGridCore;
class TMorvaTBXStrGrid;
class TMorvaUnicodeStrGrid;
class TShellTreeViewQu;

// Loaded from the setting "FDialogComponentColor": dialog controls take the editor colours.
extern bool DialogComponentColor;
// Loaded from the setting "FSearchComboSelect": a find box selects its whole text when it is set.
extern bool SearchComboSelect;
// Set by the main window while it exists: its editor property holder, and the standard (default)
// editor properties.
extern std::function<const TEditorProp*()> MainEditorProp;
extern std::function<const TEditorProp*()> StandardEditorProp;

// The main editor's background and font colour while dialog colouring is on, else the system's
// window and window-text colours.
QColor DialogBackColor();
QColor DialogTextColor();

void ApplyDialogColors(QWidget& Form, QMenu* Menu);
// Every edit, memo, combo box, grid and editor of Form (at any depth): Menu becomes the context
// menu of a text control that has none; with Colour the colours become the dialog colours.
void ApplyDialogColorsEx(QWidget& Form, QMenu* Menu, bool Colour);

// Per control: with WithFontSize the main editor's font size as well.
void ApplyTBXGridColors(TMorvaTBXStrGrid& Grid, bool WithFontSize);
void ApplyUnicodeGridColors(TMorvaUnicodeStrGrid& Grid, bool WithFontSize);
void ApplyComboColors(QComboBox& Box, bool WithFontSize);
void ApplyEditableComboColors(QWidget& Box, bool WithFontSize);
void ApplyShellTreeColors(TShellTreeViewQu& Tree, bool WithFontSize);
// Colours, then the item height of font size + 4.
void ApplyListBoxColors(QListWidget& Box, bool WithFontSize);
// No colours: only the font size and an item height of font size + 8.
void ApplyCheckListBoxFont(QListWidget& Box, bool WithFontSize);
// Makes the box's parts when it has none yet, so its editor takes the one-row editor settings.
void SetupComboSJIS(TMorvaSpTBXEditableComboBoxSJIS& Box);

// The main editor's properties with the dialog colours; without dialog colouring the selection
// takes the system's highlight colours.
void AssignEditorPropWithDialogColors(TEditorProp& Prop);
void ApplyDialogEditorColors(TEditorProp& Prop);
void ApplyDialogEditorProps(TEditor& Editor);
// The main editor's properties for a one-row editor: menu font size, no bars, margins, marks,
// wrap or scroll bars; Enter and Tab are not text.
void ApplyOneRowEditorProps(TEditor& Editor);

// Adds Color to the custom colours of the shown colour dialog.
void SetColorDialogCustomColor(QColorDialog& Dialog, const QColor& Color);
// The colour dialog's add-to-custom-colours button in dialog coordinates; empty when it has none.
QRect GetColorAddButtonRect(QColorDialog& Dialog);
