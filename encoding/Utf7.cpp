/*
 * Converts UTF-16 text to UTF-7 and back. Both directions shift bits through a small accumulator:
 * the encoder adds 16-bit units and takes out six-bit digits, the decoder does the reverse. They
 * share the tables of kClasses, where the encoder looks up both which characters stand as
 * themselves and which would be mistaken for a digit after a run. The string form of WideToUTF7
 * only wraps the ByteWriter form.
 */
#include "encoding/Utf7.h"

#include "encoding/ByteWriter.h"

#include <string_view>

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Classification of the 7-bit characters, built at compile time.
struct Utf7Classes {
    bool direct[128]{};        // written as themselves
    signed char base64[128]{}; // value of a base64 character, -1 for others

    constexpr Utf7Classes() {
        // Plus, backslash and tilde are left out: the first opens a run, and the other two go into
        // runs.
        constexpr std::string_view kDirect = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                             "'(),-./:? \t\r\n!#$%&*;<=>@[]^_`{|}\"";
        for (const char c : kDirect)
            direct[static_cast<unsigned char>(c)] = true;
        // The array starts as zeros, and zero is the value of "A", so the other characters need -1
        // first.
        for (signed char& value : base64)
            value = -1;
        for (int v = 0; v < 64; ++v)
            base64[static_cast<unsigned char>(kBase64[v])] = static_cast<signed char>(v);
    }
};
constexpr Utf7Classes kClasses;

bool IsDirect(char16_t u) {
    // The range test comes first because the table ends at 7F.
    return u < 0x80 && kClasses.direct[u];
}
int Base64Digit(unsigned char c) {
    return c < 0x80 ? kClasses.base64[c] : -1;
}

} // namespace

std::string WideToUTF7(QStringView text) {
    ByteWriter out(std::size_t(text.size()) + std::size_t(text.size()) / 2);
    WideToUTF7(text, out);
    return out.Finish();
}

// U+3042 alone gives "+MEI": the top six bits are 12 (M), the next six are 4 (E), and the last
// four, 0010, are padded to 001000, which is 8 (I).
void WideToUTF7(QStringView text, ByteWriter& out) {
    bool inRun = false;
    std::uint32_t bits = 0;
    int bitCount = 0;
    const auto putBase64 = [&](unsigned value) {
        out.Put(static_cast<unsigned char>(kBase64[value & 0x3F]));
    };
    for (const QChar ch : text) {
        // A unit takes at most five bytes: "+", three base64 characters and "-".
        out.Reserve(5);
        const char16_t u = ch.unicode();
        if (IsDirect(u)) {
            if (inRun) {
                if (bitCount > 0)
                    putBase64(bits << (6 - bitCount));
                bits = 0;
                bitCount = 0;
                inRun = false;
                // Without the "-" the decoder would read a base64 character as part of the run, or
                // drop a "-" that belongs to the text.
                if (Base64Digit(static_cast<unsigned char>(u)) >= 0 || u == u'-')
                    out.Put('-');
            }
            out.Put(static_cast<unsigned char>(u));
        } else if (u == u'+' && !inRun) {
            // Inside a run a plus sign is encoded like any other unit, so only this branch needs
            // the short form.
            out.Put('+', '-');
        } else {
            if (!inRun)
                out.Put('+');
            inRun = true;
            bits = bits << 16 | u;
            bitCount += 16;
            while (bitCount >= 6) {
                bitCount -= 6;
                putBase64(bits >> bitCount);
            }
            // Zero, two or four bits are left here, so the next unit makes at most 20 and the
            // 32-bit accumulator cannot overflow.
            bits &= (1u << bitCount) - 1;
        }
    }
    // A run at the end of the text is flushed without a closing "-".
    out.Reserve(1);
    if (inRun && bitCount > 0)
        putBase64(bits << (6 - bitCount));
}

QString UTF7ToWide(std::string_view text, std::size_t* lost) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    // Every input byte gives at most one unit.
    QString wide(qsizetype(text.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(wide.data());
    auto* const first = out;
    std::size_t malformed = 0;
    while (in < end) {
        const unsigned char c = *in++;
        if (c != '+') {
            if (c >= 0x80)
                ++malformed;
            *out++ = c < 0x80 ? char16_t(c) : char16_t(QChar::ReplacementCharacter);
            continue;
        }
        // Tested before the run is read, since an empty run would lose the plus sign.
        if (in < end && *in == '-') {
            *out++ = u'+';
            ++in;
            continue;
        }
        std::uint32_t bits = 0;
        int bitCount = 0;
        // The character that ends the run is not consumed here. "MEI" holds 12, 4 and 8, together
        // C108 hex in 18 bits; shifted right by two this is 3042, with two zero bits left.
        for (int v; in < end && (v = Base64Digit(*in)) >= 0; ++in) {
            bits = bits << 6 | std::uint32_t(v);
            bitCount += 6;
            if (bitCount >= 16) {
                bitCount -= 16;
                *out++ = char16_t(bits >> bitCount);
            }
            bits &= (1u << bitCount) - 1;
        }
        // A well-formed run leaves fewer than six bits, all zero.
        if (bitCount >= 6 || bits != 0)
            ++malformed;
        if (in < end && *in == '-')
            ++in;
    }
    wide.truncate(out - first);
    if (lost)
        *lost = malformed;
    return wide;
}
