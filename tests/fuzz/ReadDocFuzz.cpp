// The word-processor importer on a file: its text, or the reader's own error.
#include "tests/fuzz/FuzzSupport.h"
#include "editor/import/ReadDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString path = WriteScratchFile(QStringLiteral("fuzz.doc"), std::string_view(reinterpret_cast<const char*>(Data), Size));
    TStringList lines;
    try {
        TReadDoc().GetText(path, lines);
    } catch (const EReadDocError&) {
    }
    return 0;
}
