/*
 * Asks for a piece of text and posts it to the editor window as Shift-JIS. Edit1Change keeps the
 * button in step with the text, and the button or Enter leads to CuteButton1Click, which posts and
 * closes. The caller gets no return value; the answer arrives as the message.
 */
#include "base/dialogs/StrInputDlg.h"

#include "base/forms/BasicForm.h"
#include "encoding/InputText.h"
#include "base/controls/FlatButtons.h"
#include "base/forms/GyoInfo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TStrInputDlg::TStrInputDlg(TPinlBasicForm* Form, WPARAM Target) : TFormOwnedForm(Form, Form, true), Target(Target) {
    setObjectName(QStringLiteral("StrInputDlg"));
    setWindowTitle(QStringLiteral("文字列の指定"));
    Label1 = new QLabel(QStringLiteral("指定文字列"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CuteButton1 = new TSpTBXMorvaButton(this);
    CuteButton1->setObjectName(QStringLiteral("CuteButton1"));
    CuteButton1->setText(QStringLiteral("実行"));
    CuteButton1->setEnabled(false);
    CuteButton2 = new TSpTBXMorvaButton(this);
    CuteButton2->setText(QStringLiteral("キャンセル"));
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(8, 8, 8, 8);
    Row->addWidget(Label1);
    Row->addWidget(Edit1, 1);
    Row->addWidget(CuteButton1);
    Row->addWidget(CuteButton2);
    resize(300, 56);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    Edit1->installEventFilter(this);
    connect(CuteButton1, &QPushButton::clicked, this, [this] { CuteButton1Click(); });
    connect(CuteButton2, &QPushButton::clicked, this, [this] { close(); });
}

void TStrInputDlg::FormCreated() {
    TFormOwnedForm::FormCreated();
    // Sets the button for the starting text, before any change has been signalled.
    Edit1Change();
}

// Trimming serves this test alone and leaves the text in the box as it is: two blanks keep the
// button disabled, a comma between blanks enables it.
void TStrInputDlg::Edit1Change() { CuteButton1->setEnabled(!Edit1->text().trimmed().isEmpty()); }

void TStrInputDlg::CuteButton1Click() {
    // The text goes out untrimmed, because blanks around it are part of what the user wants
    // inserted. Without a FocusWindow the dialog just closes.
    if (!Edit1->text().isEmpty() && FocusWindow)
        PostMessage(FocusWindow, WM_CONCATIGYOEND, Target, 0,
                    std::make_unique<TConcatiGyoEnd>(InputToSJIS(Edit1->text())));
    close();
}

bool TStrInputDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Edit1 && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        // While the button is disabled, Enter is not consumed here but goes on to the base class.
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && CuteButton1->isEnabled()) {
            CuteButton1Click();
            return true;
        }
    }
    return TFormOwnedForm::eventFilter(Watched, Event);
}

void ShowStringInputDialog(TPinlBasicForm* Form, WPARAM Target) {
    // A Target of 0 names no window to receive the text, so the dialog is not opened for it.
    if (!Form || Form->OwnerLocked() || Target == 0)
        return;
    (new TStrInputDlg(Form, Target))->show();
}
