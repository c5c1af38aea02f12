/*
 * Shows how far a rendering has come while that rendering keeps the thread busy. Update redraws
 * the label and the bar and then runs pending events, which is what lets a click on Cancel
 * through. The click merely sets a flag, so the caller has to ask Cancelled between steps and stop
 * by itself.
 */
#include "print/StringsPrinterProgress.h"

#include "base/system/ProgramFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TFormStringsPrinterProgress::TFormStringsPrinterProgress(QWidget* Owner)
    : QDialog(Owner), FLabel(new QLabel(this)), FBar(new QProgressBar(this)) {
    setWindowTitle(QFileInfo(GetProgramFileName()).completeBaseName() + QStringLiteral(" - 処理中"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFixedSize(373, 91);
    FBar->setRange(0, 100);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, [this] { FCancelled = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FLabel);
    layout->addWidget(FBar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
}

int TFormStringsPrinterProgress::Percent(int Position, int Maximum) {
    // 2 of 3 gives 67. Multiplying as floating point keeps a large position from overflowing.
    return Maximum == 0 ? 100 : static_cast<int>(std::lround(100.0 * Position / Maximum));
}

void TFormStringsPrinterProgress::Update(const QString& Task, int Position, int Maximum) {
    const int percent = Percent(Position, Maximum);
    // Repainting and pumping events for every row would cost more than the rows themselves: the
    // window changes only when the task or the percentage does.
    if (FLabel->text() == Task && FBar->value() == percent)
        return;
    FLabel->setText(Task);
    FBar->setValue(percent);
    // Drawn at once, where update() would wait for the event loop.
    FLabel->repaint();
    FBar->repaint();
    QCoreApplication::processEvents();
}
