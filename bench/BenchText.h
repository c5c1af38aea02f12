#pragma once
// Texts the benchmark programs share.
#include <string>

// 1,000,000 mixed rows: ASCII, a tab and double-byte text, each with CR LF.
inline std::string MillionRows() {
    std::string text;
    text.reserve(60'000'000);
    for (int k = 0; k < 1'000'000; ++k) {
        text += "row ";
        text += std::to_string(k);
        text += "\t\x93\xFA\x96\x7B\x8C\xEA text here\r\n";
    }
    return text;
}
