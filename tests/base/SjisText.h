#pragma once
// A test's text written in UTF-8, as the Shift-JIS bytes the editors hold.
#include "encoding/EncodingCodes.h"

#include <string>

inline std::string Sjis(const char* Utf8) { return WideToSJIS(QString::fromUtf8(Utf8)); }
