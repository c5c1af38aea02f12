// Detection and stream decoding of a loaded file, with every editor encoding code.
#include "encoding/EncodingDetect.h"
#include "tests/fuzz/FuzzSupport.h"
#include "encoding/StreamDecode.h"

#include <QBuffer>
#include <algorithm>
#include <set>

// Detection shares one read-only buffer over the input, while decoding gets a fresh writable copy
// for each code, because ReplaceNullChars changes the file it is given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    static const std::set<int> kJapanese{0, 1, 2, 3, 4, 5, 11, 99}, kGuess{3, 4, 5, 10},
        kScore{0, 2, 3, 4, 5, 10, 11, 99};
    FuzzCheck(kJapanese.count(DetectJapaneseEncoding(bytes)), "DetectJapaneseEncoding gives a stored code");
    FuzzCheck(kGuess.count(GuessJapaneseEncoding(bytes)), "GuessJapaneseEncoding gives 3, 4, 5 or 10");
    // The length's parity picks the flag, so both settings get run: 7 bytes pass true, 8 pass
    // false.
    FuzzCheck(kScore.count(ScoreEncodings(bytes, Size % 2)), "ScoreEncodings gives a stored code");

    QBuffer stream;
    // No copy is made here: the buffer points into the fuzzer's bytes, which stay valid until this
    // function returns.
    stream.setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(Size)));
    stream.open(QIODevice::ReadOnly);
    std::uint8_t code = 0, candidate1 = 0, candidate2 = 0;
    DetectBOM(stream, code);
    FuzzCheck(stream.pos() == 0, "DetectBOM leaves the stream at 0");
    QByteArray window;
    LooksLikeUTF8(stream, window);
    FuzzCheck(window.size() == std::min<qsizetype>(static_cast<qsizetype>(Size), kDetectionWindow),
              "LooksLikeUTF8 reads the detection window");
    bool decided = false;
    GuessStreamEncoding(stream, decided, code, candidate1, candidate2);
    FuzzCheck(code <= 12 && candidate1 <= 12 && candidate2 <= 12, "GuessStreamEncoding gives editor codes");
    FuzzCheck(DetectStreamEncoding(stream, true) <= 12, "DetectStreamEncoding gives an editor code");
    // Both calls must get the same flag, or their answers could rightly differ.
    FuzzCheck(DetectBytesEncoding(bytes, Size % 2) == DetectStreamEncoding(stream, Size % 2),
              "DetectBytesEncoding agrees with DetectStreamEncoding");

    for (std::uint8_t editorCode = 0; editorCode <= 12; ++editorCode) {
        QBuffer file;
        file.setData(QByteArray(bytes.data(), static_cast<qsizetype>(Size)));
        file.open(QIODevice::ReadWrite);
        const std::size_t replaced = ReplaceNullChars(file, editorCode);
        const int mark = SkipBOM(file, editorCode);
        // Codes 2 and 3 skip these checks but are still decoded below. Both counts start after the
        // skipped mark: with a mark of 0, the bytes 41 00 42 00 43 must give a replaced count of 2
        // and leave no zero byte.
        if (editorCode != 2 && editorCode != 3) {
            const QByteArray& after = file.buffer();
            FuzzCheck(std::count(after.begin() + mark, after.end(), '\0') == 0, "ReplaceNullChars leaves no NUL");
            FuzzCheck(replaced == static_cast<std::size_t>(std::count(bytes.begin() + mark, bytes.end(), '\0')),
                      "ReplaceNullChars counts what it replaced");
        }
        QString text;
        std::size_t lost = 0;
        FuzzCheck(DecodeStreamToWide(file, editorCode, text, &lost), "DecodeStreamToWide reads a memory stream");
        // The result is dropped; the call only has to get through whatever text the decoding gave.
        HasCharsWithoutAnsiForm(text);
    }
    return 0;
}
