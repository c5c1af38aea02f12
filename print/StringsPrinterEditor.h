#pragma once
// The print settings dialog: edits a working copy of a printer's settings and prints or previews
// the lines it was given from it.
#include "platform/TStrings.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <stdexcept>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TStringsPrinter;
class TWinSpinEdit;

// Raised by the entry points when no printer is given; callers end the command without a message.
class EStringsPrinterAbort : public std::runtime_error {
public:
    EStringsPrinterAbort() : std::runtime_error("abort") {}
};

// The keyword list that "?" shows.
QString PrintKeywordHelpText();

using TNumberSetter = std::function<void(TStringsPrinter&, int)>;

class TFormStringsPrinterEditor : public QDialog {
    Q_OBJECT
public:
    TFormStringsPrinterEditor(QWidget* Owner, const TStringsPrinter& Source, const TStrings* Lines);
    ~TFormStringsPrinterEditor() override;

    // The working copy the controls write into.
    TStringsPrinter& WorkingCopy() const { return *FPrinter; }

    // Sets StartPage and LastPage from the page fields when "指定範囲" is chosen.
    void TakePageRange();
    void PrintClicked();
    void PreviewClicked();
    void SaveClicked();
    void PrinterSetupClicked();
    // Reads the printer and paper labels again.
    void ReadPrinterLabels();
    // Sends the output to the chosen printer, or to a PDF file for the last item. A printer the print
    // system cannot give stays unchosen, and a box says why.
    void ChoosePrinter(int Index);
    // Answers the modal run of the system's page setup dialog; tests answer for the user.
    static std::function<int(QDialog&)> RunSetupDialog;
    // Shows the dialog modally and answers its result; tests answer for the user.
    static std::function<int(TFormStringsPrinterEditor&)> Run;

    // The controls, for the callers that drive the dialog.
    QLabel* PrinterNameLabel;
    QLabel* PaperLabel;
    QLabel* OrientationLabel;
    QLabel* OrientationPicture;
    QPushButton* PrinterSetupButton;
    // Where the output goes, when the system has printers beside the PDF file: each printer by its
    // name, then "PDF".
    QComboBox* PrinterChoice;
    QComboBox* FontNameCombo;
    QComboBox* FontSizeCombo;
    TWinSpinEdit* CopiesEdit;
    QRadioButton* ModeButtons[3];
    QRadioButton* RangeAll;
    QRadioButton* RangeLimited;
    TWinSpinEdit* StartPageEdit;
    TWinSpinEdit* LastPageEdit;
    QCheckBox* LineNumberCheck;
    QRadioButton* ColumnButtons[3];
    TWinSpinEdit* MarginLineEdit;
    TWinSpinEdit* MarginEdits[4]; // left, right, top, bottom
    QComboBox* HeaderAlignCombo;
    QComboBox* FooterAlignCombo;
    QLineEdit* HeaderEdit;
    QLineEdit* FooterEdit;
    QPushButton* HelpButton;
    QPushButton* PrintButton;
    QPushButton* PreviewButton;
    QPushButton* SaveButton;
    QPushButton* CancelButton;
    // The panel that is never shown: colours, line range, first numbers, column gap, word break and
    // page choice.
    QWidget* HiddenPanel;
    TWinSpinEdit* StartLineEdit;
    TWinSpinEdit* LastLineEdit;
    TWinSpinEdit* FirstLineNumberEdit;
    TWinSpinEdit* FirstPageNumberEdit;
    TWinSpinEdit* ColumnSpaceEdit;
    QCheckBox* WordBreakCheck;
    QComboBox* PageOptionCombo;
    QComboBox* LineRangeCombo;
    QPushButton* ColourButtons[3]; // text, background, header

private:
    void BuildControls();
    // Every number typed into Edit goes to the working copy through Setter.
    void BindNumber(TWinSpinEdit* Edit, const TNumberSetter& Setter);
    void FillFromPrinter();
    void UpdateRangeControls();
    bool PageFieldsHoldPages();

    TStringsPrinter* FPrinter; // owned as a child of the dialog
    const TStrings* FLines;
    bool FFilling = false;
};

// Shows the dialog modally; on OK the printer takes its settings. True for OK.
bool EditPrintSettings(TStringsPrinter* Printer, const TStrings* Lines, QWidget* Owner);
// Previews the lines at once; "設定変更" opens the dialog, whose settings the printer then takes.
// True only when that dialog closed with OK.
bool PreviewWithSettings(TStringsPrinter* Printer, const TStrings* Lines, QWidget* Owner);
// Prints the lines once with the printer's settings; answers false.
bool PrintWithSettings(TStringsPrinter* Printer, const TStrings* Lines, QWidget* Owner);
