#pragma once
// The progress window of one rendering: the task, a bar from 0 to 100 and a Cancel button.
#include <QDialog>

class QLabel;
class QProgressBar;

class TFormStringsPrinterProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFormStringsPrinterProgress(QWidget* Owner);

    // Shows Task and Position of Maximum (100 % when Maximum is 0), then lets pending events run.
    void Update(const QString& Task, int Position, int Maximum);
    bool Cancelled() const { return FCancelled; }
    // The percentage the bar shows.
    static int Percent(int Position, int Maximum);

private:
    QLabel* FLabel;
    QProgressBar* FBar;
    bool FCancelled = false;
};
