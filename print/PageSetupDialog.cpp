/*
 * Lets the user set the paper, orientation and margins of a printer, through Qt's own dialog for
 * native output and a hand-built one otherwise. The constructor of the hand-built dialog copies
 * the printer's page layout into the controls, and done copies the controls back when the result
 * is Accepted. The dialog writes nothing to the printer in between, so cancelling leaves the
 * layout alone. The printer is only borrowed and must outlive the dialog.
 */
#include "print/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The papers offered for a PDF file, in the order a Japanese office knows them.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A3,     QPageSize::A4,    QPageSize::A5,
                                             QPageSize::JisB4,  QPageSize::JisB5, QPageSize::Letter,
                                             QPageSize::Legal,  QPageSize::Postcard};

QDoubleSpinBox* MarginField(QWidget* Parent, qreal Millimetres) {
    auto* Field = new QDoubleSpinBox(Parent);
    // The box limits the value to this range and one decimal, so a margin of 12.34 mm is shown,
    // and on acceptance written back, as 12.3.
    Field->setRange(0, 100);
    Field->setDecimals(1);
    Field->setSuffix(QStringLiteral(" mm"));
    Field->setValue(Millimetres);
    return Field;
}

} // namespace

TPageLayoutDialog::TPageLayoutDialog(QPrinter* Printer, QWidget* Parent) : QDialog(Parent), FPrinter(Printer) {
    setWindowTitle(QStringLiteral("ページ設定"));
    const QPageLayout Layout = FPrinter->pageLayout();

    auto* Paper = new QGroupBox(QStringLiteral("用紙"), this);
    auto* PaperRows = new QFormLayout(Paper);
    PaperChoice = new QComboBox(Paper);
    for (QPageSize::PageSizeId Id : kPapers)
        PaperChoice->addItem(QPageSize::name(Id), int(Id));
    // The printer may hold a paper outside the list. Without this entry findData below would
    // answer -1 and the box would show no selection.
    if (PaperChoice->findData(int(Layout.pageSize().id())) < 0)
        PaperChoice->addItem(Layout.pageSize().name(), int(Layout.pageSize().id()));
    PaperChoice->setCurrentIndex(PaperChoice->findData(int(Layout.pageSize().id())));
    auto* PaperCaption = new QLabel(QStringLiteral("サイズ(&Z):"), Paper);
    PaperCaption->setBuddy(PaperChoice);
    PaperRows->addRow(PaperCaption, PaperChoice);

    auto* Orientation = new QGroupBox(QStringLiteral("印刷の向き"), this);
    auto* OrientationRow = new QHBoxLayout(Orientation);
    // Radio buttons with the same parent exclude each other, so done needs to ask only Landscape.
    Portrait = new QRadioButton(QStringLiteral("縦(&O)"), Orientation);
    Landscape = new QRadioButton(QStringLiteral("横(&A)"), Orientation);
    (Layout.orientation() == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
    OrientationRow->addWidget(Portrait);
    OrientationRow->addWidget(Landscape);
    OrientationRow->addStretch();

    auto* MarginBox = new QGroupBox(QStringLiteral("余白"), this);
    auto* MarginRows = new QFormLayout(MarginBox);
    const QMarginsF Mm = Layout.margins(QPageLayout::Millimeter);
    // This order is the index order of Margins, on which done relies.
    const qreal Values[4] = {Mm.left(), Mm.right(), Mm.top(), Mm.bottom()};
    const char* Captions[4] = {"左(&L):", "右(&R):", "上(&T):", "下(&B):"};
    for (int Side = 0; Side < 4; ++Side) {
        Margins[Side] = MarginField(MarginBox, Values[Side]);
        auto* Caption = new QLabel(QString::fromUtf8(Captions[Side]), MarginBox);
        Caption->setBuddy(Margins[Side]);
        MarginRows->addRow(Caption, Margins[Side]);
    }

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* Rows = new QVBoxLayout(this);
    Rows->addWidget(Paper);
    Rows->addWidget(Orientation);
    Rows->addWidget(MarginBox);
    Rows->addWidget(Buttons);
}

// OK and Cancel both end here, through accept and reject. The layout is set before the base call,
// so whoever is told of the closing already finds the new one.
void TPageLayoutDialog::done(int Result) {
    if (Result == QDialog::Accepted) {
        const QPageSize Size(QPageSize::PageSizeId(PaperChoice->currentData().toInt()));
        // QMarginsF takes left, top, right, bottom, while the fields run left, right, top, bottom;
        // hence the indices 0, 2, 1, 3.
        const QMarginsF Mm(Margins[0]->value(), Margins[2]->value(), Margins[1]->value(), Margins[3]->value());
        FPrinter->setPageLayout(QPageLayout(Size, Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                            Mm, QPageLayout::Millimeter));
    }
    QDialog::done(Result);
}

// The caller owns the dialog and must destroy it before Parent, which would otherwise delete it as
// its child.
std::unique_ptr<QDialog> NewPageSetupDialog(QPrinter* Printer, QWidget* Parent) {
    if (Printer->outputFormat() == QPrinter::NativeFormat)
        return std::make_unique<QPageSetupDialog>(Printer, Parent);
    return std::make_unique<TPageLayoutDialog>(Printer, Parent);
}
