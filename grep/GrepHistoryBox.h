#pragma once
// An editable box of the grep window with a history under it: its drop-down list is filled afresh
// each time it opens, so a run of another grep window shows up in this one's lists too.
#include <QComboBox>

#include <functional>

class TGrepHistoryBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Runs just before the list opens; it refills the list.
    std::function<void()> OnDropDown;

    void showPopup() override {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};
