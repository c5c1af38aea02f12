// The two Japanese detectors: DetectJapaneseEncoding scores runs of valid characters per encoding,
// GuessJapaneseEncoding counts kana and JIS runs. Both read only the detection window and never
// past the end of their input.
#include "platform/Cp932.h"
#include "encoding/ByteClasses.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingDetect.h"
#include "encoding/JisCodes.h"

#include <algorithm>
#include <cstring>

using namespace byte_classes;

namespace {

bool IsSjisLead(unsigned c) {
    return In(c, 0x81, 0x9F) || In(c, 0xE0, 0xFC);
}

// n never exceeds text. Loops are bounded by n, while At is bounded by text and so can look past
// the window. The bytes belong to the caller's text and are not copied.
struct Window {
    const unsigned char* b;
    std::size_t n;    // bytes in the window
    std::size_t text; // bytes of the whole text (the window may be a prefix)
    // Byte i, or -1 past the end of the text.
    int At(std::size_t i) const { return i < text ? b[i] : -1; }
};

Window MakeWindow(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()),
            std::min<std::size_t>(text.size(), kDetectionWindow), text.size()};
}

// ---- DetectJapaneseEncoding -------------------------------------------------------------------

// Valid EUC-JP characters since the last invalid one.
int EucRunScore(const Window& w) {
    int e = 0;
    for (std::size_t i = 0; i < w.n;) {
        const unsigned c = w.b[i];
        std::size_t width;
        bool valid;
        if (In(c, 0xA1, 0xFE)) {
            width = 2;
            // A character cut off by the end of the window counts as invalid, so it clears the
            // score.
            valid = i + 1 < w.n && In(w.b[i + 1], 0xA1, 0xFE);
        } else if (c == 0x8E) {
            width = 2;
            valid = i + 1 < w.n && In(w.b[i + 1], 0xA1, 0xDF);
        } else if (c == 0x8F) {
            width = 3;
            valid = i + 2 < w.n && In(w.b[i + 1], 0xA1, 0xFE) && In(w.b[i + 2], 0xA1, 0xFE);
        } else {
            // Other bytes, ASCII among them, neither count nor break the run.
            ++i;
            continue;
        }
        // An invalid character is still passed over at its full width. A4 A2, A4 41, A4 A4 scores
        // 1, then 0, then 1.
        e = valid ? e + 1 : 0;
        i += width;
    }
    return e;
}

// Valid Shift-JIS characters since the last invalid one; two half-width kana count as one.
int SjisRunScore(const Window& w) {
    int s = 0;
    bool kana = false;
    for (std::size_t i = 0; i < w.n;) {
        const unsigned c = w.b[i];
        if (IsSjisLead(c)) {
            const int t = w.At(i + 1);
            // A trail 80-FC may lie just past the window; one of 40-7E must lie inside it.
            const bool valid = (i + 1 < w.n && In(t, 0x40, 0x7E)) || (t >= 0 && In(t, 0x80, 0xFC));
            if (valid) {
                ++s;
            } else {
                // The half-open kana pair is dropped with the score, so the next kana starts a new
                // pair.
                s = 0;
                kana = false;
            }
            // Both bytes are consumed even when the pair is invalid; the second is not tried as a
            // lead of its own.
            i += 2;
            continue;
        }
        if (In(c, 0xA1, 0xDF)) {
            // The flag says that one kana is waiting for its partner: B1 B2 B3 scores 1 and leaves
            // the flag set. ASCII and valid double-byte characters in between do not clear it.
            if (kana)
                ++s;
            kana = !kana;
        } else if (c == 0x00 || c == 0x80 || c == 0xA0 || c >= 0xFD) {
            s = 0;
            kana = false;
        }
        ++i;
    }
    return s;
}

struct JisRunScore {
    int score = 0;
    int jAnnounced = 0, bAnnounced = 0;
};

// Scores valid double-byte characters after a JIS escape and counts which single-byte escapes
// occur. ESC $ B 24 22 24 24 ESC ( B gives a score of 2 and one in bAnnounced.
JisRunScore ScoreJisRuns(const Window& w) {
    JisRunScore r;
    const auto isBreak = [](unsigned c) { return c == SO || c == SI || c == ESC; };
    std::size_t i = 0;
    const auto skipStretch = [&] {
        while (i < w.n && !isBreak(w.b[i]))
            ++i;
    };
    while (i < w.n) {
        const unsigned c = w.b[i];
        if (c == SO || c == SI) {
            ++i;
            // Bytes after SO or SI are passed over unscored up to the next shift or escape.
            skipStretch();
            continue;
        }
        if (c != ESC) {
            ++i;
            continue;
        }
        std::size_t doubleByte = 0;
        if (i + 2 < w.n && w.b[i + 1] == '$' && (w.b[i + 2] == '@' || w.b[i + 2] == 'B'))
            doubleByte = 3;
        else if (i + 3 < w.n && w.b[i + 1] == '$' && w.b[i + 2] == '(' && w.b[i + 3] == 'D')
            doubleByte = 4;
        if (doubleByte) {
            i += doubleByte;
            while (i < w.n && !isBreak(w.b[i])) {
                const bool valid = i + 1 < w.n && In(w.b[i], 0x21, 0x7E) && In(w.b[i + 1], 0x21, 0x7E);
                // The clamp keeps an odd last byte from moving i past the window.
                i = std::min(i + 2, w.n);
                if (!valid) {
                    // Leaving the run here means that its remaining bytes are not scored; the
                    // outer loop steps over them until the next shift or escape.
                    r.score = 0;
                    break;
                }
                ++r.score;
            }
        } else if (i + 2 < w.n && w.b[i + 1] == '(' &&
                   (w.b[i + 2] == 'B' || w.b[i + 2] == 'I' || w.b[i + 2] == 'J')) {
            r.jAnnounced += w.b[i + 2] == 'J';
            r.bAnnounced += w.b[i + 2] == 'B';
            i += 3;
            skipStretch();
        } else {
            // For an unknown escape sequence only the ESC is skipped, so the bytes after it are
            // examined normally.
            ++i;
        }
    }
    return r;
}

// Call this only for bytes that passed IsBase64: whatever matches no branch comes out as 63, the
// value of the slash.
unsigned Base64Value(unsigned c) {
    if (In(c, 'A', 'Z'))
        return c - 'A';
    if (In(c, 'a', 'z'))
        return c - 'a' + 26;
    if (In(c, '0', '9'))
        return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

// Characters that may stand outside a base64 run: the direct and optional direct sets, and "+".
bool IsUtf7TextByte(unsigned c) {
    if (In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, '0', '9'))
        return true;
    return c < 0x80 &&
           std::string_view("\t\n\r '(),-./:?@!#$%&*;<=>[]^_`{|}\"+").find(char(c)) != std::string_view::npos;
}

// Units that Japanese text written in UTF-7 is made of.
bool IsLikelyUtf7Unit(unsigned u) {
    return In(u, 0x0020, 0x00FF) || In(u, 0x0390, 0x045F) || In(u, 0x2000, 0x266F) || In(u, 0x3000, 0x30FF) ||
           In(u, 0x4E00, 0x9F80) || In(u, 0xFF00, 0xFFEF);
}

// Units of base64 runs closed by "-"; 0 as soon as a byte or a unit does not fit UTF-7 text.
int Utf7RunScore(const Window& w) {
    // u holds units from properly closed runs, pending those not yet confirmed by a "-". Whatever
    // is still pending at the end of the window is dropped.
    int u = 0, pending = 0;
    for (std::size_t i = 0; i < w.n;) {
        const unsigned c = w.b[i];
        if (c != '+') {
            if (!IsUtf7TextByte(c))
                return 0;
            ++i;
            continue;
        }
        ++i;
        unsigned bits = 0, bitCount = 0;
        for (; i < w.n && IsBase64(w.b[i]); ++i) {
            // At most 15 bits wait for the next digit, so 22 bits hold all that is still needed.
            // In "+MEI-" the values 12, 4 and 8 make 18 bits; the upper 16 are 0x3042, a likely
            // unit, and 2 bits stay behind.
            bits = (bits << 6 | Base64Value(w.b[i])) & 0x3FFFFF;
            bitCount += 6;
            if (bitCount >= 16) {
                bitCount -= 16;
                if (!IsLikelyUtf7Unit((bits >> bitCount) & 0xFFFF))
                    return 0;
                ++pending;
            }
        }
        // A run that another character ends keeps its units for the next run closed by "-".
        if (i < w.n && w.b[i] == '-') {
            u += pending;
            pending = 0;
            ++i;
        }
    }
    return u;
}

int CountEucHiragana(const Window& w) {
    int count = 0;
    for (std::size_t i = 0; i < w.n;) {
        const unsigned c = w.b[i];
        count += c == 0xA4 && i + 1 < w.n && In(w.b[i + 1], 0xA1, 0xF3);
        // Stepping by whole characters keeps a trail byte A4 from being taken for the hiragana
        // row's lead.
        i += (In(c, 0xA1, 0xFE) || c == 0x8E) ? 2 : c == 0x8F ? 3 : 1;
    }
    return count;
}

// The byte-range tie-break between EUC-JP and Shift-JIS when their run scores are equal.
int EucOrSjis(const Window& w, int sjisScore) {
    // kNothing has the value of StoredEncoding::ASCII, so a window in which no byte changes the
    // state is returned as ASCII. kUndecided means that bytes fitting both encodings were seen,
    // and the scan goes on until one settles it.
    constexpr int kNothing = 0, kUndecided = -1;
    int state = kNothing;
    for (std::size_t i = 0; i < w.n && (state == kNothing || state == kUndecided);) {
        const unsigned c = w.b[i];
        // Past the window d is -1, which the check for low values below excludes explicitly.
        const int d = i + 1 < w.n ? w.b[i + 1] : -1;
        std::size_t step = 1;
        if (c < 0x80) {
        } else if (In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F)) {
            state = StoredEncoding::ShiftJIS;
        } else if (c == 0x8E) {
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0) || In(d, 0xE0, 0xFC))
                state = StoredEncoding::ShiftJIS;
            else if (In(d, 0xA1, 0xDF))
                state = kUndecided, step = 2;
        } else if (In(c, 0xA1, 0xDF)) {
            if (In(d, 0xF0, 0xFE)) {
                state = StoredEncoding::EUC;
            } else if (In(d, 0xA1, 0xDF)) {
                // Two bytes of A1-DF are either one EUC-JP character or two half-width kana, so
                // both are skipped together without a decision.
                state = kUndecided, step = 2;
            } else if (In(d, 0xE0, 0xEF)) {
                state = kUndecided;
                std::size_t k = i + 2;
                // Looks ahead through bytes of 0x40 and above for one that decides. B1 E0 B1 FD
                // runs to FD and gives EUC-JP.
                for (; k < w.n && w.b[k] >= 0x40 && state == kUndecided; ++k) {
                    if (In(w.b[k], 0x81, 0x8D) || In(w.b[k], 0x8F, 0x9C))
                        state = StoredEncoding::ShiftJIS;
                    else if (In(w.b[k], 0xFD, 0xFE))
                        state = StoredEncoding::EUC;
                }
                // The main loop resumes after everything the look-ahead has read, not at the
                // second byte.
                step = k - i;
            } else if (d >= 0 && d <= 0x9F) {
                state = StoredEncoding::ShiftJIS;
            }
        } else if (In(c, 0xF0, 0xFE)) {
            state = StoredEncoding::EUC;
        } else if (In(c, 0xE0, 0xEF)) {
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0))
                state = StoredEncoding::ShiftJIS;
            else if (In(d, 0xFD, 0xFE))
                state = StoredEncoding::EUC;
            else if (In(d, 0xA1, 0xFC))
                state = kUndecided, step = 2;
        }
        i += step;
    }
    if (state != kUndecided)
        return state;
    // Integer division sets the threshold: a score of 35 asks for 3 hiragana, and one below 10
    // asks for none, so EUC-JP is returned.
    return CountEucHiragana(w) >= sjisScore / 10 ? StoredEncoding::EUC : StoredEncoding::Undetermined;
}

// ---- GuessJapaneseEncoding ----------------------------------------------------------------------

bool IsSjisKanaCode(unsigned code) {
    // Double-byte hiragana and katakana. 7F is left out because it is not a trail byte, and the
    // katakana range stops at 8393.
    return In(code, 0x829F, 0x82F1) || In(code, 0x8340, 0x837E) || In(code, 0x8380, 0x8393);
}

// The counts look at the text up to its first NUL byte; `last` is one less than that length, so
// every position they start at has a successor.
struct CountSpan {
    const unsigned char* b;
    std::size_t length, last;
};

CountSpan MakeCountSpan(const Window& w) {
    const auto* nul = static_cast<const unsigned char*>(std::memchr(w.b, 0, w.n));
    const std::size_t length = nul ? std::size_t(nul - w.b) : w.n;
    // Without the test an empty span would wrap last round to a huge value; with 0 the counting
    // loops do not run.
    return {w.b, length, length ? length - 1 : 0};
}

struct EucKanaCount {
    int count = 0;
    bool notEuc = false;
};

EucKanaCount CountEucKana(const CountSpan& t) {
    EucKanaCount r;
    for (std::size_t i = 0; i < t.last;) {
        const unsigned c = t.b[i], d = t.b[i + 1];
        if (c == 0x8E) {
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0) || In(d, 0xE0, 0xFC)) {
                // These trails fit Shift-JIS but not an EUC-JP half-width kana. One such pair
                // rules out EUC-JP in GuessJapaneseEncoding, whatever the count.
                r.notEuc = true;
                ++i;
            } else {
                ++r.count;
                i += 2;
            }
        } else if (In(c, 0xA1, 0xFE) && In(d, 0xA1, 0xFE)) {
            // Clearing the high bits turns EUC-JP into JIS: A4 A2 becomes 2422, which is 82A0 in
            // Shift-JIS and counts as kana.
            const unsigned sjis = JisToSjisCode((c & 0x7F) << 8 | (d & 0x7F));
            if (!sjis) {
                // An unassigned pair moves the scan by one byte only, so its second byte may still
                // start a character.
                ++i;
                continue;
            }
            r.count += IsSjisKanaCode(sjis);
            i += 2;
        } else {
            ++i;
        }
    }
    return r;
}

int CountSjisChars(const CountSpan& t) {
    int s = 0;
    for (std::size_t i = 0; i < t.last;) {
        const unsigned c = t.b[i], d = t.b[i + 1];
        if (IsSjisLead(c) && (In(d, 0x40, 0x7E) || In(d, 0x80, 0xFC))) {
            const unsigned code = c << 8 | d;
            // The upper limit leaves out E381 and E382, the pairs that the first two bytes of
            // UTF-8 hiragana would form. A pair that does not count is still consumed whole.
            s += IsAssignedPair(c, d) && SjisToJisCode(code) != 0 && code < 0xE380;
            i += 2;
        } else {
            ++i;
        }
    }
    return s;
}

int CountJisRuns(const CountSpan& t) {
    int j = 0;
    bool runOpen = false, kanaMode = false;
    std::size_t runStart = 0;
    const auto closeRun = [&](std::size_t at) {
        // Two bytes make one character: a run from position 3 to an escape at 7 adds 2. A run that
        // no later escape closes adds nothing.
        j += int((at - runStart) / 2);
        runOpen = false;
    };
    for (std::size_t i = 0; i < t.last;) {
        if (t.b[i] == ESC && i + 2 < t.length) {
            const unsigned x = t.b[i + 1], y = t.b[i + 2];
            if (x == '$' && (y == 'B' || y == '@')) {
                runOpen = true;
                runStart = i + 3;
                i += 3;
                continue;
            }
            if (x == '(' && (y == 'B' || y == 'J')) {
                if (runOpen)
                    closeRun(i);
                kanaMode = false;
                i += 3;
                continue;
            }
            if (x == '(' && y == 'I') {
                if (runOpen && i > runStart)
                    closeRun(i);
                kanaMode = true;
                i += 3;
                continue;
            }
        }
        // Half-width katakana take one byte each, so every byte stepped over singly in this mode
        // adds one.
        j += kanaMode;
        ++i;
    }
    return j;
}

// Bytes of three-byte (and clipped two-byte) UTF-8 sequences whose character is Japanese kana.
int CountUtf8Kana(const CountSpan& t) {
    int u = 0;
    for (std::size_t i = 0; i < t.last;) {
        const unsigned c = t.b[i], d = t.b[i + 1];
        if (!In(c, 0xE0, 0xEF) || !IsContinuation(d)) {
            ++i;
            continue;
        }
        const bool three = i + 2 < t.length && IsContinuation(t.b[i + 2]);
        const unsigned unit =
            three ? (c & 0x0F) << 12 | (d & 0x3F) << 6 | (t.b[i + 2] & 0x3F) : (c & 0x1F) << 6 | (d & 0x3F);
        const std::size_t length = three ? 3 : 2;
        // E3 81 82 decodes to U+3042, whose code 82A0 is kana, so 3 is added. Half-width katakana
        // have single-byte codes and fail the test for a code above 0xFF.
        const int code = cp932::EncodeChar(char16_t(unit));
        if (code > 0xFF && IsSjisKanaCode(unsigned(code)))
            u += int(length);
        i += length;
    }
    return u;
}

} // namespace

int DetectJapaneseEncoding(std::string_view text) {
    const Window w = MakeWindow(text);
    // The scorers do not run on a window containing a NUL byte.
    if (std::memchr(w.b, 0, w.n))
        return StoredEncoding::Binary;
    const int e = EucRunScore(w);
    const int s = SjisRunScore(w);
    const JisRunScore jis = ScoreJisRuns(w);
    const int j = jis.score;
    const int u = Utf7RunScore(w);
    // Each of the first three results needs a strict lead over all the other scores; ties fall
    // through to the tests below.
    if (e > 0 && e > s && e > j && e > u)
        return StoredEncoding::EUC;
    if (u > 0 && u > s && u > j && u > e)
        return StoredEncoding::UTF7;
    // Equal announcement counts, including none at all, give the ESC ( J form.
    if (j > 0 && j > s && j > e && j > u)
        return jis.jAnnounced >= jis.bAnnounced ? StoredEncoding::JIS_J : StoredEncoding::JIS_B;
    // u is 0 here too, because a positive u against three zeros has already returned UTF-7.
    if (s == 0 && j == 0 && e == 0)
        return StoredEncoding::ASCII;
    // Also reached with both at 0, when the JIS and UTF-7 scores tie above them.
    if (e == s)
        return EucOrSjis(w, s);
    return StoredEncoding::ShiftJIS;
}

// The order of the tests settles ties: EUC-JP must beat Shift-JIS outright but may tie with the
// others, and UTF-8 wins a tie with Shift-JIS or JIS. When all counts are 0, as for plain ASCII
// without escapes, the answer is Shift-JIS.
int GuessJapaneseEncoding(std::string_view text) {
    const CountSpan t = MakeCountSpan(MakeWindow(text));
    const EucKanaCount euc = CountEucKana(t);
    const int e = euc.count;
    const int s = CountSjisChars(t);
    const int j = CountJisRuns(t);
    const int u = CountUtf8Kana(t);
    if (e > 0 && !euc.notEuc && e > s && e >= j && e >= u)
        return StoredEncoding::EUC;
    if (u > 0 && u >= s && u >= j && u >= e)
        return StoredEncoding::UTF8N;
    if (j > 0 && j >= e && j >= s && j >= u)
        return StoredEncoding::JIS_B;
    return StoredEncoding::ShiftJIS;
}
