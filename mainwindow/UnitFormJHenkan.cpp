/*
 * Lets the user tick character classes and converts them in the selection of the target window's
 * active editor. ClassClicked keeps the convert button usable only while something is ticked;
 * ConvertClick passes the ticks on and closes the dialog.
 */
#include "mainwindow/UnitFormJHenkan.h"

#include "tools/SelectionConversion.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "editor/MorvaEditorSP.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormJHenkan::TFormJHenkan(QWidget* Owner, QWidget* Target, int Direction)
    : QDialog(Owner), FTarget(Target), FDirection(Direction) {
    // Being modeless, the dialog has no caller waiting to free it, so closing it does.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(Direction == 1 ? QStringLiteral("指定文字を全角に変換") : QStringLiteral("指定文字を半角に変換"));
    CheckDigits = new QCheckBox(QStringLiteral("0～9"), this);
    CheckLetters = new QCheckBox(QStringLiteral("A～Z,a～z"), this);
    CheckKatakana = new QCheckBox(QStringLiteral("カタカナ"), this);
    CheckSymbols = new QCheckBox(QStringLiteral("記号"), this);
    ButtonConvert = new QPushButton(QStringLiteral("変換(&H)"), this);
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    ButtonConvert->setDefault(true);
    ButtonConvert->setEnabled(false);

    auto* Layout = new QVBoxLayout(this);
    for (QCheckBox* Box : {CheckDigits, CheckLetters, CheckKatakana, CheckSymbols}) {
        Layout->addWidget(Box);
        // clicked answers the user only: a box ticked by code would not update the convert button.
        connect(Box, &QCheckBox::clicked, this, &TFormJHenkan::ClassClicked);
    }
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonConvert);
    Buttons->addWidget(ButtonCancel);
    Layout->addLayout(Buttons);
    connect(ButtonConvert, &QPushButton::clicked, this, &TFormJHenkan::ConvertClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormJHenkan::ClassClicked() {
    ButtonConvert->setEnabled(CheckDigits->isChecked() || CheckLetters->isChecked() || CheckKatakana->isChecked() ||
                              CheckSymbols->isChecked());
}

void TFormJHenkan::ConvertClick() {
    // The target may be closed while this dialog is open; FTarget then reads null. If there is no
    // editor window nothing is converted, yet the dialog still closes. A direction other than 1
    // means half width.
    if (TTabEditorBasicForm* Window = AsEditorWindow(FTarget))
        ConvertSelectionClasses(Window->GetActiveEditor(), CheckDigits->isChecked(), CheckLetters->isChecked(),
                                CheckKatakana->isChecked(), CheckSymbols->isChecked(), FDirection == 1);
    accept();
}
