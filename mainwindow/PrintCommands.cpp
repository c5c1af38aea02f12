#include "mainwindow/PrintCommands.h"

#include "platform/Cp932.h"
#include "mainwindow/DocumentSave.h"
#include "engine/EditorBars.h"
#include "engine/EditorCaret.h"
#include "engine/EditorStrings.h"
#include "base/messages/MessageBoxes.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/SettingsParts.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterEditor.h"
#include "print/StringsPrinterInfo.h"
#include "print/PrintJob.h"
#include "platform/TStringList.h"

#include <QBuffer>
#include <QPrinter>

namespace {

const QString& PrinterKey() {
    static const QString Key = QStringLiteral("MAIN");
    return Key;
}
const QString& PrinterValue() {
    static const QString Value = QStringLiteral("PRINTER");
    return Value;
}

// A whole stored value was read into Printer.
bool ReadStoredPrinter(TStringsPrinter& Printer) {
    const QString Root = QString::fromLatin1(kProgramRegDir);
    QBuffer Stored;
    Stored.open(QIODevice::ReadWrite);
    if (!ReadStreamFromRegistry(Stored, Root, PrinterKey(), PrinterValue()) || Stored.size() == 0)
        return false;
    return Printer.ReadReg(Root, PrinterKey(), PrinterValue());
}

void StorePrinter(TStringsPrinter& Printer) {
    Printer.WriteReg(QString::fromLatin1(kProgramRegDir), PrinterKey(), PrinterValue());
}

bool DocumentBusy(TMorvaEditorSP* Editor) {
    const auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor);
    return IsEditorBusy(Editor) || (Document && Document->FReading);
}

} // namespace

TStringsPrinter* MainStringsPrinter() {
    TQuilletSettingsParts* Parts = MainSettingsForm();
    return Parts ? qobject_cast<TStringsPrinter*>(Parts->StringsPrinter1) : nullptr;
}

void PrepareStringsPrinter(TStringsPrinter& Printer, TMorvaEditorSP* Editor) {
    try {
        if (!ReadStoredPrinter(Printer)) {
            Printer.SetLineNumber(Editor->Leftbar()->Visible() && Editor->Leftbar()->ShowNumber());
            Printer.SetFont(Editor->font());
            Printer.SetFontColor(QColor(0, 0, 0));
            Printer.SetPrintMode(TStringsPrinter::pmBW);
            Printer.SetTabSpaceCount(Editor->Caret()->TabSpaceCount());
        }
        Printer.SetBkColor(Editor->Color());
        Printer.SetFontColor(Editor->palette().color(QPalette::Text));
        Printer.SetFountain(Editor->Fountain());
        Printer.SetFileName(QByteArray::fromStdString(cp932::FromUnicode(Editor->FFileName)));
    } catch (const std::exception&) {
        // What could not be prepared keeps its earlier value; the print goes on.
    }
}

void PrintOrPreview(QWidget* MainForm, TMorvaEditorSP* Editor, bool Preview, bool SelectionOnly) {
    if (!HasPrintTarget()) {
        ShowErrorAbort(MainForm, QStringLiteral("使用できるプリンターがありません。"));
        return;
    }
    TStringsPrinter* Printer = MainStringsPrinter();
    if (!Editor || !Printer || DocumentBusy(Editor))
        return;
    TStringList Selected;
    if (SelectionOnly)
        Editor->GetSelectedLines(Selected);
    const TStrings& Lines = SelectionOnly ? static_cast<const TStrings&>(Selected) : *Editor->Lines();
    PrepareStringsPrinter(*Printer, Editor);
    // The pages of a selection are not those of the document an earlier range was chosen for: a
    // selection starts with all its pages.
    if (SelectionOnly) {
        Printer->SetRangeOption(TStringsPrinter::roWhole);
        Printer->SetFirstPageNumber(1);
    }
    // Every print command asks anew where its PDF goes, so that no earlier file is overwritten unasked;
    // the printer stays on the PDF file the user chose last.
    if (QPrinter* Device = Printer->Printer())
        ForgetPdfFile(*Device);
    try {
        if (!Preview) {
            if (EditPrintSettings(Printer, &Lines, MainForm))
                StorePrinter(*Printer);
        } else {
            Printer->SetTabSpaceCount(Editor->Caret()->TabSpaceCount());
            if (PreviewWithSettings(Printer, &Lines, MainForm))
                StorePrinter(*Printer);
        }
    } catch (const EStringsPrinterAbort&) {
    }
}
