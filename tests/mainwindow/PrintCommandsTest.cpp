// The four print commands: when they are enabled, how the printer is prepared from the document and
// the stored settings, and that the settings are stored after an OK.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/EditorBars.h"
#include "tests/support/ModalAnswerer.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "mainwindow/PrintCommands.h"
#include "platform/Registry.h"
#include "engine/StoreComponent.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterEditor.h"
#include "print/StringsPrinterInfo.h"
#include "print/StringsPrinterPreview.h"
#include "tests/print/PrivatePrintServer.h"

#include <QComboBox>
#include <QPrinter>

#include <QAction>
#include <QBuffer>
#include <QFontInfo>

namespace {

// Runs the print actions of a real main window without ever showing the settings dialog or the
// preview. SetUp replaces the static Run hook of each with a lambda that notes what the dialog was
// given and returns an answer the test chose beforehand. A test opens a document, sets the
// answers, triggers an action by name, and then compares the noted values, the shared printer of
// MainStringsPrinter and the bytes stored under PRINTER. Some tests put in hooks of their own;
// TearDown takes those out as well.
class PrintCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Window = &MakeForm();
        SavedEditorRun = TFormStringsPrinterEditor::Run;
        SavedPreviewRun = TFormStringsPrinterPreview::Run;
        SavedProbe = PrintTargetsProbe;
        // Mode, font and colour are copied out while the dialog runs, because the working copy
        // Seen points to lasts no longer than the dialog.
        TFormStringsPrinterEditor::Run = [this](TFormStringsPrinterEditor& Dialog) {
            ++DialogRuns;
            Seen = &Dialog.WorkingCopy();
            SeenMode = Seen->PrintMode();
            SeenFamily = Seen->Font().family();
            SeenPointSize = Seen->Font().pointSizeF();
            SeenBk = Seen->BkColor();
            return DialogAnswer;
        };
        // Notes into the same SeenMode and SeenFamily as the settings hook, so when one command
        // runs both, the later of the two leaves its values.
        TFormStringsPrinterPreview::Run = [this](TFormStringsPrinterPreview& Preview) {
            ++PreviewRuns;
            SeenMode = Preview.StringsPrinter().PrintMode();
            SeenFamily = Preview.StringsPrinter().Font().family();
            return PreviewAnswer;
        };
    }
    // The hooks are static and outlive the test, while the lambdas in them hold this fixture or a
    // test's locals; left in place they would be called with dangling captures.
    void TearDown() override {
        TFormStringsPrinterEditor::Run = SavedEditorRun;
        TFormStringsPrinterPreview::Run = SavedPreviewRun;
        PrintTargetsProbe = SavedProbe;
        MainWindowTest::TearDown();
    }
    // Waits for the load to end, since a document still loading prints nothing. A failed EXPECT
    // here does not stop the test, so callers assert the returned pointer before using it.
    TMorvaEditorSP* Open(const char* Name) {
        TMorvaEditorSP* Editor = Window->NewEditor(WriteTestFile(Dir, Name, "first line\r\nsecond line\r\n"));
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }
    void Trigger(const char* Name) { Window->Action(QString::fromLatin1(Name))->trigger(); }
    // The raw stored bytes, empty while nothing is stored.
    static QByteArray StoredPrinter() {
        QBuffer Stored;
        Stored.open(QIODevice::ReadWrite);
        ReadStreamFromRegistry(Stored, QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"), QStringLiteral("PRINTER"));
        return Stored.data();
    }

    TKestMainForm* Window = nullptr;
    int DialogRuns = 0, PreviewRuns = 0;
    // With the settings dialog cancelled by default, a test stores settings only when it asks for
    // an OK.
    int DialogAnswer = QDialog::Rejected, PreviewAnswer = QDialog::Accepted;
    TStringsPrinter* Seen = nullptr;
    TStringsPrinter::TStringsPrinterPrintMode SeenMode = TStringsPrinter::pmColorToken;
    QString SeenFamily;
    double SeenPointSize = 0;
    QColor SeenBk;

private:
    std::function<int(TFormStringsPrinterEditor&)> SavedEditorRun;
    std::function<int(TFormStringsPrinterPreview&)> SavedPreviewRun;
    std::function<TPrintTargets()> SavedProbe;
};

TEST_F(PrintCommands, FirstUseIsBlackAndWhiteInTheEditorFontAndOkStoresTheSettings) {
    TMorvaEditorSP* Editor = Open("a.txt");
    ASSERT_TRUE(Editor);
    EXPECT_TRUE(Window->Action(QStringLiteral("ActionPrint"))->isEnabled());
    EXPECT_TRUE(Window->Action(QStringLiteral("ActionPreview"))->isEnabled());
    EXPECT_TRUE(StoredPrinter().isEmpty());

    // The preview answers that the settings are to be changed, which leads on to the settings
    // dialog; its OK is what stores them.
    PreviewAnswer = TFormStringsPrinterPreview::mrChangeSettings;
    DialogAnswer = QDialog::Accepted;
    Trigger("ActionPreview");
    EXPECT_EQ(PreviewRuns, 1);
    EXPECT_EQ(DialogRuns, 1);
    EXPECT_EQ(SeenMode, TStringsPrinter::pmBW);
    EXPECT_EQ(SeenFamily, Editor->font().family());
    // The editor's font is held by its height in pixels; the print takes it at its size in points.
    EXPECT_GT(SeenPointSize, 0);
    // QFont::pointSizeF gives -1 for a font set in pixels, so the size has to be converted: 16
    // pixels at 96 dots per inch are 12 points. Half a point is left for rounding.
    EXPECT_NEAR(SeenPointSize, QFontInfo(Editor->font()).pointSizeF(), 0.5);
    const QByteArray Stored = StoredPrinter();
    ASSERT_FALSE(Stored.isEmpty());
    // The signature that opens a component stream in Delphi's binary form.
    EXPECT_TRUE(Stored.startsWith("TPF0"));

    // Cancelled after the preview: the edited settings are not stored.
    MainStringsPrinter()->SetMarginTop(33);
    // The preview still answers with a change of settings, so the dialog runs again. The margin
    // changed just before makes a wrongly stored value differ from the earlier bytes.
    DialogAnswer = QDialog::Rejected;
    Trigger("ActionPreview");
    EXPECT_EQ(StoredPrinter(), Stored);
}

TEST_F(PrintCommands, ColoursAndSchemeAlwaysFollowTheActiveDocument) {
    TStringsPrinter Earlier;
    Earlier.SetBkColor(QColor(0xFF, 0, 0));
    Earlier.SetPrintMode(TStringsPrinter::pmColorToken);
    Earlier.WriteReg(QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"), QStringLiteral("PRINTER"));
    TMorvaEditorSP* Editor = Open("b.txt");
    ASSERT_TRUE(Editor);
    Editor->SetColor(QColor(0x20, 0x40, 0x60));
    Trigger("ActionPrint");
    // SeenMode starts out as pmColorToken, the very value expected below, so the mode proves
    // something only once the dialog is known to have run.
    ASSERT_EQ(DialogRuns, 1);
    EXPECT_EQ(SeenBk, QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(SeenMode, TStringsPrinter::pmColorToken); // stored settings are used
    // The dialog was cancelled, so the scheme and the file name reached the shared printer before
    // it opened, not through an OK.
    EXPECT_EQ(MainStringsPrinter()->Fountain(), Editor->Fountain());
    EXPECT_TRUE(MainStringsPrinter()->FileName().endsWith("b.txt"));
}

TEST_F(PrintCommands, ADamagedStoredValueGivesTheDefaultsAndOkStoresAWholeOne) {
    TRegistry Registry;
    // The second argument creates the key, which need not exist before the first settings are
    // stored.
    ASSERT_TRUE(Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\MAIN"), true));
    // The value begins with the right signature, so a look at the first four bytes alone would
    // accept it; it is the reading of the rest that has to fail.
    Registry.WriteBinaryData(QStringLiteral("PRINTER"), QByteArray("TPF0\x0FTForeignThing\x01X\x05Bogus\x02", 25));
    Registry.CloseKey();
    ASSERT_TRUE(Open("c.txt"));
    DialogAnswer = QDialog::Accepted;
    Trigger("ActionPrint");
    ASSERT_EQ(DialogRuns, 1);
    EXPECT_EQ(SeenMode, TStringsPrinter::pmBW);
    TStringsPrinter ReadBack;
    // The result of ReadReg shows that the OK replaced the damaged value by one that reads
    // through.
    EXPECT_TRUE(ReadBack.ReadReg(QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"), QStringLiteral("PRINTER")));
    EXPECT_EQ(ReadBack.PrintMode(), TStringsPrinter::pmBW);
}

TEST_F(PrintCommands, SelectionCommandsFollowTheSelectionAndALoadingDocumentPrintsNothing) {
    TMorvaEditorSP* Editor = Open("d.txt");
    ASSERT_TRUE(Editor);
    Window->UpdateEditActions(Editor);
    EXPECT_FALSE(Window->Action(QStringLiteral("ActionPrintSelect"))->isEnabled());
    Editor->SelectAll();
    Window->UpdateEditActions(Editor);
    EXPECT_TRUE(Window->Action(QStringLiteral("ActionPrintSelect"))->isEnabled());
    EXPECT_TRUE(Window->Action(QStringLiteral("ActionPreviewSelect"))->isEnabled());

    // The text is still selected and the selection commands were just seen enabled, so the loading
    // flag alone holds both commands back.
    Editor->FLoading = true;
    Trigger("ActionPrint");
    Trigger("ActionPreviewSelect");
    Editor->FLoading = false;
    EXPECT_EQ(DialogRuns + PreviewRuns, 0);
}

// A page range stored by an earlier print stays for the document's prints; a selection's print
// starts with all of its pages.
TEST_F(PrintCommands, ASelectionsPrintDoesNotTakeAnEarlierPageRange) {
    TStringsPrinter Earlier;
    Earlier.SetRangeOption(TStringsPrinter::roLimited);
    Earlier.SetStartPage(2);
    Earlier.SetLastPage(3);
    Earlier.SetFirstPageNumber(2);
    Earlier.WriteReg(QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"), QStringLiteral("PRINTER"));
    TMorvaEditorSP* Editor = Open("f.txt");
    ASSERT_TRUE(Editor);
    Editor->SelectAll();
    Window->UpdateEditActions(Editor);
    // The stored range is pages 2 to 3, numbered from 2. The document's print keeps it; the
    // selection's print, run after it, must start from the whole range and number 1.
    const struct {
        const char* Command;
        TStringsPrinter::TStringsPrinterRangeOption Range;
        int FirstPage;
    } Cases[] = {{"ActionPrint", TStringsPrinter::roLimited, 2}, {"ActionPrintSelect", TStringsPrinter::roWhole, 1}};
    // The dialog's working copy goes with the dialog: what it started with is kept while it runs.
    TStringsPrinter::TStringsPrinterRangeOption Range = TStringsPrinter::roWhole;
    int FirstPage = 0;
    TFormStringsPrinterEditor::Run = [&](TFormStringsPrinterEditor& Dialog) {
        Range = Dialog.WorkingCopy().RangeOption();
        FirstPage = Dialog.WorkingCopy().FirstPageNumber();
        // Cancelling keeps the stored range as it was written, so the second command starts from
        // the same settings as the first.
        return QDialog::Rejected;
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Command);
        // Neither case expects 0, so a dialog that did not run shows up. Range needs no reset:
        // before each case it holds the other case's value.
        FirstPage = 0;
        Trigger(C.Command);
        EXPECT_EQ(Range, C.Range);
        EXPECT_EQ(FirstPage, C.FirstPage);
    }
}

TEST_F(PrintCommands, WithoutPrinterOrPdfTheCommandSaysSo) {
    ASSERT_TRUE(Open("e.txt"));
    // Stands in for the machine's own printers, so the outcome is the same where some are
    // installed.
    PrintTargetsProbe = [] { return TPrintTargets{{}, false}; };
    // Has to exist before the trigger, because the message box is modal and the command returns
    // only once it is answered.
    ModalAnswerer Answers({mrAbort});
    Trigger("ActionPrint");
    ASSERT_EQ(Answers.Texts.size(), 1u);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("使用できるプリンターがありません。")));
    EXPECT_EQ(DialogRuns, 0);
}

// The PDF file chosen in the print settings stays chosen for the next print of the run, as a chosen
// printer does, though the system has a print queue: the next print asks anew only for the file.
TEST_F(PrintCommands, APdfFileChosenStaysChosenForTheNextPrint) {
    // Gives the system a real queue, so that PDF is not chosen merely for want of a printer.
    TPrivatePrintServer Server;
    ASSERT_EQ(Server.Error(), QString());
    ASSERT_EQ(Server.AddQueue(QStringLiteral("Paper")), QString());
    ASSERT_TRUE(Open("p.txt"));
    QPrinter* Device = Window->Printer();
    Device->setOutputFormat(QPrinter::PdfFormat);
    Device->setOutputFileName(Dir.filePath(QStringLiteral("earlier.pdf")));
    QPrinter::OutputFormat Format = QPrinter::NativeFormat;
    // Starts as a text that is not empty, so the check for an empty file name cannot pass unless
    // the hook ran.
    QString File = QStringLiteral("not asked"), Chosen;
    TFormStringsPrinterEditor::Run = [&](TFormStringsPrinterEditor& Dialog) {
        Format = Dialog.WorkingCopy().Printer()->outputFormat();
        File = Dialog.WorkingCopy().Printer()->outputFileName();
        Chosen = Dialog.PrinterChoice->currentText();
        return QDialog::Accepted;
    };
    // The first round starts from the device as set up above, the second from what an accepted
    // print left behind; both must offer PDF with no file name, so earlier.pdf is not taken again.
    for (int Print = 1; Print <= 2; ++Print) {
        SCOPED_TRACE(Print);
        Trigger("ActionPrint");
        EXPECT_EQ(Format, QPrinter::PdfFormat);
        EXPECT_EQ(Chosen, PdfWriterName());
        EXPECT_EQ(File, QString()) << "the file is asked anew";
    }
}

} // namespace
