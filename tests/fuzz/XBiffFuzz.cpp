// The spreadsheet importer on a file: every cell, width and sheet name reported, or the reader's own
// error.
#include "tests/fuzz/FuzzSupport.h"
#include "editor/import/XBiff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString path = WriteScratchFile(QStringLiteral("fuzz.xls"), std::string_view(reinterpret_cast<const char*>(Data), Size));
    TXBiff biff;
    biff.OnProgress = [](QObject*, int Progress) { FuzzCheck(Progress >= 0 && Progress <= 100, "progress is a percentage"); };
    biff.OnReadCell = [](QObject*, int, int, int, int, const std::string&, bool&) {};
    biff.OnReadColW = [](QObject*, int, int, int) {};
    biff.OnReadSheetName = [](QObject*, const std::string&) {};
    try {
        biff.ReadFile(path);
    } catch (const EXBiffError&) {
    }
    return 0;
}
