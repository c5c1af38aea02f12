#pragma once
// The base of the panels the file dialogs show beside and below their own controls, and of the
// colour-dialog strip. A panel takes folders and files dropped on it from the desktop, and can turn
// one of the main window's file dialogs, while it is shown, to a folder or a file.
#include "base/windows/FormCreation.h"

#include <QString>
#include <QWidget>

#include <functional>

class QDragEnterEvent;
class QDropEvent;

// What a panel asks of a shown file dialog.
class TFileDialogAccess {
public:
    virtual ~TFileDialogAccess() = default;
    virtual bool IsShowing() const = 0;
    virtual QString GetCurrentFolder() const = 0;
    virtual void NavigateToFolder(const QString& Folder) = 0;
    // The text of the dialog's file-name box.
    virtual void SetFileNameText(const QString& Name) = 0;
    // Forgets the file name the dialog was opened with.
    virtual void ClearFileName() = 0;
};

// Kinds of the main window's file dialogs: the main open dialog, the main save dialog and the
// plain open dialog.
inline constexpr int kMainOpenDialog = 1;
inline constexpr int kMainSaveDialog = 2;
inline constexpr int kPlainOpenDialog = 3;
// Set by the main window while it exists: its file dialog of a kind, or null.
extern std::function<TFileDialogAccess*(int Kind)> MainFileDialogOf;

class TFormBaseDialog : public TCreatedOnPolish<QWidget> {
    Q_OBJECT
public:
    explicit TFormBaseDialog(QWidget* Parent = nullptr);

    // Turns the dialog of Kind (1 to 3) to Folder when it shows another one; for the main open
    // dialog the file name is then cleared as well. Only for an existing folder.
    virtual void NavigateDialogTo(int Kind, const QString& Folder);
    // A folder was dropped on the panel (or the folder of a dropped file).
    virtual void FolderDropped(const QString& Folder);
    // Lets the panel take drops from the desktop.
    virtual void AdjustExStyle();

    // Shows an existing file in the main open or save dialog: its folder, and its name in the
    // file-name box.
    void ShowFileInDialog(int Kind, const QString& FileName);
    // Turns the main open or save dialog to the folder of Path, when that folder exists.
    void ShowFolderOfInDialog(int Kind, const QString& Path);
    // A shortcut stands for its target and a file for its folder; an existing folder is then
    // handed to FolderDropped, anything else ignored.
    void HandleDroppedPath(QString Path);

protected:
    void FormCreated() override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
};
