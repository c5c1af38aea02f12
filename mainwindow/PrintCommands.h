#pragma once
// The main window's print and preview commands: the active document, whole or its selection,
// printed or previewed with the one printer object of the settings layer, whose settings are kept
// under MAIN as "PRINTER".
class QWidget;
class TMorvaEditorSP;
class TStringsPrinter;

// The printer object of the main form's settings layer; null before the layer exists.
TStringsPrinter* MainStringsPrinter();

// Reads the stored settings (the first-use defaults from Editor when nothing whole is stored), then
// takes the document's colours, colouring scheme and file name.
void PrepareStringsPrinter(TStringsPrinter& Printer, TMorvaEditorSP* Editor);

// Prints (through the settings dialog) or previews the document or its selected lines; the settings
// are stored after an OK.
void PrintOrPreview(QWidget* MainForm, TMorvaEditorSP* Editor, bool Preview, bool SelectionOnly);
