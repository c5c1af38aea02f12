#pragma once
// glibc's iconv, called in-process, as the independent reference for the converters.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

// The bytes of `input` converted from one iconv encoding to another; nothing when iconv refuses a
// character of it.
std::optional<std::string> Iconv(const char* from, const char* to, std::string_view input);

// Wide text as UTF-16LE bytes and back, for comparing with iconv output.
std::string Utf16LeBytes(const QString& text);
QString FromUtf16LeBytes(std::string_view bytes);
