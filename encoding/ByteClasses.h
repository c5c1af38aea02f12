#pragma once
// Control bytes and byte classes that the encoding scanners share.

namespace byte_classes {

constexpr unsigned char ESC = 0x1B, SO = 0x0E, SI = 0x0F;

constexpr bool In(unsigned c, unsigned lo, unsigned hi) {
    return c >= lo && c <= hi;
}

constexpr bool IsBase64(unsigned c) {
    return In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, '0', '9') || c == '+' || c == '/';
}

// A UTF-8 trail byte.
constexpr bool IsContinuation(unsigned c) {
    return In(c, 0x80, 0xBF);
}

} // namespace byte_classes
