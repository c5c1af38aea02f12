/*
 * Asks for one whole number and posts it to the editor window instead of returning it. The
 * constructor builds the controls with provisional captions, and FormCreated then puts in the
 * caller's captions, limits and starting value. Typing runs MemoGyoChange, which enables the
 * button through TextValue; the button or Enter runs BtnIdoClick, which checks the text once more
 * through TextValue, posts the result and closes.
 */
#include "base/dialogs/InputOwnedDialog.h"

#include "base/forms/BasicForm.h"
#include "encoding/EncodingCodes.h"
#include "base/controls/FlatButtons.h"
#include "base/forms/GyoInfo.h"
#include "base/controls/NumberEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

TInputOwnedDialog::TInputOwnedDialog(TPinlBasicForm* Form, std::string CaptionText, std::string LabelText,
                                     std::string ButtonText, int MinValue, int MaxValue, int InitialValue, int Kind,
                                     WPARAM Target)
    : TFormOwnedForm(Form, Form, true), CaptionText(std::move(CaptionText)), LabelText(std::move(LabelText)),
      ButtonText(std::move(ButtonText)), MinValue(MinValue), MaxValue(MaxValue), InitialValue(InitialValue),
      Kind(Kind), Target(Target) {
    // In this body the names CaptionText, LabelText and ButtonText mean the parameters, whose
    // contents were moved into the members above. The real captions are therefore set in
    // FormCreated, where the same names mean the members.
    setObjectName(QStringLiteral("InputOwnedDialog"));
    Label1 = new QLabel(QStringLiteral("行指定"), this);
    MemoGyo = new TTBXMorvaNumberEdit(this);
    MemoGyo->setObjectName(QStringLiteral("MemoGyo"));
    BtnIdo = new TSpTBXMorvaButton(this);
    BtnIdo->setText(QStringLiteral("移動"));
    BtnIdo->setEnabled(false);
    CancelBtn = new TSpTBXMorvaButton(this);
    CancelBtn->setText(QStringLiteral("キャンセル"));
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(8, 8, 8, 8);
    Row->addWidget(Label1);
    Row->addWidget(MemoGyo, 1);
    Row->addWidget(BtnIdo);
    Row->addWidget(CancelBtn);
    resize(260, 52);
    MemoGyo->OnChange = [this](QObject*) { MemoGyoChange(); };
    // Lets eventFilter see Enter before the number box handles it.
    MemoGyo->installEventFilter(this);
    connect(BtnIdo, &QPushButton::clicked, this, [this] { BtnIdoClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { close(); });
}

void TInputOwnedDialog::FormCreated() {
    TFormOwnedForm::FormCreated();
    setWindowTitle(SJISToWide(CaptionText));
    Label1->setText(SJISToWide(LabelText));
    BtnIdo->setText(SJISToWide(ButtonText));
    MemoGyo->SetMin(MinValue);
    MemoGyo->SetMax(MaxValue);
    // A starting value of 0 or less leaves the box empty, so the button starts disabled.
    MemoGyo->setText(InitialValue > 0 ? QString::number(InitialValue) : QString());
    EnteredValue = -1;
    // Digits only: the input method stays closed.
    MemoGyo->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Called directly so that the button state is right even if setting the text reported no
    // change.
    MemoGyoChange();
}

bool TInputOwnedDialog::TextValue(int& Value) const {
    bool Ok = false;
    // Parsed as 64 bits so that a number too large for int meets the limits unchanged: 4294967297
    // is refused as above MaxValue, where narrowing first could have turned it into 1. Value is
    // written only on success.
    const qlonglong Number = MemoGyo->text().trimmed().toLongLong(&Ok);
    if (!Ok || Number < MinValue || Number > MaxValue)
        return false;
    Value = int(Number);
    return true;
}

void TInputOwnedDialog::MemoGyoChange() {
    int Value = 0;
    BtnIdo->setEnabled(!MemoGyo->text().trimmed().isEmpty() && TextValue(Value));
}

void TInputOwnedDialog::BtnIdoClick() {
    int Value = 0;
    // The text is checked again here, so a refused text gives -1 whatever the state of the button.
    EnteredValue = TextValue(Value) ? Value : -1;
    // Since -1 marks a refusal, only numbers from 0 up are posted. Without a FocusWindow nothing
    // is sent, but the dialog still closes.
    if (EnteredValue >= 0 && FocusWindow)
        PostMessage(FocusWindow, WM_GYOINFO, Target, 0, std::make_unique<TGyoInfo>(Kind, EnteredValue));
    close();
}

bool TInputOwnedDialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == MemoGyo && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
            if (BtnIdo->isEnabled() && !MemoGyo->text().isEmpty())
                BtnIdoClick();
            // Enter is consumed even while the button is disabled, so it does nothing then and
            // does not reach the box or the base class.
            return true;
        }
    }
    return TFormOwnedForm::eventFilter(Watched, Event);
}

void ShowNumberInputDialog(TPinlBasicForm* Form, const std::string& Caption, const std::string& LabelText,
                           const std::string& ButtonText, int MinValue, int MaxValue, int InitialValue, int Kind,
                           WPARAM Target) {
    // Nothing is created or reported when the form is missing or locked.
    if (!Form || Form->OwnerLocked())
        return;
    auto* Dialog = new TInputOwnedDialog(Form, Caption, LabelText, ButtonText, MinValue, MaxValue, InitialValue,
                                         Kind, Target);
    Dialog->show();
}
