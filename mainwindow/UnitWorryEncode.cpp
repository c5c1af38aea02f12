/*
 * Builds and runs the dialog that shows one text decoded in two ways and loads the document again
 * with the chosen encoding. The constructor only creates, connects and arranges the widgets;
 * texts, captions and the icon are filled in by FormShow when the dialog is shown. A candidate
 * button hands its code to Reopen, which reloads and accepts, while the cancel button goes to
 * reject, which resets the page and then closes. Window and editor are held through QPointer, so
 * both exits test them before use.
 */
#include "mainwindow/UnitWorryEncode.h"

#include "base/messages/MessageSounds.h"
#include "services/WindowAccess.h"
#include "tools/EncodingChoice.h"
#include "encoding/EncodingCodes.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace {

// A preview: read-only, without the line-number bar.
TMorvaEditorSP* NewPreview(QWidget* Parent, const char* Name) {
    auto* editor = new TMorvaEditorSP(Parent);
    editor->setObjectName(QString::fromLatin1(Name));
    editor->Leftbar()->SetVisible(false);
    editor->SetReadOnly(true);
    editor->setMinimumSize(280, 200);
    return editor;
}

// Scrolling one preview scrolls the other to the same top row and left column.
void FollowScrolling(TMorvaEditorSP* From, TMorvaEditorSP* To) {
    // The two previews are wired to each other, so a change set here may come back as a change
    // from the other side. Comparing first ends that echo: once both rows are equal, nothing more
    // is set.
    From->OnTopRowChange = [To](TEditor* Sender) {
        if (To->TopRow() != Sender->TopRow())
            To->SetTopRow(Sender->TopRow());
    };
    From->OnTopColChange = [To](TEditor* Sender) {
        if (To->TopCol() != Sender->TopCol())
            To->SetTopCol(Sender->TopCol());
    };
}

} // namespace

// Texts and codes arrive with the second candidate before the first, while the members and the
// widgets run first to second. The neighbouring arguments share a type, so a swapped pair would
// compile and label the previews wrongly.
TFrmWorryEncode::TFrmWorryEncode(TTabEditorBasicForm* Owner, const QString& Message, const QString& Text2,
                                 const QString& Text1, std::uint8_t Code2, std::uint8_t Code1, TMorvaEditorSP* Editor)
    : TFormOwnedForm(Owner, Owner, false), Code1(Code1), Code2(Code2), FWindow(Owner), FEditor(Editor),
      FMessage(Message), FText1(Text1), FText2(Text2) {
    setObjectName(QStringLiteral("FrmWorryEncode"));
    setWindowTitle(QStringLiteral("文字コード認識エラー"));
    Image1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    EncodeEditor1 = NewPreview(this, "EncodeEditor1");
    EncodeEditor2 = NewPreview(this, "EncodeEditor2");
    FollowScrolling(EncodeEditor1, EncodeEditor2);
    FollowScrolling(EncodeEditor2, EncodeEditor1);
    CoolFlatButton1 = new TSpTBXMorvaButton(this);
    CoolFlatButton1->setObjectName(QStringLiteral("CoolFlatButton1"));
    // Enter takes the first candidate. The other two buttons switch autoDefault off, so gaining
    // the focus does not make them the default button.
    CoolFlatButton1->setDefault(true);
    CoolFlatButton2 = new TSpTBXMorvaButton(this);
    CoolFlatButton2->setObjectName(QStringLiteral("CoolFlatButton2"));
    CoolFlatButton2->setAutoDefault(false);
    CoolFlatButton3 = new TSpTBXMorvaButton(this);
    CoolFlatButton3->setObjectName(QStringLiteral("CoolFlatButton3"));
    CoolFlatButton3->setText(QStringLiteral("キャンセル"));
    CoolFlatButton3->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, Qt::AlignTop);
    grid->addWidget(Label2, 0, 1, 1, 2);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addWidget(EncodeEditor1, 2, 1);
    grid->addWidget(EncodeEditor2, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CoolFlatButton1);
    buttons->addWidget(CoolFlatButton2);
    buttons->addWidget(CoolFlatButton3);
    grid->addLayout(buttons, 3, 1, 1, 2);
    // Inside the constructor the bare name Code1 is the parameter, which is gone by the time of a
    // click; this-> makes the lambda read the member.
    connect(CoolFlatButton1, &QPushButton::clicked, this, [this] { Reopen(this->Code1); });
    connect(CoolFlatButton2, &QPushButton::clicked, this, [this] { Reopen(this->Code2); });
    connect(CoolFlatButton3, &QPushButton::clicked, this, [this] { reject(); });
}

void TFrmWorryEncode::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    FormShow();
}

void TFrmWorryEncode::FormShow() {
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label3->setText(GetEncodingNameW(Code1, true));
    Label4->setText(GetEncodingNameW(Code2, true));
    CoolFlatButton1->setText(CandidateButtonCaption(Code1));
    CoolFlatButton2->setText(CandidateButtonCaption(Code2));
    // The file's text as each candidate encoding reads it, converted as a file is, not as typed text.
    EncodeEditor1->SetText(WideToSJIS(FText1));
    EncodeEditor2->SetText(WideToSJIS(FText2));
    Label2->setText(FMessage);
    BeepForMessage(0);
}

void TFrmWorryEncode::Reopen(int Encoding) {
    // If the window or the editor was destroyed in the meantime, nothing is reloaded and the
    // dialog still closes.
    if (FWindow && FEditor)
        ReloadDocument(*FWindow, FEditor, Encoding, false);
    accept();
}

void TFrmWorryEncode::reject() {
    // Reopen ends in accept and so does not pass through here; the page is reset only when the
    // user gives up both candidates.
    if (FWindow && FEditor)
        FWindow->ResetPageToUntitled(FEditor);
    TFormOwnedForm::reject();
}
