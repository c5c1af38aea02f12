#pragma once
// Text that comes in from outside the documents (typed, committed by the input method, pasted,
// dropped) as code page 932 bytes.
#include <QStringView>
#include <cstddef>
#include <string>

// As WideToSJIS, but the JIS forms that Linux input methods and programs give for seven characters
// whose code page 932 forms have other code points become those twins, and count as kept: U+301C
// WAVE DASH gives 0x8160 (as U+FF5E does), U+2016 gives 0x8161, U+2212 gives 0x817C, U+2014 gives
// 0x815C, and U+00A2, U+00A3 and U+00AC give 0x8191, 0x8192 and 0x81CA (as U+FFE0-U+FFE2 do).
// `lost` counts what WideToSJIS counts (look-alikes and characters without any code); `missing`
// counts only the characters without a code, a twin or a look-alike, each of which became '?'.
std::string InputToSJIS(QStringView text, std::size_t* lost = nullptr, std::size_t* missing = nullptr);
