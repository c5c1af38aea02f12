#pragma once
// An in-memory INI file that keeps whole string lists, one list a section: "Count" holds the number of
// lines, the keys "0", "1", ... the lines.
#include "base/store/MemIniFileW.h"

class TStringsIniFile : public TMemIniFileW {
public:
    // The file name is code page 932 text.
    explicit TStringsIniFile(const std::string& FileName);
    explicit TStringsIniFile(const QString& FileName) : TMemIniFileW(FileName) {}

    // Clears the list, then adds the lines of the section; a missing line reads as empty. A count
    // beyond the section's own lines is not believed: only lines that can be present are read.
    void ReadStrings(const std::string& Section, TStrings& Lines);
    // Replaces the section by the list.
    void WriteStrings(const std::string& Section, const TStrings& Lines);
};
