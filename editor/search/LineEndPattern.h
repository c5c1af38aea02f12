#pragma once
// Texts are searched with CR LF after every line, while the run-time library takes only LF as a
// line's end: its "$" and "\Z" would never meet a line's end, and "." would take the CR. A pattern
// is rewritten so that these behave at every CR LF as they do at the end of a single line.
#include <string>
#include <string_view>

// "$" and "\Z" become an end of line: before CR LF, CR or LF, or at the end; "." becomes a class
// of what the library's "." takes but a CR, unless an option group in force lets "." take line
// breaks ("m"). The pattern is read as the library reads it: classes (nested, with escapes),
// comments "(?#...)" and "#" comments under "x", escapes (with the character a control or meta
// escape applies to) and double-byte characters pass unchanged, options hold to the end of their
// group, and in a look-behind, which takes no look-ahead, "$" and "\Z" stay as written.
std::string CrLfLinePattern(std::string_view pattern);
