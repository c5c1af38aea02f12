#pragma once
// The entry of one row of a file-dialog filter list: a display name and its extension patterns.
// "設定" is possible only while both texts hold more than blanks.
#include "base/windows/NeoSDIDialog.h"

class QLineEdit;
class TSpTBXMorvaButton;

class TFormDlgExt : public TNeoSDIDialog {
    Q_OBJECT
public:
    explicit TFormDlgExt(QWidget* Owner);

    QLineEdit* EditName;      // "表示名"
    QLineEdit* EditExtension; // "拡張子"
    TSpTBXMorvaButton* BtnOK;
    TSpTBXMorvaButton* BtnCancel;
    // Set when the dialog was closed with "設定".
    bool Result = false;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void UpdateOK();
};
