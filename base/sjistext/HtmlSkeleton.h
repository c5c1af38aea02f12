#pragma once
// The built-in HTML skeleton.
#include <string>

// The basic text of new HTML documents when the user has set none: Shift-JIS, CR LF after every line.
std::string GetHTMLSkeleton();
