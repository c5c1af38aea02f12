/*
 * Tells the user that a document's encoding conversion went wrong and offers buttons to read it
 * again in another encoding. The constructor builds a button per entry of kReopenButtons, FormShow
 * fills in the editor's error and marks the choices, and a click goes to Reopen or rejects the
 * dialog.
 */
#include "mainwindow/UnitReOpenEncode.h"

#include "base/messages/MessageSounds.h"
#include "services/WindowAccess.h"
#include "tools/EncodingChoice.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>

TFrmReOpenEncode::TFrmReOpenEncode(TTabEditorBasicForm* Owner, TMorvaEditorSP* Editor)
    : TFormOwnedForm(Owner, Owner, false), FWindow(Owner), FEditor(Editor) {
    setObjectName(QStringLiteral("FrmReOpenEncode"));
    setWindowTitle(QStringLiteral("文字コード変換エラー"));
    Image1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label1 = new QLabel(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(Label2, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 1, 1, 2);
    for (std::size_t i = 0; i < kReopenButtons.size(); ++i) {
        auto* button = new TSpTBXMorvaButton(this);
        button->setObjectName(QStringLiteral("CoolFlatButton%1").arg(i + 1));
        button->setText(QString::fromUtf16(kReopenButtons[i].Caption));
        // Keeps a merely focused button from becoming the default; FormShow names the default
        // itself.
        button->setAutoDefault(false);
        CoolFlatButtons[i] = button;
        // Two buttons to a row below the texts: index 0 lands in row 2, column 1, and index 3 in
        // row 3, column 2.
        grid->addWidget(button, 2 + int(i) / 2, 1 + int(i) % 2);
        const int encoding = kReopenButtons[i].Encoding;
        connect(button, &QPushButton::clicked, this, [this, encoding] {
            if (encoding < 0)
                reject();
            else
                Reopen(encoding);
        });
    }
}

void TFrmReOpenEncode::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    FormShow();
}

void TFrmReOpenEncode::FormShow() {
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    if (!FEditor)
        return;
    Label2->setText(FEditor->FErrorText);
    Label1->setText(ReopenVerdictText(FEditor->FDetectedEncoding));
    // The encoding that was asked for is not offered again. If the detected one is that same
    // encoding, its button is off and no default is set here.
    if (const int asked = ReopenButtonIndex(FEditor->FRequestedEncoding); asked >= 0)
        CoolFlatButtons[std::size_t(asked)]->setEnabled(false);
    if (const int found = ReopenButtonIndex(FEditor->FDetectedEncoding);
        found >= 0 && CoolFlatButtons[std::size_t(found)]->isEnabled()) {
        CoolFlatButtons[std::size_t(found)]->setDefault(true);
        CoolFlatButtons[std::size_t(found)]->setFocus();
    }
    BeepForMessage(0);
}

void TFrmReOpenEncode::Reopen(int Encoding) {
    // The dialog closes with accept even when there is no window or editor and nothing is
    // reloaded.
    if (FWindow && FEditor)
        ReloadDocument(*FWindow, FEditor, Encoding, false);
    accept();
}
