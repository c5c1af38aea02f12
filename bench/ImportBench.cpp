// Imports a spreadsheet file as the editor program does and writes its cells to standard output as
// comma-separated text in Shift-JIS, one line per row, sheets separated by a form feed:
//
//   ImportBench FILE.xls
#include "editor/import/XBiff.h"

#include <cstdio>
#include <string>

namespace {

// Collects the cells in the order they arrive (the file keeps them row by row).
class TCsvWriter {
public:
    void Cell(int Sheet, int Row, int Col, const std::string& Data) {
        if (Sheet != FSheet) {
            if (FSheet != 0)
                FOut += "\n\f";
            FSheet = Sheet;
            FRow = -1;
        }
        if (Row != FRow) {
            if (FRow >= 0)
                FOut += '\n';
            FRow = Row;
            FCol = 0;
        }
        for (; FCol < Col; ++FCol)
            FOut += ',';
        FOut += '"';
        for (char c : Data) {
            if (c == '"')
                FOut += '"';
            FOut += c;
        }
        FOut += '"';
        if (FOut.size() > (1 << 20))
            Flush();
    }
    void Flush() {
        std::fwrite(FOut.data(), 1, FOut.size(), stdout);
        FOut.clear();
    }

private:
    std::string FOut;
    int FSheet = 0, FRow = -1, FCol = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ImportBench FILE.xls\n");
        return 2;
    }
    TCsvWriter csv;
    TXBiff reader;
    reader.OnReadCell = [&](QObject*, int Sheet, int Row, int Col, int, const std::string& Data, bool&) {
        csv.Cell(Sheet, Row, Col, Data);
    };
    try {
        reader.ReadFile(QString::fromLocal8Bit(argv[1]));
    } catch (const EXBiffError& e) {
        std::fprintf(stderr, "ImportBench: %s\n", e.what());
        return 1;
    }
    csv.Flush();
    std::fputs("\n", stdout);
    return 0;
}
