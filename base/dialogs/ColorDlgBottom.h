#pragma once
// The strip below the colour dialog: a button, right under the dialog's own add-to-custom-colours
// button, that adds the standard editor background colour to the custom colours.
#include "base/filedialogs/BaseDialogForm.h"

#include <QPointer>

class QColorDialog;
class TSpTBXMorvaButton;

class TFormColorDlgBottom : public TFormBaseDialog {
    Q_OBJECT
public:
    explicit TFormColorDlgBottom(QWidget* Parent = nullptr);

    QPointer<QColorDialog> Dialog;
    TSpTBXMorvaButton* BtnEditorBack;
    // Lines the button up with the dialog's add button.
    void FormShow();
    void BtnEditorBackClick();

protected:
    void showEvent(QShowEvent* Event) override;
};
