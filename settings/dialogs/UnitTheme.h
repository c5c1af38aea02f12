#pragma once
// The theme chooser: the registered themes in a sorted list, the one in use selected; applying stores
// the choice as FThemeString at once and hands it to the program.
#include "base/forms/OwnedForm.h"

#include <functional>

class QListWidget;
class QPushButton;

class TFormTheme : public TFormOwnedForm {
    Q_OBJECT
public:
    // ApplyToProgram makes the stored theme the program's (the main window's ApplyTheme).
    TFormTheme(TPinlBasicForm* Owner, std::function<void()> ApplyToProgram);

    QListWidget* ListBox1;
    QPushButton* ButtonApply;
    QPushButton* ButtonOK;
    QPushButton* ButtonClose;

    // FThemeString becomes the selected name, is written to the settings and applied.
    void ApplyTheme();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    std::function<void()> FApplyToProgram;
};
