#pragma once
// Texts are searched with their line breaks as CR LF, CR or LF, while the run-time library takes only
// LF as a line's end: its "^" would never meet a line that starts after a lone CR, its "$" and "\Z"
// would never meet a line's end before a CR, and "." would take the CR. A pattern is rewritten so that
// these behave at every break as they do at an LF, without a byte added to the text.
#include <string>
#include <string_view>

// A rewritten pattern and the line ends it is to be compiled with.
struct TLinePattern {
    std::string Text;
    // True: "." stands as the library's own and the pattern is compiled with the encoding whose lines
    // end at CR too (TOnigLibrary::EncodingSJISLines), so "." takes neither CR nor LF. False (only
    // for a "^", "$" or "\Z" left as written in a look-behind, whose meaning that encoding would
    // change): "." is written as a class of what it takes but a CR, for the library's own encoding.
    bool CrEndsLines = true;
};

// "^" becomes a start of line: at the start, or after CR LF, a lone CR or LF but not at the end; "$"
// and "\Z" become an end of line: before CR LF, CR or LF, or at the end; "." takes what the library's
// "." takes but a CR, unless an option group in force lets "." take line breaks ("m"). The pattern
// is read as the library reads it: classes (nested, with escapes), comments "(?#...)" and "#"
// comments under "x", escapes (with the character a control or meta escape applies to) and
// double-byte characters pass unchanged, options hold to the end of their group, and in a
// look-behind, which takes no look-ahead, "^", "$" and "\Z" stay as written. Without crMayEndLines
// the pattern is always for the library's own encoding.
TLinePattern CrLfLinePattern(std::string_view pattern, bool crMayEndLines = true);
