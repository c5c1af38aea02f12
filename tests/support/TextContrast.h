#pragma once
// How readable a window's texts are: every enabled control's text is rendered once as shown and once
// left out, and the pixels the text changed give its ink and the background under it.
#include <QString>

#include <vector>

class QWidget;

struct TTextContrast {
    QString Control; // class and object name
    QString Text;
    double Ratio;    // the best contrast between an ink pixel and the background under it (1-21)
};

// The shown, enabled texts of Window (buttons, labels, group titles, tabs, edits and lists) with their
// contrast. A text that changes no pixel (hidden behind another control) is left out.
std::vector<TTextContrast> TextContrasts(QWidget& Window);
// The contrast ratio of two colours by their relative luminance.
double ContrastRatio(unsigned First, unsigned Second);
