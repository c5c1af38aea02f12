// The rich-text reader on any bytes: it ends, and its text is at most twice as long as its input (a
// byte of a single-byte code page may become a double-byte character).
#include "tests/fuzz/FuzzSupport.h"
#include "editor/import/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Rtf(reinterpret_cast<const char*>(Data), Size);
    FuzzCheck(RtfToText(Rtf).size() <= 2 * Size, "the text is at most twice as long as the input");
    return 0;
}
