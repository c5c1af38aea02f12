#pragma once
// Colours as settings store them: a colour number (0x00BBGGRR, or 0xFF000000 + n for the system colour
// n, or clNone / clDefault) written as its name ("clBlack", "clBtnFace") when it has one, else as "$"
// and eight upper-case hex digits.
#include <QtGlobal>

#include <optional>
#include <string>

std::string ColorToString(qint32 Color);
// Reads a name (any case) or an integer text ("$" or "0x" hexadecimal, or decimal); nullopt for
// anything else.
std::optional<qint32> StringToColor(const std::string& Text);
