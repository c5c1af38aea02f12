#pragma once
// The CP932 codec of Cp932.h into buffers of the caller, for long streams converted piece by piece
// through one buffer.
#include "Cp932.h"

#include <cstddef>
#include <string_view>

namespace cp932 {

// As ToUnicode, into `out`, which holds at least bytes.size() units; returns the units written.
std::size_t ToUnicodeInto(std::string_view bytes, char16_t* out);
// As FromUnicode, into `out`, which holds at least 2 * text.size() bytes; returns the bytes written.
std::size_t FromUnicodeInto(QStringView text, char* out, std::size_t* unmappable = nullptr,
                            Mapping mapping = Mapping::Exact);

} // namespace cp932
