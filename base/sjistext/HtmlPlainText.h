#pragma once
// HTML text to plain text, on Shift-JIS bytes.
#include <string>

// Every "<BR>" to CR LF, every tag dropped, then five entities back to their characters.
std::string HtmlToPlainText(const std::string& Text);
