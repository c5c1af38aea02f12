#pragma once
// The dialog after a load whose automatic detection could not choose between two encodings: the
// start of the file decoded both ways, side by side, and a button for each. Cancelling leaves an
// untitled page where the file was.
#include "base/forms/OwnedForm.h"

#include <QPointer>

#include <cstdint>

class QLabel;
class TMorvaEditorSP;
class TSpTBXMorvaButton;
class TTabEditorBasicForm;

class TFrmWorryEncode : public TFormOwnedForm {
    Q_OBJECT
public:
    TFrmWorryEncode(TTabEditorBasicForm* Owner, const QString& Message, const QString& Text2, const QString& Text1,
                    std::uint8_t Code2, std::uint8_t Code1, TMorvaEditorSP* Editor);

    QLabel* Image1;
    QLabel* Label2; // the message
    QLabel* Label3; // the first candidate's name
    QLabel* Label4; // the second candidate's name
    TMorvaEditorSP* EncodeEditor1;
    TMorvaEditorSP* EncodeEditor2;
    TSpTBXMorvaButton* CoolFlatButton1; // the first candidate
    TSpTBXMorvaButton* CoolFlatButton2; // the second candidate
    TSpTBXMorvaButton* CoolFlatButton3; // "キャンセル"
    const std::uint8_t Code1, Code2;

    void FormShow();
    // Reads the file again in the encoding and closes.
    void Reopen(int Encoding);

public slots:
    // Cancel and Escape: the page becomes an untitled document.
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QPointer<TTabEditorBasicForm> FWindow;
    QPointer<TMorvaEditorSP> FEditor;
    QString FMessage, FText1, FText2;
};
