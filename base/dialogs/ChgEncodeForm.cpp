/*
 * Builds the conversion dialog and carries two codes through it. Showing it fills both lists and
 * selects the entries of EncodingCode and LineEndCode; the run button reads the selections back
 * and accepts, while the close button rejects and leaves the codes as they were. The caller
 * therefore sets both codes before showing the dialog.
 */
#include "base/dialogs/ChgEncodeForm.h"

#include "base/forms/BasicForm.h"
#include "base/filedialogs/EncodingLists.h"
#include "base/controls/FlatButtons.h"
#include "base/controls/ThemedComboBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

TFormChgEncode::TFormChgEncode(TPinlBasicForm* Form) : TFormOwnedForm(Form, Form, true) {
    setObjectName(QStringLiteral("FormChgEncode"));
    setWindowTitle(QStringLiteral("文字コード変換"));
    Label1 = new QLabel(QStringLiteral("文字コード"), this);
    Cmb = new TMorvaSPTBXComboBox(this);
    Label2 = new QLabel(QStringLiteral("改行コード"), this);
    Cmb2 = new TMorvaSPTBXComboBox(this);
    CoolFlatButton2 = new TSpTBXMorvaButton(this);
    CoolFlatButton2->setText(QStringLiteral("実行"));
    CoolFlatButton1 = new TSpTBXMorvaButton(this);
    CoolFlatButton1->setText(QStringLiteral("閉じる"));
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(Label1, 0, 0);
    Grid->addWidget(Cmb, 0, 1);
    Grid->addWidget(Label2, 1, 0);
    Grid->addWidget(Cmb2, 1, 1);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(CoolFlatButton2);
    Buttons->addWidget(CoolFlatButton1);
    Grid->addLayout(Buttons, 2, 0, 1, 2);
    connect(CoolFlatButton2, &QPushButton::clicked, this, [this] { Execute(); });
    connect(CoolFlatButton1, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormChgEncode::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    FormShow();
}

void TFormChgEncode::FormShow() {
    // Each list is filled before its entry is selected, because a combo box can only select an
    // entry it already has.
    FillEncodingList(*Cmb);
    Cmb->setCurrentIndex(EncodingCodeToIndex(EncodingCode));
    FillLineEndList(*Cmb2);
    SelectLineEnd(*Cmb2, LineEndCode);
}

void TFormChgEncode::Execute() {
    EncodingCode = EncodingIndexToCode(Cmb->currentIndex());
    // The list position plus one is the stored code: the first entry gives 1, the third 3.
    LineEndCode = Cmb2->currentIndex() + 1;
    accept();
}
