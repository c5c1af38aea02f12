#pragma once
// The settings the file dialogs and their panels read, copied in by the settings layer whenever
// the preferences load or change (the names are the settings' own).
#include <QString>

struct TFileDialogSettings {
    bool FPreView = true;      // preview the selected file
    int FPreSize = 5120;       // bytes previewed; 0 for the whole file
    bool FPreLeftbar = false;  // preview with the line-number bar
    bool FPreRuler = false;    // preview with the ruler
    bool FPreFountain = false; // preview in the colouring of the file's extension
    bool FBoolExtention = false; // add the default extension to a saved name without one
    QString FStrExtention = QStringLiteral("txt");
    bool FAsPossibleCenter = true; // dialogs over the form that opens them
    bool FTabSP = false;           // save: tab indents to blanks
    bool FDelEndTabSP = false;     // save: trailing blanks and tabs removed
    QString FLastDialogDir;
    // The long name of the default encoding of new and opened documents.
    QString DefaultEncodingName = QStringLiteral("Shift-JIS");
};

extern TFileDialogSettings FileDialogSettings;

// For the run of one file dialog: the dialog starts from the folder setting, and the folder its
// preview last looked in becomes the setting when the dialog is done.
class TLastDialogDirScope {
public:
    explicit TLastDialogDirScope(QString& Setting) : FSetting(Setting) { FileDialogSettings.FLastDialogDir = Setting; }
    ~TLastDialogDirScope() { FSetting = FileDialogSettings.FLastDialogDir; }
    TLastDialogDirScope(const TLastDialogDirScope&) = delete;
    TLastDialogDirScope& operator=(const TLastDialogDirScope&) = delete;

private:
    QString& FSetting;
};
