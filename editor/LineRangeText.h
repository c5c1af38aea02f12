#pragma once
// The text of a range of an editor's lines.
#include <string>

class TEditor;

// Lines First (raised to 0) to Last that exist, each followed by CR LF; Count receives how many of
// them lie below Limit.
std::string GetLinesText(const TEditor* Editor, int First, int Last, int Limit, int& Count);
