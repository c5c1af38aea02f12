// A document's file name (UTF-8, as the window names it) and a header with keywords: the file name
// keyword gives the name after the last separator character, never a piece of a double-byte
// character. Leading NULs are skipped; then the name up to a NUL, then the header.
#include "platform/Cp932.h"
#include "print/StringsPrinter.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    std::size_t skip = 0;
    while (skip < Size && Data[skip] == 0)
        ++skip;
    TFuzzInput input(Data + skip, Size - skip);
    const std::string_view name = input.Part();
    const std::string_view header = input.Rest();
    const QString path = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    TStringsPrinter printer;
    printer.SetFileName(QByteArray::fromStdString(cp932::FromUnicode(path)));
    std::string expanded;
    printer.ExpandHeaderText(std::string(header), expanded);
    std::string file;
    printer.ExpandHeaderText("%F", file);
    const QString decoded = cp932::ToUnicode(printer.FileName().toStdString());
    FuzzCheck(cp932::ToUnicode(file) == decoded.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1),
              "the name keyword keeps whole characters after the last separator");
    return 0;
}
