// Seeded random driver for every detector and converter: byte soup rich in lead bytes, escapes,
// base64 runs and NULs, each input in an allocation of exactly its size so that the sanitizers
// catch any read past its end, plus inputs that straddle the 0x100000-byte detection window.
// Usage: encoding_fuzz [seed [rounds]]. Exits non-zero on the first broken property.
#include "encoding/ByteWriter.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/EncodingDetect.h"
#include "encoding/JisCodes.h"
#include "encoding/SjisUtf8.h"
#include "encoding/StreamDecode.h"
#include "tests/encoding/ConverterHarness.h"
#include "encoding/Utf7.h"
#include "encoding/WordClass.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

// Global so that Fail can print it; passing the same seed and round count again repeats the run.
quint64 g_seed = 20261214;

// Prints at most the first 64 bytes, though the size given is the whole input's, then ends the
// process, so nothing after a failed check runs.
[[noreturn]] void Fail(const char* property, const std::string& input) {
    std::fprintf(stderr, "encoding_fuzz: %s broken (seed %llu, input of %zu bytes:", property,
                 static_cast<unsigned long long>(g_seed), input.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(input.size(), 64); ++i)
        std::fprintf(stderr, " %02X", static_cast<unsigned char>(input[i]));
    std::fprintf(stderr, ")\n");
    std::exit(1);
}

void Check(bool holds, const char* property, const std::string& input) {
    if (!holds)
        Fail(property, input);
}

// The bytes copied into a heap block of exactly their size.
class Exact {
public:
    explicit Exact(const std::string& bytes)
        : data_(new char[bytes.size() + (bytes.empty() ? 1 : 0)]), size_(bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), data_.get());
    }
    // The view has no terminating NUL and is valid only while this object lives.
    std::string_view view() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_;
};

// Whole and cut escapes, shift codes, byte-order marks and characters of several encodings. The
// NUL is built with a count, because a "\0" literal would convert to an empty string.
const std::string kInteresting[] = {
    "\x1B$B",
    "\x1B$@",
    "\x1B$(D",
    "\x1B(B",
    "\x1B(J",
    "\x1B(I",
    "\x1B$",
    "\x1B(",
    "\x1B",
    "\x0E",
    "\x0F",
    "+",
    "-",
    "+-",
    "+ZeVnLA",
    "\r\n",
    "\r",
    "\n",
    "\x8E",
    "\x8F",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
    "\xFE\xFF",
    std::string(1, '\0'),
    "\xE3\x81\x82",
    "\xC3\xA9",
    "\xF0\x9F\x98\x80",
    "\x82\xA0",
    "\xA4\xA2",
    "\xB1\xDE",
    "\xCA\xDF",
    "\x87\x40",
    "\xFA\x40",
    "\x85\x40",
};

// Appending may overshoot the length, and the final resize then cuts the last piece. With length
// 2, drawing "\x1B$B" leaves "\x1B$", an escape broken off at the very end of the input.
std::string RandomBytes(QRandomGenerator& random, std::size_t length) {
    std::string bytes;
    while (bytes.size() < length) {
        switch (random.bounded(6)) {
        case 0:
            bytes += kInteresting[random.bounded(int(std::size(kInteresting)))];
            break;
        case 1:
            bytes += char(random.bounded(0x20, 0x7F));
            break;
        case 2:
            bytes += char(random.bounded(0x80, 0x100));
            break;
        // The upper bound is exclusive, so this gives A1 to FE, the bytes of EUC-JP pairs; the
        // next case gives 81 to 9F, lead bytes in Shift-JIS.
        case 3:
            bytes += char(random.bounded(0xA1, 0xFF));
            break;
        case 4:
            bytes += char(random.bounded(0x81, 0xA0));
            break;
        default:
            bytes += char(random.bounded(0x100));
            break;
        }
    }
    bytes.resize(length);
    return bytes;
}

// Shift-JIS text of ASCII and JIS X 0208 characters, and with `kana` half-width katakana too:
// what EUC-JP carries unchanged (JIS widens the katakana).
std::string RandomJisX0208Text(QRandomGenerator& random, int characters, bool kana) {
    std::string text;
    for (int i = 0; i < characters; ++i) {
        // Without `kana` the draw stops at 1, so the katakana branch for kind 2 cannot be reached.
        const int kind = random.bounded(kana ? 3 : 2);
        if (kind == 0) {
            text += char(random.bounded(0x20, 0x7F));
        } else if (kind == 2) {
            // A1 to DF, the single-byte katakana of Shift-JIS.
            text += char(random.bounded(0xA1, 0xE0));
        } else {
            unsigned lead, trail;
            // Draws again until the pair has a JIS X 0208 form, as the lead range 81 to EA also
            // spans the single-byte katakana, which cannot start a pair.
            do {
                lead = random.bounded(0x81, 0xEB);
                trail = random.bounded(0x40, 0xFD);
            } while (!HasJisX0208Form(lead, trail));
            text += {char(lead), char(trail)};
        }
    }
    return text;
}

// Whatever the bytes, each detector must answer with a number from its own set.
// GuessJapaneseEncoding, for one, has to settle on 3, 4, 5 or 10 and may not answer 0 or 99.
void FuzzDetectors(const std::string& input) {
    const Exact exact(input);
    static const std::set<int> kJapanese{0, 1, 2, 3, 4, 5, 11, 99}, kGuess{3, 4, 5, 10},
        kScore{0, 2, 3, 4, 5, 10, 11, 99};
    Check(kJapanese.count(DetectJapaneseEncoding(exact.view())), "DetectJapaneseEncoding range", input);
    Check(kGuess.count(GuessJapaneseEncoding(exact.view())), "GuessJapaneseEncoding range", input);
    Check(kScore.count(ScoreEncodings(exact.view(), true)), "ScoreEncodings range", input);
    Check(kScore.count(ScoreEncodings(exact.view(), false)), "ScoreEncodings range", input);

    QBuffer stream;
    // fromRawData wraps the block without copying it, so `exact` has to outlive the stream; it
    // does, being declared first.
    stream.setData(QByteArray::fromRawData(exact.view().data(), qsizetype(input.size())));
    stream.open(QIODevice::ReadOnly);
    bool decided = false;
    std::uint8_t code = 0, c1 = 0, c2 = 0;
    GuessStreamEncoding(stream, decided, code, c1, c2);
    // Editor codes end at 12, the one named as undetectable.
    Check(code <= 12 && c1 <= 12 && c2 <= 12, "GuessStreamEncoding codes", input);
    Check(DetectStreamEncoding(stream, true) <= 12, "DetectStreamEncoding code", input);
}

// Runs the converters for the sanitizers' sake and checks what must hold for arbitrary bytes:
// bounds on length, and agreement between the direct and the wide-text routes.
void FuzzConverters(const std::string& input) {
    const Exact exact(input);
    const std::string_view bytes = exact.view();
    std::size_t lost = 0;
    RunEveryByteConverter(bytes, lost);
    // No byte yields more than one UTF-16 unit: a four-byte sequence gives two units and a
    // malformed byte at most one replacement character.
    Check(UTF8ToWideLenient(bytes, &lost).size() <= qsizetype(input.size()), "lenient UTF-8 length", input);
    Check(UTF7ToWide(bytes, &lost).size() <= qsizetype(input.size()), "UTF-7 decoded length", input);
    Check(Utf8FromSjis(bytes) == SJISToWide(bytes, &lost).toUtf8().toStdString(), "SJISToUTF8 as wide text",
          input);
    // ConvertInitialBom keeps a leading mark as U+FEFF. Qt would otherwise drop it, while
    // UTF8ToSJIS treats it as a character, and the two results would differ.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    Check(SjisFromUtf8(bytes) == WideToSJIS(decoded), "UTF8ToSJIS as wide text", input);
    const int end = DetectLineEnd(bytes);
    // The input size picks one of the line-end numbers 1 to 3; 7 bytes give 1 + 7 % 3 = 2, CR.
    const std::string converted = ConvertLineEnds(bytes, 1 + int(input.size() % 3));
    Check(end != 0 || converted == input, "ConvertLineEnds without breaks", input);
    // Goes from one before the text to one past its size, because the function has to accept an
    // index outside the text. The casts to int keep the comparison with -1 signed.
    for (int index = -1; index <= int(input.size()) + 1; ++index)
        GetWordCharClass(bytes, index);
    IsWholeWordMatch(bytes, 1 + int(input.size() / 2), 2);
}

void FuzzStreamDecoding(const std::string& input) {
    for (std::uint8_t code = 0; code <= 12; ++code) {
        QBuffer stream;
        // A fresh copy for every code, since ReplaceNullChars writes into the stream and the next
        // code must start from the original bytes.
        stream.setData(QByteArray(input.data(), qsizetype(input.size())));
        stream.open(QIODevice::ReadWrite);
        const std::size_t replaced = ReplaceNullChars(stream, code);
        const int mark = SkipBOM(stream, code);
        const QByteArray& after = stream.buffer();
        // Codes 2 and 3 are UTF-16, where a zero byte is normally half of a character ('A' is 41
        // 00), so counting single zero bytes would prove nothing.
        if (code != 2 && code != 3) {
            Check(std::count(after.begin() + mark, after.end(), '\0') == 0, "ReplaceNullChars leaves no NUL",
                  input);
            // Replacement keeps the length, so the mark's length is a valid offset into the
            // untouched input as well.
            Check(replaced == std::size_t(std::count(input.begin() + mark, input.end(), '\0')),
                  "ReplaceNullChars count", input);
        }
        QString text;
        std::size_t lost = 0;
        Check(DecodeStreamToWide(stream, code, text, &lost), "DecodeStreamToWide succeeds", input);
        // Its answer depends on the random text, so the call is made only to exercise it.
        HasCharsWithoutAnsiForm(text);
    }
}

// Starts from valid text, unlike the other drivers, because only characters that both encodings
// hold can be expected to come back unchanged.
void FuzzRoundTrips(QRandomGenerator& random) {
    const std::string sjis = RandomJisX0208Text(random, random.bounded(60), false);
    // Non-zero, so that a conversion that never writes the count fails the first check.
    std::size_t lost = 1;
    for (bool useJ : {true, false}) {
        const std::string jis = SJISToJIS(sjis, useJ, &lost);
        Check(lost == 0 && JISToSJIS(jis) == sjis, "JIS round trip", sjis);
    }
    const std::string withKana = RandomJisX0208Text(random, random.bounded(60), true);
    const std::string euc = SJISToEUC(withKana, &lost);
    Check(lost == 0 && EUCToSJIS(euc) == withKana, "EUC round trip", withKana);

    // Units are drawn from the whole 16-bit range, unpaired surrogates included; UTF-7 encodes
    // units, not characters, so even those must survive.
    QString wide;
    for (int i = random.bounded(40); i > 0; --i)
        wide += QChar(char16_t(random.bounded(0x10000)));
    const std::string utf7 = WideToUTF7(wide);
    Check(UTF7ToWide(utf7) == wide, "UTF-7 round trip", utf7);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        g_seed = std::strtoull(argv[1], nullptr, 10);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3000;
    // One generator feeds every input in order, so an added or removed draw changes all inputs
    // after it for the same seed.
    QRandomGenerator random(g_seed);
    for (int round = 0; round < rounds; ++round) {
        const std::string input = RandomBytes(random, random.bounded(0, 48));
        FuzzDetectors(input);
        FuzzConverters(input);
        FuzzStreamDecoding(input);
        FuzzRoundTrips(random);
    }
    // Multibyte sequences and escapes cut by the end of the detection window.
    for (int round = 0; round < 12; ++round) {
        const std::size_t tail = random.bounded(1, 6);
        // Even rounds fill with A4, which can begin an EUC-JP pair, odd rounds with plain ASCII.
        // With a tail of 3 the filler length is odd, so a run of A4 pairs is left half open where
        // the random bytes begin.
        std::string input(kDetectionWindow - tail, round % 2 ? 'a' : '\xA4');
        // Adds the tail plus 0 to 2 bytes, so the input ends exactly at the window's edge or up to
        // two bytes beyond it.
        input += RandomBytes(random, tail + random.bounded(0, 3));
        FuzzDetectors(input);
    }
    std::printf("encoding_fuzz: seed %llu, %d rounds, every property held\n",
                static_cast<unsigned long long>(g_seed), rounds);
    return 0;
}
