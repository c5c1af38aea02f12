/*
 * Runs a modal folder chooser built anew on the stack for each Execute. The start folder is
 * resolved first, then the controls are built and wired, and the tree's selection flows into
 * SelectedPath, which becomes Directory when OK is accepted. FDialog, FTree and FStatus point into
 * that window only while Execute runs, so the other methods test them before use. A custom form is
 * borrowed from the application and handed back before the window is destroyed.
 */
#include "base/filedialogs/MorvaUnicodeFolderDlg.h"

#include "base/grids/ShellTreeViewQu.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <stdexcept>

QString SpecialFolderPath(TApSpecShellFolder Folder) {
    const auto Std = [](QStandardPaths::StandardLocation L) { return QStandardPaths::writableLocation(L); };
    switch (Folder) {
    case ftDesktop:
    case ftDesktopDir:
    case ftCommonDesktopDir:
        return Std(QStandardPaths::DesktopLocation);
    case ftPersonal:
        return Std(QStandardPaths::DocumentsLocation);
    case ftFonts:
        return Std(QStandardPaths::FontsLocation);
    case ftPrograms:
    case ftCommonPrograms:
    case ftStartMenu:
    case ftCommonStartMenu:
        return Std(QStandardPaths::ApplicationsLocation);
    case ftTemplates:
        return QDir::home().filePath(QStringLiteral("Templates"));
    case ftDrives:
        return QDir::rootPath();
    default:
        return {};
    }
}

TMorvaUnicodeFolderDialog::TMorvaUnicodeFolderDialog(QObject* Owner) : QObject(Owner) {}

TMorvaUnicodeFolderDialog::~TMorvaUnicodeFolderDialog() { delete FDialog; }

// A plain folder and a special folder exclude each other: setting one drops the other, so
// ResolveRoot has a single source to follow.
void TMorvaUnicodeFolderDialog::SetInitialDir(const QString& Value) {
    FInitialDir = Value;
    FSpecialIniFolder = ftNone;
}

void TMorvaUnicodeFolderDialog::SetSpecialIniFolder(TApSpecShellFolder Value) {
    FSpecialIniFolder = Value;
    if (Value != ftNone)
        FInitialDir.clear();
}

void TMorvaUnicodeFolderDialog::SetStatusText(const QString& Value) {
    FStatusText = Value;
    if (FStatus && (Options & ffStatusText))
        FStatus->setText(Value);
}

void TMorvaUnicodeFolderDialog::SetSelectionType(TApDlgSelectionType Value) {
    FSelectionType = Value;
    ApplySelectionType();
}

QString TMorvaUnicodeFolderDialog::ResolveRoot() const {
    if (FSpecialIniFolder != ftNone) {
        const QString Path = SpecialFolderPath(FSpecialIniFolder);
        // A special folder without a place on this system yields an empty path and raises here; it
        // does not fall back to the whole file system.
        if (Path.isEmpty() || !QFileInfo(Path).isDir())
            throw std::runtime_error("Can not get folder location (Pidl)");
        return Path;
    }
    if (!FInitialDir.isEmpty()) {
        if (!QFileInfo(FInitialDir).isDir())
            throw std::runtime_error("Error parsing folder name to PIDL");
        return FInitialDir;
    }
    return QDir::rootPath();
}

void TMorvaUnicodeFolderDialog::ApplySelectionType() {
    if (!FDialog)
        return;
    // The outgoing view is hidden before the other one appears, since both occupy the same
    // rectangle.
    if (FSelectionType == stCustom) {
        ShowTree(false);
        ShowCustomForm(true);
    } else {
        ShowCustomForm(false);
        ShowTree(true);
    }
}

void TMorvaUnicodeFolderDialog::ShowTree(bool Flag) {
    if (FTree)
        FTree->setVisible(Flag);
}

void TMorvaUnicodeFolderDialog::ShowCustomForm(bool Flag) {
    if (!FDialog)
        return;
    if (Flag) {
        QWidget* Form = TApCustDlgParams::FindForm(FParams.CustFormName);
        if (!Form || !FTree)
            return;
        // The form does not join the layout; it takes the rectangle the tree last had, which the
        // tree keeps while hidden.
        FCustomForm = Form;
        Form->setParent(FDialog, Qt::Widget);
        Form->setGeometry(FTree->geometry());
        Form->show();
        Form->activateWindow();
    } else if (FCustomForm) {
        // Back to a hidden window without a parent, so that FindForm can find it for the next
        // showing.
        FCustomForm->hide();
        FCustomForm->setParent(nullptr, Qt::Window);
        FCustomForm = nullptr;
    }
}

void TMorvaUnicodeFolderDialog::SetSelection(const QString& Path) {
    // Stored here directly, so OK has a folder to return whether or not the tree reports the
    // change.
    SelectedPath = Path;
    if (FTree)
        FTree->SelectPath(Path);
}

void TMorvaUnicodeFolderDialog::PressButton(int Id) {
    if (!FDialog)
        return;
    if (Id == 1)
        TryAccept();
    else if (Id == 2)
        FDialog->reject();
}

void TMorvaUnicodeFolderDialog::TryAccept() {
    // OnCanClose is asked even when no folder is selected; an empty SelectedPath keeps the dialog
    // open whatever it answers.
    bool CanClose = true;
    if (OnCanClose)
        OnCanClose(this, CanClose);
    if (CanClose && !SelectedPath.isEmpty())
        FDialog->accept();
}

bool TMorvaUnicodeFolderDialog::Execute() {
    // Raises before any window exists, so a bad root leaves no state behind to clear.
    const QString Root = ResolveRoot();
    QDialog Dialog(ParentForm);
    Dialog.setObjectName(QStringLiteral("FolderDialog"));
    Dialog.setWindowTitle(Title.left(255));
    Dialog.resize(360, 420);
    auto* Layout = new QVBoxLayout(&Dialog);
    auto* Instruction = new QLabel(Text, &Dialog);
    Instruction->setWordWrap(true);
    Layout->addWidget(Instruction);
    FStatus = new QLabel(&Dialog);
    FStatus->setVisible(Options & ffStatusText);
    Layout->addWidget(FStatus);
    FTree = new TShellTreeViewQu(&Dialog);
    Layout->addWidget(FTree, 1);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    Layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, &Dialog, [this] { TryAccept(); });
    connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    connect(FTree, &TShellTreeViewQu::SelectionChanged, &Dialog, [this](const QString& Path) {
        SelectedPath = Path;
        if (OnSelectionChange)
            OnSelectionChange(this);
    });
    // From here on the other methods see a running dialog. It must be set before the queued call
    // below, as ApplySelectionType does nothing without it.
    FDialog = &Dialog;
    FTree->Reload(Root);
    FParams.PlaceDialog(Dialog, ParentForm);
    // Passes the stored text to the new label, which was created empty.
    SetStatusText(FStatusText);
    bool Result = false;
    // Queued so that it runs inside exec, once the window is shown and the layout has given the
    // tree the geometry a custom form copies.
    QMetaObject::invokeMethod(
        &Dialog,
        [this] {
            ApplySelectionType();
            if (OnShow)
                OnShow(this);
            if (FShowCallback)
                FShowCallback();
        },
        Qt::QueuedConnection);
    if (Dialog.exec() == QDialog::Accepted) {
        Directory = SelectedPath;
        DisplayName = QFileInfo(SelectedPath).fileName();
        // "/srv/data" gives the name "data", but "/" has no last part, so the whole path serves as
        // the name.
        if (DisplayName.isEmpty())
            DisplayName = SelectedPath;
        Result = true;
    }
    // Called after a cancel as well, while SelectedPath and the tree are still there to be read.
    if (OnClose)
        OnClose(this);
    // Must come before FDialog is cleared, because ShowCustomForm returns at once without it; the
    // form would then be destroyed as a child of Dialog.
    ShowCustomForm(false);
    FDialog = nullptr;
    FTree = nullptr;
    FStatus = nullptr;
    SelectedPath.clear();
    return Result;
}

void BindFolderDialogToForm(TMorvaUnicodeFolderDialog& Dialog, QWidget* Form, bool AsPossibleCenter) {
    TApCustDlgParams& Params = Dialog.CustDlgParams();
    // A null Form also means the screen. PositionForm keeps its former value then, which
    // dpScrCenter does not read.
    if (AsPossibleCenter && Form) {
        Params.PositionForm = Form;
        Params.Position = dpFormCenter;
    } else
        Params.Position = dpScrCenter;
}
