#pragma once

#include <QToolBar>

#include <functional>
#include <utility>

// A toolbar whose buttons are made when it is first shown: a window that keeps it hidden never makes
// them. The actions it shows exist without it, so their shortcuts and enabling work from the start.
class TLazyToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;

    // Fill adds the buttons; it runs once, right before the toolbar first shows.
    void SetFill(std::function<void(QToolBar&)> Fill) { FFill = std::move(Fill); }

    void setVisible(bool Visible) override {
        if (Visible && FFill)
            std::exchange(FFill, nullptr)(*this);
        QToolBar::setVisible(Visible);
    }

private:
    std::function<void(QToolBar&)> FFill;
};
