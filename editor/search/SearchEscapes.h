#pragma once
// Escape sequences of find and replace texts, and back-references in replacements.
#include <string>
#include <string_view>
#include <vector>

// "\t" tab, "\r" CR, "\n" LF, "\\" one backslash; a backslash before anything else (a double-byte
// character too) stays, as does a final lone backslash. With groups, "\" and a number is also the
// text of that group, taken in the same pass so that inserted text is never expanded again: the
// longest run of digits naming an existing group wins ("\10" is group 10 when there are eleven).
std::string ExpandEscapes(std::string_view text, const std::vector<std::string>* groups = nullptr);

// Every line-break escape ("\r", "\n", "\r\n", and each of a run of them) becomes "\r\n"; other
// escapes and characters pass unchanged. For the document editor's find and replace texts, whose
// lines all end in CR LF: any of them stands for a whole line break.
std::string ExpandLineBreakEscapes(std::string_view text);

// A find text with escapes as the document editor searches it: every line-break escape a whole
// CR LF, then the other escapes (ExpandEscapes).
std::string ExpandDocumentEscapes(std::string_view text);

// True when a regular expression, as the matcher is given it, asks for a CR or a LF: the byte (left
// by the escape expansion), the escape for one or "\R" (any line break), so that its hits are sought
// across lines.
bool IsMultiLinePattern(std::string_view pattern);
