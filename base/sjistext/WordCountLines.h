#pragma once
// The clean-up of lines before their words are counted, on Shift-JIS bytes.
#include <string>
#include <vector>

// The word-count clean-ups over the lines: addresses to "AA", apostrophe words and ":" "/" dropped,
// other symbols to blanks.
void PrepareWordCountLines(std::vector<std::string>& Lines);
