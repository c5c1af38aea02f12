// The printer settings stored as "PRINTER": a component stream into the print engine, then what the
// engine makes of the header and footer it read (keywords expanded, the text wrapped at the widths
// the margins give, down to none). A refused stream leaves the settings as they were; a read one
// leaves every number in its range.
#include "engine/ComponentStream.h"
#include "tests/fuzz/FuzzSupport.h"
#include "print/StringsPrinter.h"
#include "platform/TStringList.h"

#include <QFontMetricsF>
#include <QPicture>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    TFuzzInput input(Data, Size);
    const std::string_view stored = input.Rest();
    TStringsPrinter printer;
    const QByteArray before = ComponentStreamOf(printer);
    if (!ReadComponentStream(QByteArray(stored.data(), static_cast<qsizetype>(stored.size())), printer)) {
        FuzzCheck(ComponentStreamOf(printer) == before, "a refused stream leaves the settings as they were");
        return 0;
    }
    FuzzCheck(printer.ColumnCount() >= 1 && printer.ColumnCount() <= 3, "columns 1 to 3");
    FuzzCheck(printer.TabSpaceCount() >= 2 && printer.TabSpaceCount() <= 8 && printer.TabSpaceCount() % 2 == 0,
              "tab width 2, 4, 6 or 8");
    for (const int margin : {printer.MarginLeft(), printer.MarginRight(), printer.MarginTop(), printer.MarginBottom(),
                             printer.MarginLine(), printer.ColumnSpace()})
        FuzzCheck(margin >= 0 && margin <= 100, "millimetres 0 to 100");
    FuzzCheck(printer.FirstPageNumber() >= 1 && printer.StartPage() >= 1, "page numbers from 1");

    TStringList lines;
    for (const QByteArray& text : {printer.Header(), printer.Footer()}) {
        std::string expanded;
        printer.ExpandHeaderText(text.toStdString(), expanded);
        lines.Add(expanded);
    }
    QPicture device;
    const QFontMetricsF metrics(printer.Font(), &device);
    TStringsPrinterRows rows;
    printer.WrapLines(lines, rows, printer.MarginLeft() - 1, metrics);
    FuzzCheck(rows.List.Count() == static_cast<int>(rows.SourceLines.size()), "every row has its source line");
    return 0;
}
