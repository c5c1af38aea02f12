#pragma once
// Conversions of an editor's selection: the whole-text conversions by code, and the class
// conversions of the width dialog. Both keep a box selection a box, hold the editor's redrawing and
// put its view back afterwards.
class QWidget;
class TMorvaEditorBase;

// Codes as in KanaWidth.h (1 upper case ... 16 ideographic blanks). Nothing happens without an
// editor, without a selection or on a read-only editor.
void ConvertSelectionText(QWidget* Window, TMorvaEditorBase* Editor, int Code);

// Each selected line through the chosen class conversions, in the order digits, letters, katakana,
// symbols; to full width when ToFull, else to half width.
void ConvertSelectionClasses(TMorvaEditorBase* Editor, bool Digits, bool Letters, bool Katakana, bool Symbols,
                             bool ToFull);
