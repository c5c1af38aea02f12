/*
 * Connects a panel with the file dialogs of the main window in both directions. Calls that turn a
 * dialog go through ShownDialog, which finds it by kind, and NavigateIfElsewhere, which moves it
 * only when needed. Drops run from dropEvent through HandleDroppedPath to FolderDropped, which a
 * derived panel overrides to act on the folder.
 */
#include "base/filedialogs/BaseDialogForm.h"

#include "base/system/PathHelpers.h"
#include "base/system/UnicodeFiles.h"
#include "base/windows/DroppedFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

std::function<TFileDialogAccess*(int Kind)> MainFileDialogOf;

namespace {

// The shown dialog of Kind, among the kinds the caller accepts.
TFileDialogAccess* ShownDialog(int Kind, int LastKind) {
    // MainFileDialogOf is tested because calling an empty std::function throws. LastKind lets a
    // caller shut out kinds: with kMainSaveDialog, the plain open dialog (3) gives null.
    if (Kind < kMainOpenDialog || Kind > LastKind || !MainFileDialogOf)
        return nullptr;
    TFileDialogAccess* Dialog = MainFileDialogOf(Kind);
    return Dialog && Dialog->IsShowing() ? Dialog : nullptr;
}

// True when the dialog had to be turned.
bool NavigateIfElsewhere(TFileDialogAccess& Dialog, const QString& Folder) {
    if (SamePathName(Dialog.GetCurrentFolder(), Folder))
        return false;
    Dialog.NavigateToFolder(Folder);
    return true;
}

} // namespace

TFormBaseDialog::TFormBaseDialog(QWidget* Parent) : TCreatedOnPolish<QWidget>(Parent) {
    SetFormFont(*this);
    resize(566, 385);
}

// Called from here and not from the constructor, where a virtual call would not reach a derived
// class's override.
void TFormBaseDialog::FormCreated() { AdjustExStyle(); }

void TFormBaseDialog::AdjustExStyle() { setAcceptDrops(true); }

void TFormBaseDialog::FolderDropped(const QString&) {}

void TFormBaseDialog::NavigateDialogTo(int Kind, const QString& Folder) {
    TFileDialogAccess* Dialog = DirectoryExistsW(Folder) ? ShownDialog(Kind, kPlainOpenDialog) : nullptr;
    // The name is cleared only if the dialog really moved; when it already shows Folder, the file
    // name stays.
    if (Dialog && NavigateIfElsewhere(*Dialog, Folder) && Kind == kMainOpenDialog)
        Dialog->ClearFileName();
}

void TFormBaseDialog::ShowFileInDialog(int Kind, const QString& FileName) {
    if (!FileExistsW(FileName))
        return;
    TFileDialogAccess* Dialog = ShownDialog(Kind, kMainSaveDialog);
    if (!Dialog)
        return;
    // The result is ignored on purpose: the name is filled in even when the dialog is already at
    // that folder.
    NavigateIfElsewhere(*Dialog, ExtractFilePathW(FileName));
    Dialog->SetFileNameText(ExtractFileNameW(FileName));
}

void TFormBaseDialog::ShowFolderOfInDialog(int Kind, const QString& Path) {
    const QString Folder = ExtractFilePathW(Path);
    if (!DirectoryExistsW(Folder))
        return;
    if (TFileDialogAccess* Dialog = ShownDialog(Kind, kMainSaveDialog))
        NavigateIfElsewhere(*Dialog, Folder);
}

void TFormBaseDialog::HandleDroppedPath(QString Path) {
    // The shortcut is resolved first, since its target may itself be a file: a .lnk to a text file
    // becomes that file, then the file's folder, and that folder is handed on.
    if (ExtractFileExtW(Path).compare(QStringLiteral(".lnk"), Qt::CaseInsensitive) == 0)
        Path = GetLinkTargetW(Path);
    if (FileExistsSafeW(Path))
        Path = ExtractFilePathW(Path);
    if (DirectoryExistsW(Path))
        FolderDropped(Path);
}

void TFormBaseDialog::dragEnterEvent(QDragEnterEvent* Event) {
    // Qt delivers the later drop only if the drag is accepted on entry.
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

void TFormBaseDialog::dropEvent(QDropEvent* Event) {
    const QStringList Files = GetDroppedFilesW(*Event->mimeData());
    if (Files.isEmpty())
        return;
    Event->acceptProposedAction();
    // When several items are dropped, the first one decides and the rest are ignored.
    HandleDroppedPath(Files.first());
}
