// A UTF-8 or UTF-16 file decoded from the file piece by piece: one byte chooses the code, whether
// NULs become spaces and the size of the pieces and segments, the rest is the file. The text and
// everything the decode reports are those of the whole file's bytes decoded at once.
#include "editor/DocumentDecode.h"
#include "editor/LoadedText.h"
#include "encoding/EncodingCodes.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const unsigned options = input.Byte();
    static constexpr std::uint8_t kCodes[] = {EditorEncoding::UTF8, EditorEncoding::UTF8N, EditorEncoding::UTF16LE,
                                              EditorEncoding::UTF16BE};
    const std::uint8_t code = kCodes[options & 3];
    const bool nullToSpace = options & 4;
    const std::size_t pieceBytes = 1 + (options >> 3 & 7);
    const std::size_t segmentBytes = options & 0x40 ? 3 : TLoadedText::kSegmentBytes;

    const std::string_view bytes = input.Rest();
    const QString path = WriteScratchFile(QStringLiteral("pieces.txt"), bytes);
    std::string held(bytes);
    const TDecodedDocument whole = DecodeDocumentText(held, code, nullToSpace);

    TLoadedText text;
    int error = 0;
    FuzzCheck(text.Open(path, error, 2), "the scratch file opens");
    TDecodedDocument decoded;
    FuzzCheck(text.DecodeFile(code, nullToSpace, decoded, error, segmentBytes, pieceBytes), "the scratch file reads");
    FuzzCheck(text.View() == whole.Text, "the text is the whole bytes' text");
    FuzzCheck(decoded.LineEnd == whole.LineEnd && decoded.NullCount == whole.NullCount &&
                  decoded.HasUnmappable == whole.HasUnmappable && decoded.Lost == whole.Lost &&
                  decoded.Decoded == whole.Decoded,
              "the decode reports what the whole bytes' decode does");
    return 0;
}
