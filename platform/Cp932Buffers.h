#pragma once
// The CP932 codec of Cp932.h into buffers of the caller, for long streams converted piece by piece
// through one buffer. It needs no Qt: a program that only converts streams starts without it.
#include <cstddef>
#include <string_view>

namespace cp932 {

// What an invalid or unassigned code decodes to.
inline constexpr char16_t kReplacementChar = 0x30FB;
// What a character with no code encodes to.
inline constexpr char kDefaultChar = '?';

// Whether encoding takes the best-fit look-alikes of characters without a code of their own.
enum class Mapping { Exact, BestFit };

// As ToUnicode, into `out`, which holds at least bytes.size() units; returns the units written.
std::size_t ToUnicodeInto(std::string_view bytes, char16_t* out);
// As FromUnicode, into `out`, which holds at least 2 * text.size() bytes; returns the bytes written.
std::size_t FromUnicodeInto(std::u16string_view text, char* out, std::size_t* unmappable = nullptr,
                            Mapping mapping = Mapping::Exact);

} // namespace cp932
