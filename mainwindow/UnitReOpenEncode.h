#pragma once
// The dialog after a load whose conversion from the asked encoding failed: it names the encoding
// that detection finds and offers to read the file again in another one.
#include "base/forms/OwnedForm.h"

#include <QPointer>

#include <array>

class QLabel;
class TMorvaEditorSP;
class TSpTBXMorvaButton;
class TTabEditorBasicForm;

class TFrmReOpenEncode : public TFormOwnedForm {
    Q_OBJECT
public:
    // The editor's load result is read when the dialog shows.
    TFrmReOpenEncode(TTabEditorBasicForm* Owner, TMorvaEditorSP* Editor);

    QLabel* Image1;
    QLabel* Label2; // the load's message
    QLabel* Label1; // the verdict
    // CoolFlatButton1 to CoolFlatButton10, in the order of kReopenButtons.
    std::array<TSpTBXMorvaButton*, 10> CoolFlatButtons{};

    void FormShow();
    // Reads the file again in the encoding and closes.
    void Reopen(int Encoding);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QPointer<TTabEditorBasicForm> FWindow;
    QPointer<TMorvaEditorSP> FEditor;
};
