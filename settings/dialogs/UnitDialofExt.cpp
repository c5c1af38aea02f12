/*
 * Collects a display name and an extension text, leaving both in the public edits for the caller
 * to read once Result is true. Every text change runs UpdateOK, which decides whether "設定" can be
 * clicked.
 */
#include "settings/dialogs/UnitDialofExt.h"

#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormDlgExt::TFormDlgExt(QWidget* Owner) : TNeoSDIDialog(Owner) {
    setObjectName(QStringLiteral("FormDlgExt"));
    setWindowTitle(QStringLiteral("拡張子設定"));
    EditName = new QLineEdit(this);
    EditExtension = new QLineEdit(this);
    BtnOK = NewButton(this, QStringLiteral("設定"));
    BtnCancel = NewButton(this, QStringLiteral("キャンセル"));
    // Both fields start empty.
    BtnOK->setEnabled(false);
    auto* Fields = new QFormLayout;
    Fields->addRow(QStringLiteral("表示名"), EditName);
    Fields->addRow(QStringLiteral("拡張子"), EditExtension);
    Fields->addRow(QString(), new QLabel(QStringLiteral("例)*.txt;*.c;*.html"), this));
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addLayout(ButtonRow({BtnOK, BtnCancel}));
    connect(EditName, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    connect(EditExtension, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // Set before accept(), so it already holds when the dialog's closing signals arrive.
        // Cancelling leaves it untouched.
        Result = true;
        accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, sizeHint().height());
}

void TFormDlgExt::showEvent(QShowEvent* Event) {
    // Covers texts filled in before the dialog is shown.
    UpdateOK();
    TNeoSDIDialog::showEvent(Event);
}

void TFormDlgExt::UpdateOK() {
    // The trimming is for the test only; the edits keep their blanks.
    BtnOK->setEnabled(!EditName->text().trimmed().isEmpty() && !EditExtension->text().trimmed().isEmpty());
}
