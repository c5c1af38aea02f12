#pragma once
// Shift-JIS text broken at a byte width, and the clipboard pasted as quoted lines.
#include <string>

class TMorvaEditorSP;

// The lines of Text each prefixed with Quote and ended with CRLF; with Wrap first broken at Width
// bytes less the quote's length (never at less than one character).
std::string QuoteLines(const std::string& Text, const std::string& Quote, bool Wrap, int Width);
// The clipboard text, quoted by the settings, replaces the selection of a writable editor.
void PasteWithQuote(TMorvaEditorSP* Editor);
// Breaks every line of Shift-JIS Text at Width bytes without splitting a double-byte character.
std::string WrapTextAtWidth(const std::string& Text, int Width);
