#pragma once
// The grep window's own settings under "\Software\Morva\Sift7\MAIN" (decimal numbers kept as
// strings), the values it reads from the editor's key, and where the window opens.
#include <QRect>
#include <QString>

struct TGrepWindowSettings {
    int State = 0; // 2: the window was maximised
    int Left = 0, Top = 0;
    int Width = 740, Height = 600;
    int TabCount = 1; // index in the tab-width list: 1 is "3"
};

// A value that is missing or no number keeps its default; a store that cannot be read keeps them all.
TGrepWindowSettings LoadGrepWindowSettings();
// Failures are ignored.
void SaveGrepWindowSettings(const TGrepWindowSettings& Settings);

struct TGrepWindowPlacement {
    bool Maximized = false;
    QRect Geometry; // when not maximised
};
// Maximised for "State" 2, whatever else is stored; otherwise the stored size at the stored place,
// moved right and down to the work area's left and top edges when it lies beyond them.
TGrepWindowPlacement GrepWindowPlacement(const TGrepWindowSettings& Settings, const QRect& WorkArea);

// The theme the editor uses (its key's "MAIN\FThemeString"), "Office11Adaptive" when none is stored.
QString ReadEditorThemeName();
// The theme picked in the grep window, written to its own key.
void WriteGrepThemeName(const QString& Name);
