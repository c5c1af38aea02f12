#pragma once
// Splits byte text that arrives in pieces into lines at CR, LF or CR LF. A CR that ends one piece and
// an LF that starts the next form one line end; every other byte, 0x1A and NUL included, is text.
#include <cstring>
#include <string>
#include <string_view>

class TLineSplitter {
public:
    // Calls onLine(text, true) for every line the piece completes.
    template <class OnLine> void Feed(std::string_view Piece, OnLine&& onLine);
    // Calls onLine(text, false) for text after the last line end, if any.
    template <class OnLine> void Finish(OnLine&& onLine);

private:
    std::string FCarry;      // the start of a line that continues in the next piece
    bool FSkipLF = false;    // the previous piece ended with CR
};

template <class OnLine> void TLineSplitter::Feed(std::string_view Piece, OnLine&& onLine) {
    const char* p = Piece.data();
    const char* const end = p + Piece.size();
    if (FSkipLF && p < end && *p == '\n')
        ++p;
    FSkipLF = false;
    // The next LF at or after p (end when there is none), found again only once p has passed it.
    const char* lf = nullptr;
    while (p < end) {
        if (!lf || lf < p) {
            const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            lf = found ? static_cast<const char*>(found) : end;
        }
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(lf - p)));
        const char* lineEnd = cr ? cr : lf < end ? lf : nullptr;
        if (!lineEnd) {
            FCarry.append(p, static_cast<std::size_t>(end - p));
            return;
        }
        const std::string_view text(p, static_cast<std::size_t>(lineEnd - p));
        if (FCarry.empty()) {
            onLine(text, true);
        } else {
            FCarry.append(text);
            onLine(std::string_view(FCarry), true);
            FCarry.clear();
        }
        p = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (p == end)
                FSkipLF = true;
            else if (*p == '\n')
                ++p;
        }
    }
}

template <class OnLine> void TLineSplitter::Finish(OnLine&& onLine) {
    if (!FCarry.empty())
        onLine(std::string_view(FCarry), false);
    FCarry.clear();
    FSkipLF = false;
}
