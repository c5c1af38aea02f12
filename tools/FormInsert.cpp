#include "FormInsert.h"

#include "FlatButtons.h"
#include "StringHelpers.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TFormInsert::TFormInsert(TPinlBasicForm* Form) : TFormOwnedForm(Form, Form, true) {
    setObjectName(QStringLiteral("FormInsert"));
    setWindowTitle(QStringLiteral("指定場所に文字列挿入"));
    auto* TextLabel = new QLabel(QStringLiteral("挿入文字"), this);
    Edit1 = new QLineEdit(this);
    RadioGroup1 = new QGroupBox(QStringLiteral("挿入場所"), this);
    Places = new QButtonGroup(this);
    auto* Radios = new QVBoxLayout(RadioGroup1);
    int Index = 0;
    for (const char16_t* Caption : {u"行頭", u"行末", u"指定バイト数", u"指定文字数"}) {
        auto* Radio = new QRadioButton(QString::fromUtf16(Caption), RadioGroup1);
        Places->addButton(Radio, Index++);
        Radios->addWidget(Radio);
    }
    Places->button(0)->setChecked(true);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(0, std::numeric_limits<int>::max());
    SpinEdit1->setValue(0);
    SpinEdit1->setEnabled(false);
    ButtonInsert = new TSpTBXMorvaButton(this);
    ButtonInsert->setText(QStringLiteral("挿入実行"));
    ButtonInsert->setEnabled(false);
    ButtonCancel = new TSpTBXMorvaButton(this);
    ButtonCancel->setText(QStringLiteral("キャンセル"));

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(TextLabel);
    Layout->addWidget(Edit1);
    Layout->addWidget(RadioGroup1);
    Layout->addWidget(SpinEdit1);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonInsert);
    Buttons->addWidget(ButtonCancel);
    Layout->addLayout(Buttons);

    connect(Places, &QButtonGroup::idClicked, this, [this] { PlaceChanged(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ButtonInsert->setEnabled(!Edit1->text().isEmpty()); });
    connect(ButtonInsert, &QPushButton::clicked, this, [this] { Execute(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TFormInsert::PlaceChanged() {
    const bool ByNumber = Places->checkedId() >= 2;
    SpinEdit1->setEnabled(ByNumber);
    if (ByNumber)
        SpinEdit1->setFocus();
    else
        Edit1->setFocus();
}

void TFormInsert::Execute() {
    if (Edit1->text().isEmpty())
        return;
    Text = WideToLocaleSJIS(Edit1->text());
    Mode = Places->checkedId();
    Count = Mode >= 2 ? SpinEdit1->value() : 0;
    accept();
}

void TFormInsert::Cancel() {
    Mode = -1;
    Text.clear();
    reject();
}

void TFormInsert::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        if (ButtonInsert->isEnabled())
            Execute();
        return;
    }
    // Escape closes without storing anything.
    TFormOwnedForm::keyPressEvent(Event);
}
