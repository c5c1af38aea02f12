#pragma once
// The folder chooser: an instruction text, the folder tree below a root (a folder, a special
// folder, or the whole file system), a status line and OK and Cancel. A form named in the
// parameters can stand in place of the tree; OnCanClose can keep the dialog open after OK.
#include "base/filedialogs/LiteDialog.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class TShellTreeViewQu;

enum TApSpecShellFolder {
    ftNone, ftRecycleBin, ftCommonDesktopDir, ftCommonPrograms, ftCommonStartMenu, ftCommonStartup, ftControls,
    ftDesktop, ftDesktopDir, ftDrives, ftFonts, ftNethood, ftNetwork, ftPersonal, ftFavorites, ftPrinters,
    ftPrograms, ftRecent, ftSendTo, ftStartMenu, ftStartup, ftTemplates
};
enum TApDlgSelectionType { stStandard, stCustom };
// Browse options; those without a meaning here are kept for the callers' settings.
enum TApBrowseForFolderFlag {
    ffBrowseForComputer = 1, ffBrowseForPrinter = 2, ffDontGoBelowDomain = 4, ffReturnFSAncestors = 8,
    ffReturnOnlyFSDirs = 16, ffStatusText = 32
};
enum TApBrowseForFolderFlagEx {
    ffNoNewFolderButton = 1, ffNewDialogStyle = 2, ffEditBox = 4, ffIncludeFiles = 8, ffIncludeUrls = 16,
    ffValidate = 32, ffShareable = 64
};

// The folder a special folder stands for here; empty for those that have none on this system.
QString SpecialFolderPath(TApSpecShellFolder Folder);

class TMorvaUnicodeFolderDialog : public QObject, public ILiteDialog {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TCanCloseEvent = std::function<void(QObject* Sender, bool& CanClose)>;

    explicit TMorvaUnicodeFolderDialog(QObject* Owner = nullptr);
    ~TMorvaUnicodeFolderDialog() override;

    // The instruction above the tree and the window caption.
    QString Text, Title;
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& Value);
    TApSpecShellFolder SpecialIniFolder() const { return FSpecialIniFolder; }
    void SetSpecialIniFolder(TApSpecShellFolder Value);
    QString StatusText() const { return FStatusText; }
    void SetStatusText(const QString& Value);
    int Options = ffReturnOnlyFSDirs;
    int OptionsEx = 0;
    TApDlgSelectionType SelectionType() const { return FSelectionType; }
    void SetSelectionType(TApDlgSelectionType Value);
    QPointer<QWidget> ParentForm;
    TNotifyEvent OnSelectionChange, OnShow, OnClose;
    TCanCloseEvent OnCanClose;

    // The chosen folder and its name after a successful Execute.
    QString Directory, DisplayName;
    // The folder selected while the dialog shows.
    QString SelectedPath;

    // Runs the dialog; True when a folder was chosen. Raises when the root cannot be found.
    bool Execute() override;
    // Selects Path in the shown dialog (from OnShow).
    void SetSelection(const QString& Path);
    TShellTreeViewQu* Tree() const { return FTree; }

    QWidget* DialogWindow() const override { return FDialog; }
    TShowCallback ShowCallback() const override { return FShowCallback; }
    void SetShowCallback(TShowCallback Callback) override { FShowCallback = std::move(Callback); }
    void PressButton(int Id) override;
    TApCustDlgParams& CustDlgParams() override { return FParams; }

private:
    QString ResolveRoot() const;
    void ApplySelectionType();
    void ShowTree(bool Flag);
    void ShowCustomForm(bool Flag);
    // OK: asks OnCanClose, then closes with the selected folder.
    void TryAccept();

    QString FInitialDir, FStatusText;
    TApSpecShellFolder FSpecialIniFolder = ftNone;
    TApDlgSelectionType FSelectionType = stStandard;
    TApCustDlgParams FParams;
    TShowCallback FShowCallback;
    QPointer<QDialog> FDialog;
    TShellTreeViewQu* FTree = nullptr;
    QLabel* FStatus = nullptr;
    QPointer<QWidget> FCustomForm;
};

// The folder dialog over Form while centring is on, else over the screen.
void BindFolderDialogToForm(TMorvaUnicodeFolderDialog& Dialog, QWidget* Form, bool AsPossibleCenter);
