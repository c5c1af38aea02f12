#pragma once
// The table routes between Shift-JIS and UTF-8 collected whole, for comparing them with the routes
// through wide text.
#include "ByteWriter.h"
#include "SjisUtf8.h"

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
