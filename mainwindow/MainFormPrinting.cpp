// The main window's printing: the printer (or the PDF file without one), the printer setup dialog
// and the print and preview commands.
#include "mainwindow/KestMainForm.h"

#include "base/filedialogs/UnitDialog.h"
#include "mainwindow/CommandGroups.h"
#include "mainwindow/PrintCommands.h"
#include "services/PrinterPresence.h"
#include "print/PageSetupDialog.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterInfo.h"

#include <QPrinter>

void TKestMainForm::BuildPrinterSetup() {
    RunPrinterSetupDialog = [](QDialog& Dialog) { return Dialog.exec(); };
    if (QAction* Item = CommandNamed(*this, "ActionPrinterSetup")) {
        Item->setEnabled(true);
        QObject::connect(Item, &QAction::triggered, this, [this] { ActionPrinterSetupExecute(); });
    }
    // Printing and preview are there while some printer, or the PDF file, can take output; the
    // selection's commands follow the selection as well (UpdateEditActions).
    const bool CanPrint = HasPrintTarget();
    const struct {
        const char* Name;
        bool Preview, SelectionOnly;
    } Commands[] = {{"ActionPrint", false, false},
                    {"ActionPreview", true, false},
                    {"ActionPrintSelect", false, true},
                    {"ActionPreviewSelect", true, true}};
    for (const auto& Command : Commands)
        if (QAction* Item = CommandNamed(*this, Command.Name)) {
            Item->setEnabled(CanPrint && !Command.SelectionOnly);
            QObject::connect(Item, &QAction::triggered, this, [this, Command] {
                if (TStringsPrinter* Strings = MainStringsPrinter())
                    Strings->SetPrinter(Printer());
                PrintOrPreview(this, GetActiveEditor(), Command.Preview, Command.SelectionOnly);
            });
        }
}

QPrinter* TKestMainForm::Printer() {
    if (!FPrinter) {
        FPrinter = std::make_shared<QPrinter>(QPrinter::HighResolution);
        // Without a printer of the system's, output goes to a PDF file.
        if (!HasPrinter())
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    return FPrinter.get();
}

void TKestMainForm::ActionPrinterSetupExecute() {
    const std::unique_ptr<QDialog> Dialog = NewPageSetupDialog(Printer(), this);
    Dialog->adjustSize();
    PrinterSetupDialogShow(Dialog.get());
    RunPrinterSetupDialog(*Dialog);
    PrinterSetupDialogClose();
}

void TKestMainForm::PrinterSetupDialogShow(QWidget* Dialog) {
    if (auto* Setup = qobject_cast<QDialog*>(Dialog))
        BindPrintDialogToForm(*Setup, this);
}

void TKestMainForm::PrinterSetupDialogClose() { CommonDialogClose(); }
