#pragma once
// The main window's settings layer: the settings parts (manager, editor properties, loaders), the
// status bar, loading the settings at creation, telling every window that they changed, and the
// key-macro state broadcast.
#include "base/system/HtmlHelp.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "settings/SettingsParts.h"

class QStatusBar;
class TMorvaKeyMacro;
class TSpTBXMorvaStatusLabel;

class TFormQuilletHidden : public TKestBasicHiddenForm, public TQuilletSettingsParts {
    Q_OBJECT
public:
    explicit TFormQuilletHidden(QWidget* Parent = nullptr);

    QStatusBar* TBXMorvaToolStatusBar1;
    // The key-macro recorder every editor window's macro commands use.
    TMorvaKeyMacro* KeyMacro1;
    // Help requests go to the help file; one that cannot be shown says why in a box.
    std::unique_ptr<THTMLHelp> HTMLHelp1;
    // The status items by name: LabelMessage, TBXLabelSelLength, TBXLabelWideSelCount, TBXSubPrefs,
    // TBXFountain, TBXLabelMoji, TBXLabelICr, TBXLabelShare, TBXLabelINS, TBXLabelIME, TBXLabelCaps,
    // TBXLabelNum.
    TSpTBXMorvaStatusLabel* StatusItem(const QString& Name) const;

    // The first load at creation reads everything with the histories; later ones reload.
    void LoadSettings() override;
    // Sends WM_PREFSCHANGED to every form, in form order; the last result.
    LRESULT BroadcastPrefsChanged();
    // The key macro started or stopped recording: WM_MACROSTATE to every ready editor window.
    void KeyMacro1Change();
    // The file type of the backup copy's dialog changed.
    void BackupDialog1TypeChange(TApCustomOpenLiteDialogW& BackupDialog1);

private:
    bool FSettingsLoaded = false;
};

// The main window's key-macro recorder; null while there is none.
TMorvaKeyMacro* MainKeyMacro();
