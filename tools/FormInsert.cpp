/*
 * Asks for a string and the place in a line where it goes, and keeps the answer in Mode, Text and
 * Count for the caller. The insert button and Enter both go through Execute, which fills those
 * members before accept() ends the modal run. The cancel button goes through Cancel, which marks
 * the result with Mode -1.
 */
#include "tools/FormInsert.h"

#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "encoding/InputText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TFormInsert::TFormInsert(TPinlBasicForm* Form) : TFormOwnedForm(Form, Form, true) {
    setObjectName(QStringLiteral("FormInsert"));
    setWindowTitle(QStringLiteral("指定場所に文字列挿入"));
    auto* TextLabel = new QLabel(QStringLiteral("挿入文字"), this);
    Edit1 = new QLineEdit(this);
    Places = new QButtonGroup(this);
    RadioGroup1 = AddRadioGroup(this, QStringLiteral("挿入場所"), Places,
                                {{u"行頭", 0}, {u"行末", 1}, {u"指定バイト数", 2}, {u"指定文字数", 3}});
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(0, std::numeric_limits<int>::max());
    SpinEdit1->setValue(0);
    SpinEdit1->setEnabled(false);
    ButtonInsert = NewButton(this, QStringLiteral("挿入実行"));
    ButtonInsert->setEnabled(false);
    ButtonCancel = NewButton(this, QStringLiteral("キャンセル"));

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(TextLabel);
    Layout->addWidget(Edit1);
    Layout->addWidget(RadioGroup1);
    Layout->addWidget(SpinEdit1);
    Layout->addLayout(ButtonRow({ButtonInsert, ButtonCancel}));

    connect(Places, &QButtonGroup::idClicked, this, [this] { PlaceChanged(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ButtonInsert->setEnabled(!Edit1->text().isEmpty()); });
    connect(ButtonInsert, &QPushButton::clicked, this, [this] { Execute(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Ids 2 and 3 need a number, so the spin box is enabled and focused for them; for the other places
// the focus goes back to the string.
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
    Text = InputToSJIS(Edit1->text());
    Mode = Places->checkedId();
    // With 5 left in the spin box and the line end chosen, Mode is 1 and Count is 0, so the unused
    // number is not passed on.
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
        // Enter is swallowed even while the string is empty, so it neither closes the dialog nor
        // reaches the base class.
        if (ButtonInsert->isEnabled())
            Execute();
        return;
    }
    // Escape closes without storing anything.
    TFormOwnedForm::keyPressEvent(Event);
}
