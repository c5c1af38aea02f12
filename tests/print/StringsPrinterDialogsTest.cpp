/*
 * Drives the print dialogs and their number field without a user: the tests set widgets, call the
 * click handlers directly, and read the outcome from the dialog's working copy, the QPrinter or
 * the dialog's result. The hooks PrintTargetsProbe and RunSetupDialog replace the system's printer
 * list and the running of the set-up box. Both outlive a test, so a test that changes one saves it
 * and puts it back. Typing and loss of focus are sent as events straight to the widget.
 */
#include "print/PageSetupDialog.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterEditor.h"
#include "print/StringsPrinterInfo.h"
#include "print/StringsPrinterPreview.h"
#include "print/StringsPrinterProgress.h"
#include "platform/TStringList.h"
#include "print/WinSpinEdit.h"

#include <gtest/gtest.h>

#include <QPicture>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The key code is 0 and only the event's text carries the character, so the widget has to judge by
// the text. sendEvent returns after the widget has handled the event, so each key takes effect
// before the next is sent.
void TypeInto(QWidget& Widget, const QString& Text) {
    for (const QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&Widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&Widget, &release);
    }
}

// Delivers the focus-out event alone; the widget need not have had the focus.
void Leave(QWidget& Widget) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&Widget, &out);
}

// With the range 1 to 20, typing 5 after 2 gives 25, which stands until the field is left and then
// becomes 20. Clamping at each key would get in the way of a number still being typed.
TEST(WinSpinEditTest, RefusesLettersAndClampsOnlyOnLeaving) {
    TWinSpinEdit edit;
    int beeps = 0;
    edit.Beep = [&] { ++beeps; };
    edit.SetRange(1, 20);
    // Empties the field so that the typed characters are its whole text.
    edit.setText(QString());
    TypeInto(edit, QStringLiteral("2a"));
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    EXPECT_EQ(beeps, 1);
    TypeInto(edit, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("25")); // out of range while typing
    Leave(edit);
    EXPECT_EQ(edit.text(), QStringLiteral("20"));

    // setText gets past the filter on typed keys, which is how a text that is no number can be
    // tried.
    edit.setText(QStringLiteral("x"));
    EXPECT_EQ(edit.Value(), 1); // not a number reads as the minimum
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    // Already at the minimum, so the value stays 1. This makes no beep: the count is 1 from the
    // letter before, and reaches 2 only with the refused 7 below.
    edit.DownClick();
    EXPECT_EQ(edit.Value(), 1);
    edit.UpClick();
    EXPECT_EQ(edit.Value(), 2);

    // Switching the editor off refuses typing, and read-only refuses the buttons as well. Each
    // refusal adds one beep, so the count goes from 1 to 2 to 3.
    edit.EditorEnabled = false;
    TypeInto(edit, QStringLiteral("7"));
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    EXPECT_EQ(beeps, 2);
    edit.setReadOnly(true);
    edit.UpClick();
    EXPECT_EQ(edit.Value(), 2);
    EXPECT_EQ(beeps, 3);
}

TEST(StringsPrinterEditorTest, PageRangeSetsTheFirstPageNumber) {
    TStringsPrinter printer;
    TStringList lines;
    lines.Add("text");
    TFormStringsPrinterEditor dialog(nullptr, printer, &lines);
    TStringsPrinter& copy = dialog.WorkingCopy();
    dialog.RangeLimited->setChecked(true);
    // The first page number follows the field at once, so a range starting at page 3 is also
    // numbered from 3.
    dialog.StartPageEdit->setText(QStringLiteral("3"));
    EXPECT_EQ(copy.FirstPageNumber(), 3);
    EXPECT_EQ(copy.RangeOption(), TStringsPrinter::roLimited);
    dialog.LastPageEdit->setText(QString());
    EXPECT_FALSE(dialog.PrintButton->isEnabled()); // a page field without a number
    dialog.LastPageEdit->setText(QStringLiteral("5"));
    EXPECT_TRUE(dialog.PrintButton->isEnabled());
    // Carries both page fields into the working copy, whose start and last page are checked only
    // after this call.
    dialog.TakePageRange();
    EXPECT_EQ(copy.StartPage(), 3);
    EXPECT_EQ(copy.LastPage(), 5);
    // Going back to all pages also resets the numbering to 1; the 3 typed before must not linger.
    dialog.RangeAll->setChecked(true);
    EXPECT_EQ(copy.FirstPageNumber(), 1);
    EXPECT_FALSE(dialog.StartPageEdit->isEnabled());
    // The working copy is the dialog's own until OK.
    EXPECT_EQ(printer.RangeOption(), TStringsPrinter::roWhole);
}

TEST(StringsPrinterEditorTest, APdfFileIsOfferedBesideTheSystemsPrinters) {
    const auto saved = PrintTargetsProbe;
    // A queue named "PDF" (as PDF-writing queues are) reads apart from the built-in file writer.
    PrintTargetsProbe = [] { return TPrintTargets{{QStringLiteral("office"), QStringLiteral("PDF")}, true}; };
    QPrinter device;
    TStringsPrinter printer;
    printer.SetPrinter(&device);
    TStringList lines;
    lines.Add("text");
    TFormStringsPrinterEditor dialog(nullptr, printer, &lines);
    // The list is filled during construction, so the probe can go back now. Doing it before the
    // ASSERT keeps the fake from leaking into later tests if the assertion ends this one.
    PrintTargetsProbe = saved;
    ASSERT_EQ(dialog.PrinterChoice->count(), 3);
    EXPECT_EQ(dialog.PrinterChoice->itemText(0), QStringLiteral("office"));
    EXPECT_EQ(dialog.PrinterChoice->itemText(1), QStringLiteral("PDF"));
    EXPECT_EQ(dialog.PrinterChoice->itemText(2), QStringLiteral("PDF ファイルに出力"));
    EXPECT_FALSE(dialog.PrinterChoice->isHidden());
    // Index 2 is the file writer, after the two queues. Choosing it must switch the QPrinter
    // itself to PDF output, not just the label.
    dialog.ChoosePrinter(2);
    EXPECT_EQ(device.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(dialog.PrinterNameLabel->text(), QStringLiteral("PDF ファイルに出力"));
    EXPECT_EQ(dialog.PrinterChoice->currentIndex(), 2);

    // With no queue the file writer is the only entry left.
    PrintTargetsProbe = [] { return TPrintTargets{{}, true}; };
    TFormStringsPrinterEditor alone(nullptr, printer, &lines);
    PrintTargetsProbe = saved;
    EXPECT_TRUE(alone.PrinterChoice->isHidden()); // nothing to choose
}

TEST(StringsPrinterEditorTest, TheFontShownIsTheStoredOneAtItsSize) {
    TStringsPrinter printer;
    QFont stored(QStringLiteral("FixedSys"));
    stored.setPixelSize(16); // as the editor holds its font
    printer.SetFont(stored);
    TFormStringsPrinterEditor dialog(nullptr, printer, nullptr);
    EXPECT_EQ(dialog.FontNameCombo->currentText(), QStringLiteral("FixedSys"));
    // Pixels become points through the resolution: 16 pixels are 12 points at 96 dpi. The
    // resolution is read from a QPicture, not written as a fixed number, so the test holds on
    // other set-ups.
    EXPECT_EQ(dialog.FontSizeCombo->currentText(), QString::number(qRound(16 * 72.0 / QPicture().logicalDpiY())));
    // Saving must not swap the family for a substitute, even where the stored font is not
    // installed.
    dialog.SaveClicked();
    EXPECT_EQ(dialog.WorkingCopy().Font().family(), QStringLiteral("FixedSys"));
}

// The header and footer take 〜 ‖ − — as input methods commit them as their code page 932 twins.
TEST(StringsPrinterEditorTest, HeaderAndFooterKeepTheTwinsOfJisForms) {
    TStringsPrinter printer;
    TFormStringsPrinterEditor dialog(nullptr, printer, nullptr);
    // Setting the text is enough to update the working copy; no save is needed.
    dialog.HeaderEdit->setText(QStringLiteral("\u301C\u2016"));
    dialog.FooterEdit->setText(QStringLiteral("\u2212\u2014"));
    // Each character becomes two bytes, so two characters give four. The comparison is on the
    // stored bytes, since a lossy conversion could still look right in the field.
    EXPECT_EQ(dialog.WorkingCopy().Header(), QByteArray("\x81\x60\x81\x61"));
    EXPECT_EQ(dialog.WorkingCopy().Footer(), QByteArray("\x81\x7C\x81\x5C"));
}

TEST(StringsPrinterEditorTest, WithoutLinesThePrinterControlsAreOffAndPrintOnlyCloses) {
    TStringsPrinter printer;
    TFormStringsPrinterEditor dialog(nullptr, printer, nullptr);
    EXPECT_FALSE(dialog.PrinterSetupButton->isEnabled());
    EXPECT_EQ(dialog.PrinterNameLabel->text(), QStringLiteral("不明"));
    EXPECT_EQ(dialog.OrientationLabel->text(), QStringLiteral("横"));
    // With no lines there is nothing to print, so the button ends the dialog as accepted.
    dialog.PrintClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Without its arguments the call throws instead of returning a result, so callers must be
    // ready for EStringsPrinterAbort.
    EXPECT_THROW(EditPrintSettings(nullptr, nullptr, nullptr), EStringsPrinterAbort);
    EXPECT_TRUE(PrintKeywordHelpText().startsWith(QStringLiteral("Header, Footer に利用出来るキーワードは以下の通りです。\r\n\r\n%p  ページ番号")));
}

// The PDF writer is no printer of the system's: its page set-up is our own page layout, which the
// toolkit does not warn about, and which still sets the paper, the orientation and the margins.
QStringList WarningsSeen;
// Qt takes a plain function as message handler, which cannot capture, so the warnings go to a
// variable outside the test. Messages of other kinds are dropped while it is installed.
void KeepWarning(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtWarningMsg)
        WarningsSeen << Message;
}

TEST(StringsPrinterEditorTest, ThePdfWritersPageSetUpSetsPaperAndMarginsWithoutAWarning) {
    QPrinter device;
    device.setOutputFormat(QPrinter::PdfFormat);
    // A known start that differs from what is chosen below: A4 becomes A5, portrait becomes
    // landscape, and the top margin, never touched, must still be 10 at the end.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    TStringsPrinter printer;
    printer.SetPrinter(&device);
    TStringList lines;
    lines.Add("text");
    TFormStringsPrinterEditor dialog(nullptr, printer, &lines);
    const auto savedRun = TFormStringsPrinterEditor::RunSetupDialog;
    int runs = 0;
    // Runs in place of the modal dialog, inside PrinterSetupClicked, and plays the user's part
    // before returning the dialog's result.
    TFormStringsPrinterEditor::RunSetupDialog = [&](QDialog& setup) {
        ++runs;
        auto* layout = qobject_cast<TPageLayoutDialog*>(&setup);
        EXPECT_TRUE(layout) << "a dialog the toolkit refuses for the PDF writer";
        // EXPECT_TRUE does not leave the function, so a null pointer has to be stopped here. The
        // cast to int gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (!layout)
            return int(QDialog::Rejected);
        EXPECT_EQ(layout->printer(), &device);
        EXPECT_EQ(setup.parentWidget(), &dialog);
        // Finds the paper by its size id, so neither the order of the list nor the names shown
        // matter.
        layout->PaperChoice->setCurrentIndex(layout->PaperChoice->findData(int(QPageSize::A5)));
        layout->Landscape->setChecked(true);
        layout->Margins[0]->setValue(25); // left
        layout->Margins[3]->setValue(7);  // bottom
        setup.accept();
        return setup.result();
    };
    WarningsSeen.clear();
    // Installed just around the click, and the previous handler is put back before the checks, so
    // only messages from the page set-up are collected.
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    dialog.PrinterSetupClicked();
    qInstallMessageHandler(previous);
    TFormStringsPrinterEditor::RunSetupDialog = savedRun;
    // Shows that the hook was really called; otherwise the checks inside it would never have run
    // and nobody would notice.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(WarningsSeen.isEmpty()) << WarningsSeen.join(u'\n').toStdString();
    const QPageLayout chosen = device.pageLayout();
    EXPECT_EQ(chosen.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(chosen.orientation(), QPageLayout::Landscape);
    // The tolerance of 0.1 mm allows for rounding between units.
    const QMarginsF mm = chosen.margins(QPageLayout::Millimeter);
    EXPECT_NEAR(mm.left(), 25, 0.1);
    EXPECT_NEAR(mm.bottom(), 7, 0.1);
    EXPECT_NEAR(mm.top(), 10, 0.1);
    EXPECT_EQ(dialog.OrientationLabel->text(), QStringLiteral("横")); // the labels are read again

    // Cancelling leaves the layout as it was.
    TFormStringsPrinterEditor::RunSetupDialog = [](QDialog& setup) {
        // Changes the orientation before rejecting, so a dialog that applied choices at once would
        // show up as portrait in the check below.
        if (auto* layout = qobject_cast<TPageLayoutDialog*>(&setup))
            layout->Portrait->setChecked(true);
        setup.reject();
        return setup.result();
    };
    dialog.PrinterSetupClicked();
    TFormStringsPrinterEditor::RunSetupDialog = savedRun;
    EXPECT_EQ(device.pageLayout().orientation(), QPageLayout::Landscape);
}

// Whether each navigation button is enabled: first, previous, next, last.
std::vector<bool> NavigationEnabled(const TFormStringsPrinterPreview& Preview) {
    std::vector<bool> enabled;
    for (const QToolButton* button : Preview.NavigationButtons)
        enabled.push_back(button->isEnabled());
    return enabled;
}

TEST(StringsPrinterPreviewTest, PagesThroughTheRenderedPages) {
    TStringsPrinter printer;
    TMetafile a, b, c;
    // The preview gets pointers to the pages, which are declared before it and so outlive it.
    TFormStringsPrinterPreview preview(nullptr, printer, nullptr, {&a, &b, &c});
    EXPECT_EQ(preview.PageLabelText(), QStringLiteral("  1 /   3"));
    EXPECT_EQ(NavigationEnabled(preview), (std::vector<bool>{false, false, true, true}));
    // Pages are counted from 0 here and from 1 in the label, so 2 is shown as page 3, the last,
    // and the two forward buttons go off.
    preview.ShowPage(2);
    EXPECT_EQ(preview.PageLabelText(), QStringLiteral("  3 /   3"));
    EXPECT_EQ(NavigationEnabled(preview), (std::vector<bool>{true, true, false, false}));
    // Taken before zooming, as the reference for the page's proportions.
    const QSize actual = preview.ImageSize();
    preview.resize(400, 300);
    preview.SetZoom(TFormStringsPrinterPreview::zmWholeWidth);
    const QSize wide = preview.ImageSize();
    EXPECT_LT(wide.width(), 400);
    // Fitting the width must scale the height alike. The casts keep integer division from cutting
    // both ratios down to whole numbers.
    EXPECT_NEAR(static_cast<double>(wide.height()) / wide.width(), static_cast<double>(actual.height()) / actual.width(), 0.01);
    // Closes with a result of its own, by which a caller can tell a wish to change the settings
    // from a plain close.
    preview.ChangeSettingsClicked();
    EXPECT_EQ(preview.result(), TFormStringsPrinterPreview::mrChangeSettings);
}

TEST(StringsPrinterProgressTest, PercentOfTheRows) {
    // No rows at all counts as finished, a case that a plain division could not answer.
    EXPECT_EQ(TFormStringsPrinterProgress::Percent(0, 0), 100);
    EXPECT_EQ(TFormStringsPrinterProgress::Percent(1, 3), 33);
    // Rounds to the nearest whole percent: two of three rows is 66.7, shown as 67, while one of
    // three is 33.3, shown as 33.
    EXPECT_EQ(TFormStringsPrinterProgress::Percent(2, 3), 67);
    TFormStringsPrinterProgress progress(nullptr);
    EXPECT_TRUE(progress.windowTitle().endsWith(QStringLiteral(" - 処理中")));
}

} // namespace
