// The one-pass validity scorer: UTF-8, Shift-JIS and EUC-JP chains walk the window side by side and
// die at their first invalid byte; a UTF-7 chain and the JIS escapes are watched while the text is
// still 7-bit.
#include "encoding/EncodingCodes.h"
#include "encoding/ByteClasses.h"
#include "encoding/EncodingDetect.h"

#include <algorithm>

using namespace byte_classes;

namespace {

struct Bytes {
    const unsigned char* b;
    std::size_t n;
    bool Has(std::size_t i, unsigned lo, unsigned hi) const { return i < n && In(b[i], lo, hi); }
};

// Length of the character at i in each encoding; 0 when it is invalid or cut off by the end.
std::size_t Utf8Length(const Bytes& t, std::size_t i) {
    const unsigned c = t.b[i];
    const auto cont = [&](std::size_t k) { return t.Has(i + k, 0x80, 0xBF); };
    if (c < 0x80)
        return 1;
    if (In(c, 0xC2, 0xDF))
        return cont(1) ? 2 : 0;
    if (c == 0xE0)
        return t.Has(i + 1, 0xA0, 0xBF) && cont(2) ? 3 : 0;
    if (In(c, 0xE1, 0xEF))
        return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xF0)
        return t.Has(i + 1, 0x90, 0xBF) && cont(2) && cont(3) ? 4 : 0;
    if (In(c, 0xF1, 0xF3))
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4)
        return t.Has(i + 1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

std::size_t SjisLength(const Bytes& t, std::size_t i) {
    const unsigned c = t.b[i];
    if (c <= 0x80 || In(c, 0xA0, 0xDF))
        return 1;
    if (In(c, 0x81, 0x9F) || In(c, 0xE0, 0xFC))
        return t.Has(i + 1, 0x40, 0x7E) || t.Has(i + 1, 0x80, 0xFC) ? 2 : 0;
    return 0;
}

std::size_t EucLength(const Bytes& t, std::size_t i) {
    const unsigned c = t.b[i];
    if (c < 0x80)
        return 1;
    if (c == 0x8E)
        return t.Has(i + 1, 0xA1, 0xDF) ? 2 : 0;
    if (c == 0x8F)
        return t.Has(i + 1, 0xA1, 0xFE) && t.Has(i + 2, 0xA1, 0xFE) ? 3 : 0;
    if (c >= 0xA1)
        return t.Has(i + 1, 0xA1, 0xFE) ? 2 : 0;
    return 0;
}

struct Chain {
    std::size_t (*length)(const Bytes&, std::size_t);
    std::size_t pos = 0;
    int count = 0; // bytes of multibyte characters
    bool alive = true;

    // Steps over the character at i when i is where the chain stands; false when the chain dies here.
    bool Step(const Bytes& t, std::size_t i) {
        if (!alive || i != pos)
            return true;
        const std::size_t n = length(t, i);
        if (n == 0)
            return alive = false;
        pos += n;
        if (n > 1)
            count += int(n);
        return true;
    }
};

bool IsUtf7Direct(unsigned c) {
    return In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, '0', '9') ||
           std::string_view("\t\n\r '(),-./:?").find(char(c)) != std::string_view::npos;
}

struct Utf7Chain {
    bool alive;
    bool inRun = false, counted = false;
    std::size_t runStart = 0;
    unsigned bits = 0; // bits of the open run, modulo 16
    int count = 0;

    // Takes the 7-bit byte at i; true when a second well-ended run settles the text as UTF-7.
    bool Step(unsigned c, std::size_t i) {
        if (!inRun) {
            if (c == '+')
                inRun = true, runStart = i, bits = 0;
            else if (!IsUtf7Direct(c))
                alive = false;
            return false;
        }
        if (IsBase64(c)) {
            bits = (bits + 6) % 16;
            return false;
        }
        if (c != '-' || (bits != 0 && bits != 2 && bits != 4)) {
            alive = false;
            return false;
        }
        inRun = false;
        if (counted)
            return true;
        count += int(i - runStart + 1);
        counted = true;
        return false;
    }
};

bool IsJisEscape(const Bytes& t, std::size_t i) {
    if (i + 2 >= t.n)
        return false;
    const unsigned x = t.b[i + 1], y = t.b[i + 2];
    return (x == '$' && (y == '(' || y == '@' || y == 'B')) ||
           (x == '(' && (y == 'B' || y == 'I' || y == 'J'));
}

// The JIS code of a text with escapes: ESC ( B announcing its single-byte runs more often than
// ESC ( J makes it 3, which writes ESC ( B back; otherwise 2.
int JisKind(const Bytes& t) {
    int j = 0, b = 0;
    for (std::size_t i = 0; i + 2 < t.n; ++i) {
        if (t.b[i] == ESC && t.b[i + 1] == '(') {
            j += t.b[i + 2] == 'J';
            b += t.b[i + 2] == 'B';
        }
    }
    return j >= b ? StoredEncoding::JIS_J : StoredEncoding::JIS_B;
}

} // namespace

int ScoreEncodings(std::string_view window, bool checkUTF7) {
    const Bytes t{reinterpret_cast<const unsigned char*>(window.data()),
                  std::min<std::size_t>(window.size(), kDetectionWindow)};
    constexpr int kSevenBit = 0, kEightBit = 99;
    int state = kSevenBit;
    Chain utf8{Utf8Length}, sjis{SjisLength}, euc{EucLength};
    Utf7Chain utf7{checkUTF7};
    int live = 3;
    for (std::size_t i = 0; i < t.n; ++i) {
        const unsigned c = t.b[i];
        if (state == kSevenBit) {
            if (c >= 0x80) {
                state = kEightBit;
            } else {
                if (c == ESC && IsJisEscape(t, i))
                    return JisKind(t);
                if (utf7.alive && utf7.Step(c, i))
                    return StoredEncoding::UTF7;
            }
        }
        for (Chain* chain : {&utf8, &sjis, &euc})
            if (!chain->Step(t, i))
                --live;
        if (state == kEightBit && live <= 1) {
            if (utf8.alive)
                return StoredEncoding::UTF8N;
            if (sjis.alive)
                return StoredEncoding::ShiftJIS;
            if (euc.alive)
                return StoredEncoding::EUC;
            int result = StoredEncoding::Undetermined;
            if (utf7.count > 0)
                result = StoredEncoding::UTF7;
            if (utf8.count > utf7.count)
                result = StoredEncoding::UTF8N;
            if (sjis.count > utf7.count && sjis.count > utf8.count)
                result = StoredEncoding::ShiftJIS;
            if (euc.count > utf7.count && euc.count > utf8.count && euc.count > sjis.count)
                result = StoredEncoding::EUC;
            return result;
        }
    }
    if (state == kSevenBit && utf7.alive && utf7.count > 0)
        return StoredEncoding::UTF7;
    int result = state;
    if (utf8.alive && utf8.count > 0)
        result = StoredEncoding::UTF8N;
    if (sjis.alive && sjis.count > utf8.count)
        result = StoredEncoding::ShiftJIS;
    if (euc.alive && euc.count > utf8.count && euc.count > sjis.count)
        result = StoredEncoding::EUC;
    return result;
}
