#pragma once
// The about box: product name, version, user and computer, system, the maker's two addresses, and
// the regular-expression library's version when it can be loaded (the window then grows by the
// height of its copyright line).
#include "base/forms/OwnedForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TURLLabel;

class TAboutBox : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TAboutBox(TPinlBasicForm* Owner);

    // The height of the window as designed, without the library's copyright line.
    static constexpr int kDesignHeight = 300;

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Comments;
    QLabel* Copyright;
    QLabel* Version;
    QGroupBox* GroupBox1;
    QLabel* LabelUser;
    QLabel* LabelOS;
    TURLLabel* URLLabelMail;
    TURLLabel* URLLabelWeb;
    QLabel* LabelOnigVersion;
    QLabel* LabelOnigCopyright;
    QPushButton* OKButton;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
