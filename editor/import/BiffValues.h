#pragma once
// Values of BIFF records: numbers as the cell text shows them, RK numbers, BIFF8 strings and the
// shared-string table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Fifteen significant digits; the exponent form for exponents below -4 or from 15 up, written
// "1.5E20" / "1E-5"; "NAN", "INF", "-INF".
std::string FormatBiffNumber(double Value);

// An RK number: bit 1 set, a signed 30-bit integer in bits 2-31; otherwise bits 2-31 are the top 30
// bits of an IEEE double. Bit 0 set divides by 100.
double RkValue(std::uint32_t Rk);

// Appends BIFF8 characters: 16-bit little-endian units when Wide, else bytes widened as Latin-1.
// A trailing odd byte of 16-bit text is dropped.
void AppendBiff8Chars(std::u16string& Text, std::string_view Bytes, bool Wide);

// The strings of a shared-string table: Table is the body of the SST record and of its CONTINUE
// records joined, RecordEnds the offset where each of them ends. A string's characters are cut after
// MaxBytes bytes of the file. A string that runs past the table ends it: the strings before it stay.
std::vector<std::string> ReadSharedStringTable(std::string_view Table, const std::vector<std::size_t>& RecordEnds,
                                               std::size_t MaxBytes);
