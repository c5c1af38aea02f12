/*
 * Builds the two closing questions in code and leaves the answer in a public field for the caller
 * to read after the dialog ends. In the tray question each button stores its own value; in the
 * exit question only the yes button changes the answer. Both share the icon row and the
 * default-button helper, and both set the focus and sound the beep when shown, not when built.
 */
#include "mainwindow/ExitDialogs.h"

#include "base/messages/MessageSounds.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kQuestionSound = 3;

// The system's question icon beside the text.
QHBoxLayout* QuestionRow(QWidget* Dialog, QLabel* Text) {
    // Created without a parent: the caller must add the row to a layout, which then takes
    // ownership of it.
    auto* Row = new QHBoxLayout;
    auto* Icon = new QLabel(Dialog);
    Icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Row->addWidget(Icon, 0, Qt::AlignTop);
    Row->addWidget(Text, 1);
    return Row;
}

void MakeDefault(QPushButton* Button) {
    Button->setDefault(true);
    Button->setFocus();
}

} // namespace

// Asks whether to exit, to go to the tray with or without closing the documents, or to cancel. The
// buttons are created by AddChoiceButton and stand in the row in the order of the list below.
TFormTaskTrayConfirm::TFormTaskTrayConfirm(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, true) {
    setObjectName(QStringLiteral("FormTaskTrayConfirm"));
    setWindowTitle(QStringLiteral("終了処理の選択"));
    auto* Layout = new QVBoxLayout(this);
    Label1 = new QLabel(InstanceTitle + QStringLiteral("を終了しますか？\nタスクトレイに格納しますか？"), this);
    Layout->addLayout(QuestionRow(this, Label1));
    auto* Buttons = new QHBoxLayout;
    Layout->addLayout(Buttons);
    ButtonExit = AddChoiceButton(QStringLiteral("終了(&E)"), ExitChoice);
    ButtonCloseAndStore = AddChoiceButton(QStringLiteral("閉じて格納(&C)"), CloseAndStoreChoice);
    ButtonStore = AddChoiceButton(QStringLiteral("格納(&T)"), StoreChoice);
    ButtonCancel = AddChoiceButton(QStringLiteral("キャンセル"), CancelChoice);
    for (QPushButton* Button : {ButtonExit, ButtonCloseAndStore, ButtonStore, ButtonCancel})
        Buttons->addWidget(Button);
}

QPushButton* TFormTaskTrayConfirm::AddChoiceButton(const QString& Caption, int Value) {
    auto* Button = new QPushButton(Caption, this);
    // In a QDialog, push buttons are auto-default unless told otherwise, and the focused one would
    // then take over the Enter key from the button that MakeDefault picked.
    Button->setAutoDefault(false);
    connect(Button, &QPushButton::clicked, this, [this, Value] {
        // Every choice ends in accept, the cancel button included, so the result of exec does not
        // tell them apart and the caller has to read Choice. Leaving without pressing a button
        // keeps the initial CancelChoice.
        Choice = Value;
        accept();
    });
    return Button;
}

QPushButton* TFormTaskTrayConfirm::DefaultButton() const {
    // Any other setting, including 4 for cancel, falls to the exit button.
    switch (Prefs.FExitStyleDefault) {
    case StoreChoice: return ButtonStore;
    case CloseAndStoreChoice: return ButtonCloseAndStore;
    default: return ButtonExit;
    }
}

void TFormTaskTrayConfirm::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    // Chosen at each showing, so the setting counts as it stands then and not as it was when the
    // dialog was built.
    MakeDefault(DefaultButton());
    BeepForMessage(kQuestionSound);
}

// Asks whether the program is to end. The check box is only created here: its state is neither
// loaded nor saved by this class, which leaves both to the user of the dialog.
TFormConfirmExit::TFormConfirmExit(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, true) {
    setObjectName(QStringLiteral("FormConfirmExit"));
    setWindowTitle(QStringLiteral("確認"));
    auto* Layout = new QVBoxLayout(this);
    Label1 = new QLabel(InstanceTitle + QStringLiteral("を終了しますか？"), this);
    Layout->addLayout(QuestionRow(this, Label1));
    ChkLastFikes = new QCheckBox(QStringLiteral("終了時のファイルを再現"), this);
    Layout->addWidget(ChkLastFikes);
    auto* Buttons = new QHBoxLayout;
    Layout->addLayout(Buttons);
    ButtonYes = new QPushButton(QStringLiteral("はい(&Y)"), this);
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton* Button : {ButtonYes, ButtonCancel}) {
        Button->setAutoDefault(false);
        Buttons->addWidget(Button);
    }
    // Only this path sets Answer to 1. The cancel button goes through reject and leaves the
    // initial 0, so here the dialog result and Answer agree.
    connect(ButtonYes, &QPushButton::clicked, this, [this] {
        Answer = 1;
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormConfirmExit::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    // Yes is the default at every showing; no setting is consulted, unlike in the tray question.
    MakeDefault(ButtonYes);
    BeepForMessage(kQuestionSound);
}
