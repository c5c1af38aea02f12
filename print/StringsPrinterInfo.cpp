/*
 * Answers which printer and paper are current, how large that paper is, and whether output can go
 * anywhere at all. A printer object is asked first. Its paper list is loaded on demand and kept
 * until the printer's identity changes, and the name and size lookups both refresh that list
 * before searching it by Windows paper id. When the list lacks the id, the toolkit's own page
 * sizes supply a name and the fixed table supplies a size. Print targets come through a
 * replaceable probe, which is called anew for each question.
 */
#include "print/StringsPrinterInfo.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// The position is the paper id less one, so kPaperTable[8] is A4 for id 9. A row added or dropped
// in the middle would shift the size of each id after it.
constexpr TPaperTableEntry kPaperTable[68] = {
    {"DMPAPER_LETTER", 216, 279},
    {"DMPAPER_LETTERSMALL", 216, 279},
    {"DMPAPER_TABLOID", 279, 432},
    {"DMPAPER_LEDGER", 432, 279},
    {"DMPAPER_LEGAL", 216, 356},
    {"DMPAPER_STATEMENT", 140, 216},
    {"DMPAPER_EXECUTIVE", 184, 267},
    {"DMPAPER_A3", 297, 420},
    {"DMPAPER_A4", 210, 297},
    {"DMPAPER_A4SMALL", 210, 297},
    {"DMPAPER_A5", 148, 210},
    {"DMPAPER_B4", 250, 354},
    {"DMPAPER_B5", 182, 257},
    {"DMPAPER_FOLIO", 216, 330},
    {"DMPAPER_QUARTO", 215, 275},
    {"DMPAPER_10X14", 254, 356},
    {"DMPAPER_11X17", 279, 432},
    {"DMPAPER_NOTE", 216, 279},
    {"DMPAPER_ENV_9", 98, 225},
    {"DMPAPER_ENV_10", 105, 241},
    {"DMPAPER_ENV_11", 114, 264},
    {"DMPAPER_ENV_12", 121, 279},
    {"DMPAPER_ENV_14", 127, 292},
    {"DMPAPER_CSHEET", 100, 100},
    {"DMPAPER_DSHEET", 100, 100},
    {"DMPAPER_ESHEET", 100, 100},
    {"DMPAPER_ENV_DL", 110, 220},
    {"DMPAPER_ENV_C5", 162, 229},
    {"DMPAPER_ENV_C3", 324, 458},
    {"DMPAPER_ENV_C4", 229, 324},
    {"DMPAPER_ENV_C6", 114, 162},
    {"DMPAPER_ENV_C65", 114, 229},
    {"DMPAPER_ENV_B4", 250, 353},
    {"DMPAPER_ENV_B5", 176, 250},
    {"DMPAPER_ENV_B6", 176, 125},
    {"DMPAPER_ENV_ITALY", 110, 230},
    {"DMPAPER_ENV_MONARCH", 98, 191},
    {"DMPAPER_ENV_PERSONAL", 92, 165},
    {"DMPAPER_FANFOLD_US", 378, 279},
    {"DMPAPER_FANFOLD_STD_GERMAN", 216, 305},
    {"DMPAPER_FANFOLD_LGL_GERMAN", 216, 330},
    {"DMPAPER_ISO_B4", 250, 353},
    {"DMPAPER_JAPANESE_POSTCARD", 100, 148},
    {"DMPAPER_9X11", 229, 279},
    {"DMPAPER_10X11", 254, 279},
    {"DMPAPER_15X11", 381, 279},
    {"DMPAPER_ENV_INVITE", 220, 220},
    {"DMPAPER_RESERVED_48", 100, 100},
    {"DMPAPER_RESERVED_49", 100, 100},
    {"DMPAPER_LETTER_EXTRA", 241, 305},
    {"DMPAPER_LEGAL_EXTRA", 241, 381},
    {"DMPAPER_TABLOID_EXTRA", 297, 457},
    {"DMPAPER_A4_EXTRA", 236, 322},
    {"DMPAPER_LETTER_TRANSVERSE", 210, 279},
    {"DMPAPER_A4_TRANSVERSE", 210, 297},
    {"DMPAPER_LETTER_EXTRA_TRANSVERSE", 241, 305},
    {"DMPAPER_A_PLUS", 227, 356},
    {"DMPAPER_B_PLUS", 305, 487},
    {"DMPAPER_LETTER_PLUS", 216, 322},
    {"DMPAPER_A4_PLUS", 210, 330},
    {"DMPAPER_A5_TRANSVERSE", 148, 210},
    {"DMPAPER_B5_TRANSVERSE", 182, 257},
    {"DMPAPER_A3_EXTRA", 322, 445},
    {"DMPAPER_A5_EXTRA", 174, 235},
    {"DMPAPER_B5_EXTRA", 201, 276},
    {"DMPAPER_A2", 420, 594},
    {"DMPAPER_A3_TRANSVERSE", 297, 420},
    {"DMPAPER_A3_EXTRA_TRANSVERSE", 322, 445},
};

// Millimetres from the toolkit's page size, halves rounded up.
int WholeMm(qreal Mm) { return static_cast<int>(std::floor(Mm + 0.5)); }

// A size without a Windows number gets PaperId 0, which no lookup by current paper id matches.
TPaperItem PaperItemOf(const QPageSize& Size) {
    const QSizeF mm = Size.size(QPageSize::Millimeter);
    return {Size.name(), WholeMm(mm.width()), WholeMm(mm.height()), Size.windowsId()};
}

// The papers the system's printer offers; a PDF file takes any paper, and lists the one it has.
TPaperItemList PaperListOfPrinter(QPrinter* Printer) {
    TPaperItemList list;
    if (!Printer)
        return list;
    const QPrinterInfo info(*Printer);
    if (Printer->outputFormat() == QPrinter::NativeFormat && !info.isNull()) {
        for (const QPageSize& size : info.supportedPageSizes())
            list.push_back(PaperItemOf(size));
    } else {
        list.push_back(PaperItemOf(Printer->pageLayout().pageSize()));
    }
    return list;
}

TPrintTargets SystemPrintTargets() { return {QPrinterInfo::availablePrinterNames(), true}; }

} // namespace

QString PdfWriterName() { return QStringLiteral("PDF ファイルに出力"); }

std::function<TPrintTargets()> PrintTargetsProbe = SystemPrintTargets;

// With a probe put in by a test, the answer comes from calling it. Only the system's own function
// takes the short way.
bool HasPrintTarget() {
    // The system always offers the PDF file, so its printers need not be asked for (asking loads
    // the print system's libraries, which the start of the editor should not wait for).
    if (const auto* Probe = PrintTargetsProbe.target<TPrintTargets (*)()>(); Probe && *Probe == SystemPrintTargets)
        return true;
    const TPrintTargets targets = PrintTargetsProbe();
    return targets.Pdf || !targets.Printers.isEmpty();
}

// Null for ids outside 1 to 68, so callers must check before reading the entry.
const TPaperTableEntry* PaperTableEntry(int PaperId) {
    return PaperId >= 1 && PaperId <= 68 ? &kPaperTable[PaperId - 1] : nullptr;
}

void TStringsPrinterInfo::UpdatePaperList() {
    QString identity;
    if (FPrinter) {
        identity = FPrinter->printerName() + QString::number(FPrinter->outputFormat());
        // The list for a PDF file holds just its current paper, so the paper is part of the
        // identity: changing A4 to A5 must load the list again.
        if (FPrinter->outputFormat() == QPrinter::PdfFormat)
            identity += QString::number(FPrinter->pageLayout().pageSize().windowsId());
    }
    // FLoaded tells a first call from a later one with no printer, where the identity is an empty
    // string both times.
    if (FLoaded && identity == FLoadedPrinter)
        return;
    // Marked as loaded before loading, so a load that throws is not tried again until the identity
    // changes.
    FLoaded = true;
    FLoadedPrinter = identity;
    FPaperList.clear();
    try {
        FPaperList = LoadPaperList ? LoadPaperList(FPrinter) : PaperListOfPrinter(FPrinter);
    } catch (...) {
        FPaperList.clear();
    }
}

int TStringsPrinterInfo::CurrentPaperId() const {
    if (!FPrinter)
        return 9;
    // A custom size has no Windows number and gives 0, which also ends as 9.
    const int id = FPrinter->pageLayout().pageSize().windowsId();
    return id > 0 ? id : 9;
}

QString TStringsPrinterInfo::PrinterName() const {
    if (!FPrinter)
        return QStringLiteral("不明");
    if (FPrinter->outputFormat() == QPrinter::PdfFormat)
        return PdfWriterName();
    const QString name = FPrinter->printerName();
    return name.isEmpty() ? QStringLiteral("不明") : name;
}

QString TStringsPrinterInfo::PaperName() {
    UpdatePaperList();
    const int id = CurrentPaperId();
    for (const TPaperItem& item : FPaperList)
        if (item.PaperId == id)
            return item.Name;
    const QPageSize paper(QPageSize::id(id));
    return paper.isValid() ? paper.name() : QString();
}

// Searches the printer's own list, then the fixed table, then settles for A4. Id 43 missing from
// the list gives 100 x 148 from the table, and an id above 68 gives 210 x 297.
QSize TStringsPrinterInfo::PaperSize() {
    UpdatePaperList();
    const int id = CurrentPaperId();
    for (const TPaperItem& item : FPaperList)
        if (item.PaperId == id)
            return {item.Width, item.Height};
    const TPaperTableEntry* entry = PaperTableEntry(id);
    return entry ? QSize(entry->Width, entry->Height) : QSize(210, 297);
}
