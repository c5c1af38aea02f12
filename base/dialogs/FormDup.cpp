/*
 * Asks for the key rule and the case option and leaves the answer in two public fields for the
 * caller to read. The constructor builds the controls and connects the two buttons; the keyboard
 * handler leads to the same two methods as the buttons. Execute copies the controls into the
 * fields before it accepts, while CloseWithoutKey marks the answer as absent before it rejects.
 */
#include "base/dialogs/FormDup.h"

#include "base/forms/BasicForm.h"
#include "base/controls/FlatButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

TFormDup::TFormDup(TPinlBasicForm* Form) : TFormOwnedForm(Form, Form, true) {
    setObjectName(QStringLiteral("FormDup"));
    setWindowTitle(QStringLiteral("重複キー選択"));
    auto* Options = new QGroupBox(QStringLiteral("オプション"), this);
    RadioGroup1 = new QGroupBox(QStringLiteral("チェックキー"), Options);
    RadioItems = new QButtonGroup(this);
    auto* Radios = new QVBoxLayout(RadioGroup1);
    const char16_t* const Items[] = {u"行全体", u"最初のカンマまで", u"2つ目のカンマで", u"最初のタブまで",
                                     u"2つ目のタブまで", u"最初の連続スペースまで", u"2つ目の連続スペースまで"};
    // The button id is the position in Items and later becomes KeyIndex, so reordering the
    // captions changes which rule a choice stands for: the fourth caption gets id 3, the first
    // tab.
    int Index = 0;
    for (const char16_t* Item : Items) {
        auto* Radio = new QRadioButton(QString::fromUtf16(Item), RadioGroup1);
        RadioItems->addButton(Radio, Index++);
        Radios->addWidget(Radio);
    }
    // With no button checked, checkedId() would give -1, the same value that means closed without
    // a key.
    RadioItems->button(0)->setChecked(true);
    CheckBoxLS = new QCheckBox(QStringLiteral("大・小文字の区別"), Options);
    auto* OptionsLayout = new QVBoxLayout(Options);
    OptionsLayout->addWidget(RadioGroup1);
    OptionsLayout->addWidget(CheckBoxLS);
    CoolFlatButton2 = new TSpTBXMorvaButton(this);
    CoolFlatButton2->setText(QStringLiteral("実行"));
    CoolFlatButton1 = new TSpTBXMorvaButton(this);
    CoolFlatButton1->setText(QStringLiteral("閉じる"));
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(CoolFlatButton2);
    Buttons->addWidget(CoolFlatButton1);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Options);
    Layout->addLayout(Buttons);
    connect(CoolFlatButton2, &QPushButton::clicked, this, [this] { Execute(); });
    connect(CoolFlatButton1, &QPushButton::clicked, this, [this] { CloseWithoutKey(); });
}

void TFormDup::Execute() {
    // Both fields are set before accept(), so they are complete when the dialog ends.
    KeyIndex = RadioItems->checkedId();
    CaseSensitive = CheckBoxLS->isChecked();
    accept();
}

void TFormDup::CloseWithoutKey() {
    KeyIndex = -1;
    reject();
}

void TFormDup::keyPressEvent(QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Execute();
        return;
    case Qt::Key_Escape:
        // Escape takes the same way as the close button, so KeyIndex is reset here as well.
        CloseWithoutKey();
        return;
    default:
        TFormOwnedForm::keyPressEvent(Event);
    }
}
