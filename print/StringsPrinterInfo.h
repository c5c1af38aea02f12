#pragma once
// What printer and paper are current and how large the paper is. Paper ids are the Windows paper
// numbers (1 letter ... 9 A4 ... 68 A3 extra transverse) that stored settings and peers speak; the
// toolkit's page sizes give them through QPageSize::windowsId().
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPrinter;

struct TPaperItem {
    QString Name;
    int Width = 0;  // whole millimetres
    int Height = 0; // whole millimetres
    int PaperId = 0;
};
using TPaperItemList = std::vector<TPaperItem>;

// One entry of the fixed paper table: the constant's name and its size in whole millimetres.
struct TPaperTableEntry {
    const char* Name;
    int Width;
    int Height;
};
// The 68 paper ids from 1, in id order.
const TPaperTableEntry* PaperTableEntry(int PaperId);

// Where output can go: the system's printers, and a PDF file, which is always there.
struct TPrintTargets {
    QStringList Printers;
    bool Pdf = true;
};
// Asks the system; tests put their own answer in.
extern std::function<TPrintTargets()> PrintTargetsProbe;
// Some printer or the PDF file can take output.
bool HasPrintTarget();

// The name the built-in PDF file writer goes by in the printer list, apart from any queue named "PDF".
QString PdfWriterName();

class TStringsPrinterInfo {
public:
    explicit TStringsPrinterInfo(QPrinter* Printer = nullptr) : FPrinter(Printer) {}
    virtual ~TStringsPrinterInfo() = default;

    void SetPrinter(QPrinter* Printer) { FPrinter = Printer; }
    // Reloads the paper list when the printer changed; a failure empties it.
    virtual void UpdatePaperList();
    // The current paper's Windows id; 9 (A4) when the printer cannot be asked.
    int CurrentPaperId() const;
    // The printer's name, the PDF file writer's own name, or "不明".
    QString PrinterName() const;
    // The paper's name in the printer's list, else the paper's own name; empty for an unknown id.
    QString PaperName();
    // The paper's width and height in whole millimetres (portrait).
    QSize PaperSize();

    // The list the printer offers; tests put their own in.
    std::function<TPaperItemList(QPrinter*)> LoadPaperList;

private:
    QPrinter* FPrinter;
    QString FLoadedPrinter;
    bool FLoaded = false;
    TPaperItemList FPaperList;
};
