#pragma once
// The byte converters for the random and fuzzed inputs: the table routes between Shift-JIS and UTF-8
// collected whole, for comparing them with the routes through wide text, and every converter run once
// over a text for what the sanitizers see.
#include "encoding/ByteWriter.h"
#include "encoding/EncodingConvert.h"
#include "encoding/SjisUtf8.h"

#include <cstdint>
#include <string>
#include <string_view>

inline std::string Utf8FromSjis(std::string_view Sjis) {
    ByteWriter out(0);
    SJISToUTF8(Sjis, out);
    return out.Finish();
}

inline std::string SjisFromUtf8(std::string_view Utf8) {
    ByteWriter out(0);
    UTF8ToSJIS(Utf8, out);
    return out.Finish();
}

// Every Shift-JIS, JIS, EUC-JP and lenient UTF-8 converter over the bytes, adding to `lost`.
inline void RunEveryByteConverter(std::string_view Bytes, std::size_t& Lost) {
    SJISToJIS(Bytes, true, &Lost);
    SJISToJIS(Bytes, false, &Lost);
    SJISToEUC(Bytes, &Lost);
    JISToSJIS(Bytes, &Lost);
    EUCToSJIS(Bytes, &Lost);
    ConvertToSJISAuto(Bytes, &Lost);
    for (std::uint8_t code = 0; code <= 12; ++code)
        ConvertSJISToEncoding(Bytes, code, &Lost);
    UTF8ToSJISLenient(Bytes, &Lost);
}
