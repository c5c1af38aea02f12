/*
 * Asks a question whose buttons each store their answer in Choice and accept the dialog, so the
 * answer is read after closing. Choice is not reset on showing, so a reused form keeps its last
 * answer.
 */
#include "services/FormSameFile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormSameFile::TFormSameFile(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, true) {
    setObjectName(QStringLiteral("FormSameFile"));
    setWindowTitle(QStringLiteral("動作選択"));
    auto* Layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Layout->addWidget(Label1);
    Button1 = AddChoiceButton(QStringLiteral("閉じてから開く(&L)"), ReopenChoice);
    Button2 = AddChoiceButton(QStringLiteral("アクティブにする(&A)"), ActivateChoice);
    Button3 = AddChoiceButton(QStringLiteral("何もしない(&N)"), NothingChoice);
}

QPushButton* TFormSameFile::AddChoiceButton(const QString& Caption, int Value) {
    auto* Button = new QPushButton(Caption, this);
    Button->setAutoDefault(false);
    // Needs the layout the constructor creates first; layout() is null before that.
    layout()->addWidget(Button);
    connect(Button, &QPushButton::clicked, this, [this, Value] {
        // Stored before accept(), so code reacting to the close already sees the answer.
        Choice = Value;
        accept();
    });
    return Button;
}

void TFormSameFile::showEvent(QShowEvent* Event) {
    Label1->setText(QStringLiteral("開いているファイルを再度開こうとしています。\n") + QStringLiteral("Quillet") +
                    QStringLiteral("は同じファイルを複数表示できません。"));
    TFormOwnedForm::showEvent(Event);
}
