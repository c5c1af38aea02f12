#pragma once
// Texts are searched with CR LF after every line, while the run-time library takes only LF as a
// line's end: its "$" and "\Z" would never meet a line's end, and "." would take the CR. A pattern
// is rewritten so that these behave at every CR LF as they do at the end of a single line.
#include <string>
#include <string_view>

// "$" and "\Z" outside a character class become an end of line: before CR LF, CR or LF, or at the end;
// "." outside a class becomes any character but CR and LF, unless an option group lets "." take
// line breaks ("(?m)"). Comments, escapes, classes and double-byte characters pass unchanged.
std::string CrLfLinePattern(std::string_view pattern);
