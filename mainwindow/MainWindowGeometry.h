#pragma once
// The main window's remembered state, place and size, read at the next start.
#include <QRect>

#include <optional>

struct TMainWindowGeometry {
    // 2 when the window is maximised, else 0.
    int WindowState = 0;
    // Only for a window in the normal state: its place and size; a rolled-up window gives the
    // height it rolls down to.
    std::optional<QRect> Frame;
    // Whether the platform told the window where it is (Wayland never does): without that, only the
    // size is written and the place stored last stays.
    bool PlaceKnown = true;
};

TMainWindowGeometry MainWindowGeometry(bool Maximized, bool Minimized, const QRect& Frame, bool Shaded,
                                       int UnshadedHeight);

// Section Oya of the program's key: FWindowState, and with a place FSizeYoko and FSizeTate, and
// FIchiTate and FichiYoko when the place is known. Nothing is written when the key cannot be opened.
void WriteMainWindowGeometry(const TMainWindowGeometry& Geometry);
