// The character maps of a PDF the print writer has just written, rewritten in place: any bytes.
// A file the repair cannot read is left as it was; a repaired one keeps its length in step with its
// cross-reference table, and repairing it again with nothing to change leaves it as it is.
#include "print/PdfTextMap.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const std::uint8_t shift = input.Byte();
    const std::string_view rest = input.Rest();
    const QByteArray written(rest.data(), static_cast<qsizetype>(rest.size()));
    QByteArray pdf = written;
    const auto intended = [shift](char16_t Code) { return Code >= 0x2E80 && Code < 0x3040 ? char16_t(Code + shift) : Code; };
    if (!RepairPdfTextMap(pdf, intended)) {
        FuzzCheck(pdf == written, "a file the repair refuses is left as it was");
        return 0;
    }
    QByteArray again = pdf;
    FuzzCheck(!RepairPdfTextMap(again, [](char16_t Code) { return Code; }) && again == pdf,
              "nothing to change leaves the file as it is");
    return 0;
}
