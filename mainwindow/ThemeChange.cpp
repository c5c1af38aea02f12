/*
 * Switches the program to the theme named in the settings, then recolours the main window and
 * refreshes the tab images. The theme is set before anything is redrawn.
 */
#include "mainwindow/ThemeChange.h"

#include "base/windows/FormBroadcast.h"
#include "base/hooks/NeighbourServices.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/WindowTheme.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TabButtonImages.h"
#include "mainwindow/WindowRefresh.h"
#include "settings/PrefsVariables.h"

void ApplyTheme(bool Broadcast) {
    // A name the table does not hold leaves the theme as it is.
    TBXSetTheme(QString::fromStdString(Prefs.FThemeString));
    ApplyThemeToWindow(GetMainForm());
    // Another kind of main window, or none, simply skips the tab buttons.
    if (auto* Main = qobject_cast<TKestMainForm*>(MainWindowForm.data()))
        UpdateTabButtonImages(*Main);
    RefreshTabItemImages();
    if (Broadcast)
        BroadcastToEditorWindows(WM_THEMECHANGED, true);
}
