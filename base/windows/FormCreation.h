#pragma once
// What every form base does when it is made: the forms' own font, and a creation step that runs once
// after every constructor of the form has finished, so that it reaches the overrides of the form's
// own class. It runs when the form is first polished, which is at the latest just before it is
// first shown.
#include "base/controls/ThemeFonts.h"

#include <QEvent>
#include <QFont>
#include <QWidget>

// The Japanese sans face at 12 pixels.
inline void SetFormFont(QWidget& Form) {
    QFont Font(TahomaFaceName());
    Font.setPixelSize(12);
    Form.setFont(Font);
}

template <class TForm> class TCreatedOnPolish : public TForm {
public:
    using TForm::TForm;

protected:
    virtual void FormCreated() {}

    bool event(QEvent* Event) override {
        const bool Result = TForm::event(Event);
        if (Event->type() == QEvent::Polish && !FCreated) {
            FCreated = true;
            FormCreated();
        }
        return Result;
    }

private:
    bool FCreated = false;
};
