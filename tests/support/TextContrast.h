#pragma once
// How readable a window's texts and button glyphs are: every enabled control's text (or glyph) is
// rendered once as shown and once left out, and the pixels it changed give its ink and the background
// under it.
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
// The shown, enabled tool buttons of Window that show an image or an arrow in place of a text, with the
// contrast of that glyph against the button's face (Text names the button by its tool tip).
std::vector<TTextContrast> GlyphContrasts(QWidget& Window);
// The contrast ratio of two colours by their relative luminance.
double ContrastRatio(unsigned First, unsigned Second);
