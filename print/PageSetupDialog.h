#pragma once
// The page set-up of a printer. The system's page set-up dialog serves only the system's printers; the
// PDF file writer gets a page-layout dialog of our own with the paper, the orientation and the margins.
#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;

class TPageLayoutDialog : public QDialog {
    Q_OBJECT
public:
    TPageLayoutDialog(QPrinter* Printer, QWidget* Parent);

    QPrinter* printer() const { return FPrinter; }
    // Accepting puts the choices into the printer's page layout.
    void done(int Result) override;

    QComboBox* PaperChoice;
    QRadioButton* Portrait;
    QRadioButton* Landscape;
    // Left, right, top and bottom, in millimetres.
    std::array<QDoubleSpinBox*, 4> Margins;

private:
    QPrinter* FPrinter;
};

// The page set-up dialog that fits the printer's kind of output.
std::unique_ptr<QDialog> NewPageSetupDialog(QPrinter* Printer, QWidget* Parent);
