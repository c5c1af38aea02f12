#pragma once
// Hexadecimal digits, for the readers of bytes and colours written in hex.

// The value of the hexadecimal digit C in either case, or -1 when C is none.
constexpr int HexDigitValue(char32_t C) {
    if (C >= U'0' && C <= U'9')
        return int(C - U'0');
    if (C >= U'a' && C <= U'f')
        return int(C - U'a') + 10;
    if (C >= U'A' && C <= U'F')
        return int(C - U'A') + 10;
    return -1;
}
