/*
 * Asks where lines are to be cut and leaves the answer in public fields for the caller; nothing is
 * cut here. The chosen place decides which input is live, the number or the text, and the delete
 * button is enabled only while that input holds a usable value. Execute copies the controls into
 * the fields and accepts, while Cancel marks Mode and rejects.
 */
#include "tools/FormDEL.h"

#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "encoding/InputText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TFormDEL::TFormDEL(TPinlBasicForm* Form) : TFormOwnedForm(Form, Form, true) {
    setObjectName(QStringLiteral("FormDEL"));
    setWindowTitle(QStringLiteral("指定場所で削除"));
    Places = new QButtonGroup(this);
    RadioGroupPlace = AddRadioGroup(this, QStringLiteral("削除場所"), Places,
                                 {{u"指定バイト数", 2}, {u"指定文字数", 3}, {u"最初の文字", 4}});
    Directions = new QButtonGroup(this);
    RadioGroupDirection = AddRadioGroup(this, QStringLiteral("削除方向"), Directions, {{u"行頭から", 0}, {u"行末まで", 1}});
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(0, std::numeric_limits<int>::max());
    Edit1 = new QLineEdit(this);
    Edit1->setEnabled(false);
    ButtonDelete = NewButton(this, QStringLiteral("削除実行"));
    ButtonDelete->setEnabled(false);
    ButtonCancel = NewButton(this, QStringLiteral("キャンセル"));

    auto* Layout = new QVBoxLayout(this);
    auto* Groups = new QHBoxLayout;
    Groups->addWidget(RadioGroupPlace);
    Groups->addWidget(RadioGroupDirection);
    Layout->addLayout(Groups);
    Layout->addWidget(SpinEdit1);
    Layout->addWidget(Edit1);
    Layout->addLayout(ButtonRow({ButtonDelete, ButtonCancel}));

    // idClicked comes from user clicks only, so the enabled states set above stand until the first
    // click.
    connect(Places, &QButtonGroup::idClicked, this, [this] { PlaceChanged(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { UpdateButton(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateButton(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { Execute(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

// The radio ids are the Mode values themselves, so changing an id changes what the caller reads.
bool TFormDEL::ByText() const { return Places->checkedId() == 4; }

void TFormDEL::PlaceChanged() {
    SpinEdit1->setEnabled(!ByText());
    Edit1->setEnabled(ByText());
    if (ByText())
        Edit1->setFocus();
    else
        SpinEdit1->setFocus();
    UpdateButton();
}

void TFormDEL::UpdateButton() {
    ButtonDelete->setEnabled(ByText() ? !Edit1->text().isEmpty() : SpinEdit1->value() > 0);
}

void TFormDEL::Execute() {
    // Enter gets here without the button, so its enabled state serves as the check: with the
    // number at 0, Enter does nothing.
    if (!ButtonDelete->isEnabled())
        return;
    Mode = Places->checkedId();
    Direction = Directions->checkedId();
    // Example: place 2, number 5 and direction 1 give Mode 2, Direction 1, Count 5 and an empty
    // Text; place 4 gives Count -1 and the typed string in Shift_JIS.
    Count = ByText() ? -1 : SpinEdit1->value();
    Text = ByText() ? InputToSJIS(Edit1->text()) : std::string();
    accept();
}

void TFormDEL::Cancel() {
    // Only Mode changes; the other fields keep what they held.
    Mode = -1;
    reject();
}

void TFormDEL::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Execute();
        return;
    }
    // Escape closes without storing anything.
    TFormOwnedForm::keyPressEvent(Event);
}
