#pragma once
// The six fixed message boxes. Each shows only its message (the caption and headline arguments are
// accepted for the callers' sake and not shown) through the owned message box, and returns the
// modal result.
#include <QString>

class QWidget;

int ShowWarningYesCancel(QWidget* Owner, const QString& Caption, const QString& Headline, const QString& Message);
int ShowWarningYesNoCancel(QWidget* Owner, const QString& Caption, const QString& Headline, const QString& Message);
int ShowInformation(QWidget* Owner, const QString& Caption, const QString& Headline, const QString& Message);
int ShowErrorAbort(QWidget* Owner, const QString& Message);
int ShowConfirmOKCancel(QWidget* Owner, const QString& Headline, const QString& Message);
int ShowConfirmYesNo(QWidget* Owner, const QString& Caption, const QString& Message);
