/*
 * Shows how many bytes the editor's document takes in a chosen encoding and line end. Editor, and
 * DocumentName if wanted, must be set before the form is shown, as FormShow reads them to
 * preselect the document's own settings and counts at once. Later choices in the two boxes change
 * nothing until the run button calls Calculate.
 */
#include "editor/FileByteForm.h"

#include "base/forms/BasicForm.h"
#include "editor/EncodedWriter.h"
#include "encoding/EncodingCodes.h"
#include "base/filedialogs/EncodingLists.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorBase.h"
#include "base/controls/NumberEdit.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TFileByteForm::TFileByteForm(TPinlBasicForm* Form) : TFormOwnedForm(Form, Form, true) {
    setObjectName(QStringLiteral("FileByteForm"));
    setWindowTitle(QStringLiteral("ファイルのバイト数計算"));
    Label1 = new QLabel(QStringLiteral("バイト数"), this);
    NumberEdit1 = new TTBXMorvaNumberEdit(this);
    NumberEdit1->setReadOnly(true);
    NumberEdit1->SetComma(true);
    NumberEdit1->setText(QStringLiteral("0"));
    TBXMorvaLabel2 = new QLabel(this);
    auto* Settings = new QGroupBox(QStringLiteral("設定"), this);
    Label94 = new QLabel(QStringLiteral("文字コード"), Settings);
    ComboBoxCode = new TMorvaSPTBXComboBox(Settings);
    Label98 = new QLabel(QStringLiteral("改行コード"), Settings);
    ComboBoxCr = new TMorvaSPTBXComboBox(Settings);
    auto* SettingsGrid = new QGridLayout(Settings);
    SettingsGrid->addWidget(Label94, 0, 0);
    SettingsGrid->addWidget(ComboBoxCode, 0, 1);
    SettingsGrid->addWidget(Label98, 1, 0);
    SettingsGrid->addWidget(ComboBoxCr, 1, 1);
    CoolFlatButton2 = new TSpTBXMorvaButton(this);
    CoolFlatButton2->setText(QStringLiteral("実行"));
    CoolFlatButton1 = new TSpTBXMorvaButton(this);
    CoolFlatButton1->setText(QStringLiteral("閉じる"));
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(Label1, 0, 0);
    Grid->addWidget(NumberEdit1, 0, 1);
    Grid->addWidget(TBXMorvaLabel2, 1, 0, 1, 2);
    Grid->addWidget(Settings, 2, 0, 1, 2);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(CoolFlatButton2);
    Buttons->addWidget(CoolFlatButton1);
    Grid->addLayout(Buttons, 3, 0, 1, 2);
    // The order of both lists matters: Calculate turns the position in the first into a stored
    // code and takes the position in the second plus 1 as the line end.
    FillEncodingList(*ComboBoxCode);
    FillLineEndList(*ComboBoxCr);
    connect(CoolFlatButton2, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(CoolFlatButton1, &QPushButton::clicked, this, [this] { close(); });
}

void TFileByteForm::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    // Runs on each show event, so a form shown again takes up the editor's present encoding, line
    // end and name.
    FormShow();
}

void TFileByteForm::FormShow() {
    if (!Editor)
        return;
    // A name that is not in the list gives -1 and clears the choice; Calculate then counts with
    // code 0.
    ComboBoxCode->setCurrentIndex(ComboBoxCode->findText(Editor->GetEncodingNameW()));
    SelectLineEnd(*ComboBoxCr, Editor->FLineEnd);
    const QString Name = DocumentName.isEmpty() ? Editor->FFileName : DocumentName;
    QFont Font = TBXMorvaLabel2->font();
    // The name is shortened to the label's width, taken as at least 40 so that a still narrow
    // label leaves some of it; the tooltip has it in full.
    TBXMorvaLabel2->setText(MinimizeNameW(Name, Font, std::max(40, TBXMorvaLabel2->width())));
    TBXMorvaLabel2->setToolTip(Name);
    Calculate();
}

void TFileByteForm::Calculate() {
    if (!Editor)
        return;
    const int Index = ComboBoxCode->currentIndex();
    const int Code = Index >= 0 ? EncodingIndexToCode(Index) : 0;
    // The first entry, position 0, becomes line end 1, CR LF. With nothing chosen -1 becomes 0,
    // which the encoder also takes as CR LF.
    const qint64 Size = GetEncodedSize(Editor->GetDocumentText(true), Code, ComboBoxCr->currentIndex() + 1);
    NumberEdit1->SetValue(static_cast<long double>(Size));
}
