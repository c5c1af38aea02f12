#pragma once
// Printed pages written out: as a PDF file, or as a PDF handed to a print server's queue. Both go
// through the same writer, so the PDF's text layer says the characters drawn wherever it goes.
#include "print/PrintMetafile.h"

#include <QString>

#include <functional>

class QPrinter;

// Which pages (k from 0) of a rendering are printed.
using TPagePrinted = std::function<bool(int)>;

// Writes the printed pages onto Device, which writes a PDF file, Copies times over, and mends the
// file's text layer. False when the file could not be written.
bool WritePdfPages(QPrinter& Device, const TMetaFileList& Pages, const TPagePrinted& Printed, int Copies = 1);

// Device, writing a PDF file, forgets its file so that the next print asks for one, and stays a PDF
// file's writer: the toolkit's own way of emptying the name turns the printer back to a queue.
void ForgetPdfFile(QPrinter& Device);

// Sends the printed pages to the queue Printer names, as one job titled Title, laid out as Printer
// lays them out, with the paper and what the page set-up chose for the queue (pages per sheet and
// their order). Empty when the server took the job, else why not, as the print server's refusals
// are said (a queue that began refusing jobs or was removed meanwhile, a server gone).
QString PrintPagesOnQueue(const QPrinter& Printer, const TMetaFileList& Pages, const TPagePrinted& Printed,
                          const QString& Title);
