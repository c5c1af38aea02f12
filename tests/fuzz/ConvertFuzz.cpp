// The converters both ways on any bytes, and the equalities they promise: Shift-JIS to JIS and EUC-JP
// and back, UTF-7 there and back, and the table routes between Shift-JIS and UTF-8 equal to the
// routes through wide text.
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/InputText.h"
#include "tests/fuzz/FuzzSupport.h"
#include "encoding/JisCodes.h"
#include "encoding/SjisUtf8.h"
#include "tests/encoding/ConverterHarness.h"
#include "encoding/Utf7.h"
#include "encoding/WordClass.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

// The characters of the input that JIS carries unchanged: printable ASCII and JIS X 0208 pairs, and
// with Kana the half-width katakana too (EUC-JP keeps them, JIS widens them).
std::string JisX0208Part(std::string_view Bytes, bool Kana) {
    std::string text;
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(Bytes[i]);
        if ((byte >= 0x20 && byte < 0x7F) || (Kana && byte >= 0xA1 && byte <= 0xDF)) {
            text += char(byte);
        } else if (i + 1 < Bytes.size() && HasJisX0208Form(byte, static_cast<unsigned char>(Bytes[i + 1]))) {
            text.append(Bytes.substr(i, 2));
            ++i;
        }
    }
    return text;
}

void CheckRoundTrips(std::string_view Bytes) {
    const std::string sjis = JisX0208Part(Bytes, false);
    for (bool useJ : {true, false}) {
        std::size_t lost = 1;
        const std::string jis = SJISToJIS(sjis, useJ, &lost);
        FuzzCheck(lost == 0 && JISToSJIS(jis) == sjis, "Shift-JIS to JIS and back");
    }
    const std::string withKana = JisX0208Part(Bytes, true);
    std::size_t lost = 1;
    const std::string euc = SJISToEUC(withKana, &lost);
    FuzzCheck(lost == 0 && EUCToSJIS(euc) == withKana, "Shift-JIS to EUC-JP and back");

    // The bytes as UTF-16LE units, surrogate halves and all.
    QString wide;
    for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2)
        wide += QChar(char16_t(static_cast<unsigned char>(Bytes[i]) | static_cast<unsigned char>(Bytes[i + 1]) << 8));
    const std::string utf7 = WideToUTF7(wide);
    FuzzCheck(std::all_of(utf7.begin(), utf7.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }),
              "UTF-7 is ASCII");
    FuzzCheck(UTF7ToWide(utf7) == wide, "UTF-7 there and back");
}

// The conversion within the bytes: the whole text as the wide way gives it, or the characters
// before the first malformed sequence followed by the bytes from there on as they were.
void CheckInPlaceUTF8(std::string_view Bytes, const QString& Decoded) {
    std::string text(Bytes);
    std::size_t converted = 0, lost = 0, wideLost = 0;
    if (UTF8ToSJISInPlace(text, 0, converted, lost)) {
        FuzzCheck(text == WideToSJIS(Decoded, &wideLost) && lost == wideLost && converted == text.size(),
                  "UTF-8 converted in place as wide text");
        return;
    }
    const std::size_t rest = text.size() - converted;
    FuzzCheck(rest > 0 && text.substr(converted) == Bytes.substr(Bytes.size() - rest), "in place: the rest as it was");
    QStringDecoder prefix(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString before = prefix(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size() - rest)));
    FuzzCheck(text.substr(0, converted) == WideToSJIS(before, &wideLost) && lost == wideLost,
              "in place: the characters before the malformed sequence as wide text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    std::size_t lost = 0;
    RunEveryByteConverter(bytes, lost);
    FuzzCheck(UTF8ToWideLenient(bytes, &lost).size() <= static_cast<qsizetype>(Size), "lenient UTF-8 length");
    FuzzCheck(UTF7ToWide(bytes, &lost).size() <= static_cast<qsizetype>(Size), "UTF-7 decoded length");

    FuzzCheck(Utf8FromSjis(bytes) == SJISToWide(bytes, &lost).toUtf8().toStdString(), "SJISToUTF8 as wide text");
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(Size)));
    FuzzCheck(SjisFromUtf8(bytes) == WideToSJIS(decoded), "UTF8ToSJIS as wide text");
    // Typed text: the JIS forms become their twins, and a character without any form is also lost.
    std::size_t typedLost = 0, missing = 0;
    QString twins = decoded;
    twins.replace(QChar(0x301C), QChar(0xFF5E)).replace(QChar(0x2016), QChar(0x2225));
    twins.replace(QChar(0x2212), QChar(0xFF0D)).replace(QChar(0x2014), QChar(0x2015));
    twins.replace(QChar(0x00A2), QChar(0xFFE0)).replace(QChar(0x00A3), QChar(0xFFE1)).replace(QChar(0x00AC), QChar(0xFFE2));
    FuzzCheck(InputToSJIS(decoded, &typedLost, &missing) == WideToSJIS(twins) && missing <= typedLost,
              "typed text as its twins");
    CheckInPlaceUTF8(bytes, decoded);
    std::string euc(bytes);
    std::size_t eucLost = 0, eucInPlaceLost = 0;
    const std::string eucSjis = EUCToSJIS(bytes, &eucLost);
    EUCToSJISInPlace(euc, &eucInPlaceLost);
    FuzzCheck(euc == eucSjis && eucInPlaceLost == eucLost, "EUC-JP converted in place as through a copy");

    FuzzCheck(DetectLineEnd(bytes) != 0 || ConvertLineEnds(bytes, 1 + int(Size % 3)) == bytes,
              "ConvertLineEnds leaves a text without breaks");
    for (int index = -1; index <= static_cast<int>(Size) + 1; ++index)
        GetWordCharClass(bytes, index);
    IsWholeWordMatch(bytes, 1 + static_cast<int>(Size / 2), 2);

    CheckRoundTrips(bytes);
    return 0;
}
