/*
 * Stores a list of strings as an INI section, with the number of lines under "Count" and each line
 * under its index from 0.
 */
#include "base/store/StringsIniFile.h"

#include "platform/Cp932.h"
#include "platform/TStringList.h"

#include <algorithm>

TStringsIniFile::TStringsIniFile(const std::string& FileName) : TMemIniFileW(cp932::ToUnicode(FileName)) {}

void TStringsIniFile::ReadStrings(const std::string& Section, TStrings& Lines) {
    Lines.BeginUpdate();
    Lines.Clear();
    TStringList keys;
    ReadSection(Section, keys);
    // A damaged count must not make millions of empty lines: no section holds more lines than keys.
    const int count = std::min(ReadInteger(Section, "Count", 0), keys.Count());
    // A missing index yields an empty line, and a negative count none.
    for (int n = 0; n < count; ++n)
        Lines.Add(ReadString(Section, std::to_string(n), std::string()));
    Lines.EndUpdate();
}

void TStringsIniFile::WriteStrings(const std::string& Section, const TStrings& Lines) {
    // Erasing first keeps lines of a longer earlier list from staying behind.
    EraseSection(Section);
    WriteInteger(Section, "Count", Lines.Count());
    for (int n = 0; n < Lines.Count(); ++n)
        WriteString(Section, std::to_string(n), Lines.Get(n));
}
