#pragma once
// The narrow bars beside the file dialogs: section headers in the manner of an outlook bar, of
// which one is open at a time; its entries (folders or files) fill the space between the headers,
// and choosing one turns the dialog to that folder or file.
#include "base/filedialogs/BaseDialogForm.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QToolBar;
class QVBoxLayout;
class TApCustomOpenLiteDialogW;
class TSpTBXMorvaButton;

// The lists the sections show, kept by the settings layer.
struct TDialogPanelLists {
    QStringList FavoriteFolders, RecentFolders, RecentFiles;
    // Folders shown in the desktop's file-manager windows and, at the same index, the name of the
    // window that shows each.
    QStringList ExplorerFolders, ExplorerWindows;
};
extern TDialogPanelLists DialogPanelLists;
// Set by the program: fills the lists from its own (favourites and histories) each time a panel
// shows a section, so the panels follow the lists as the user works.
extern std::function<void(TDialogPanelLists& Lists)> FillDialogPanelLists;
// Rebuilds ExplorerFolders and ExplorerWindows from the file managers that publish their windows'
// folders; empty where none does.
void ListExplorerFolders();

// Sections: 1 favourites, 2 folder history, 3 file history, 4 open folders.
class TDialogSectionPanel : public TFormBaseDialog {
    Q_OBJECT
public:
    TDialogSectionPanel(const char* Name, std::vector<int> Sections, QWidget* Parent = nullptr);

    // The dialog the panel serves in its dialog kind, 1 main open, 2 main save, 3 plain open.
    int DialogKind = 0;
    // For panels that act on one dialog directly.
    QPointer<TApCustomOpenLiteDialogW> Dialog;

    TSpTBXMorvaButton* Header(int Section) const;
    QToolBar* TBXDialogToolbar;
    // The open section, read from where the headers stand.
    int OpenSection() const;
    // Puts the headers where section Section is open.
    void ArrangeSections(int Section);
    // Opens a section unless it is open, and fills it.
    void OpenSectionClick(int Section);
    void FormShow();
    // Each fills its section's list while the panel shows.
    void ShowFavourites() { ShowSection(1); }
    void ShowFolderHistory() { ShowSection(2); }
    void ShowFileHistory() { ShowSection(3); }
    void ShowOpenFolders() { ShowSection(4); }
    // The header clicks.
    void TBXItem1Click() { OpenSectionClick(1); }
    void TBXItem2Click() { OpenSectionClick(2); }
    void TBXItem3Click() { OpenSectionClick(3); }
    void TBXButton4Click() { OpenSectionClick(4); }
    // The click of a section's header.
    using THeaderClick = void (TDialogSectionPanel::*)();
    static THeaderClick HeaderClick(int Section);
    virtual void FillList(const QStringList& List, int Section);
    // An entry was clicked: its hint is the full path.
    void ItemClick(QAction* Item);
    virtual void ItemChosen(const QString& Path) = 0;
    // The entries of the section's list.
    static const QStringList& SectionList(int Section);

protected:
    void showEvent(QShowEvent* Event) override;
    QAction* AddItem(const QString& Caption, const QString& Hint, int Section);
    void AddBlankItem(const QString& Caption);
    // Turns the panel's dialog to an existing file (its folder and name) or folder (empty name).
    void TurnDialogTo(const QString& Path);

private:
    void ShowSection(int Section);
    void RebuildLayout();
    std::vector<int> FSections;
    std::vector<TSpTBXMorvaButton*> FHeaders;
    std::vector<bool> FAtTop;
    QVBoxLayout* FLayout;
};

// The bar of the main open and save dialogs and the plain open dialog.
class TFormDialog : public TDialogSectionPanel {
    Q_OBJECT
public:
    explicit TFormDialog(QWidget* Parent = nullptr, const char* Name = "FormDialog");
    void ItemChosen(const QString& Path) override;
    // The message line of the editor panel below the dialog.
    void ShowPanelMessage(const QString& Text);
    void FolderDropped(const QString& Folder) override;
};

// The bar of the backup-folder dialog.
class TBackupDialog : public TFormDialog {
    Q_OBJECT
public:
    explicit TBackupDialog(QWidget* Parent = nullptr);
    void ItemChosen(const QString& Path) override;
    void FolderDropped(const QString& Folder) override { Q_UNUSED(Folder); }
};

// The bar of the picture dialog.
class TFormDialog2 : public TDialogSectionPanel {
    Q_OBJECT
public:
    explicit TFormDialog2(QWidget* Parent = nullptr);
    void ItemChosen(const QString& Path) override { TurnDialogTo(Path); }
    void FolderDropped(const QString& Folder) override { NavigateDialogTo(0, Folder); }
};

// The bar of the HTML dialog: a fixed-width first entry and short captions.
class TFormDialogPreview : public TDialogSectionPanel {
    Q_OBJECT
public:
    explicit TFormDialogPreview(QWidget* Parent = nullptr);
    void FillList(const QStringList& List, int Section) override;
    void ItemChosen(const QString& Path) override { TurnDialogTo(Path); }
    void FolderDropped(const QString& Folder) override { NavigateDialogTo(0, Folder); }
};
