/*
 * Runs the four commands that save or load the settings and the favourites as files.
 * ConnectSettingsFileCommands binds each command to a function that asks for a file name and then
 * writes or reads that file; an empty name means the dialog was cancelled and ends the command
 * quietly. It also installs the question asked before an import takes over folders and programs.
 * WriteSettingsFile and ReadSettingsFile take a file name directly, so they work without a dialog.
 */
#include "mainwindow/SettingsFileCommands.h"

#include "mainwindow/CommandGroups.h"
#include "mainwindow/ConverterImport.h"
#include "settings/FavoritesFile.h"
#include "base/windows/FormBroadcast.h"
#include "platform/Guarded.h"
#include "platform/MessageNumbers.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "base/filedialogs/PatternFileDialog.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "platform/ScreenCursors.h"
#include "settings/SettingsTransfer.h"
#include "base/filedialogs/FileDialogFilters.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/system/UnicodeFiles.h"
#include "services/DocumentFolder.h"

#include <QApplication>
#include <QFileInfo>

namespace {

const QString kSettingsFilter = SettingsFileFilter();
const QString kSaveTitle = QStringLiteral("設定ファイルの保存");
const QString kOpenTitle = QStringLiteral("設定ファイルの読込");
const QString kReadDone = QStringLiteral("設定の読み込みに成功しました。");

// The file chosen in the save dialog, its folder remembered for the next dialog.
QString ChooseFileToWrite(TTabEditorBasicForm& Form, const QString& Name, const QString& Filter) {
    // The flag is up just while the dialog runs. It is cleared before the name is looked at, so a
    // cancelled dialog resets it too.
    Form.CommonDialogShowing = true;
    const QString File = ChooseSettingsSaveFile(&Form, GetDefaultDocumentFolder(), Name,
                                                DialogFilterForQt(Filter), kSaveTitle);
    Form.CommonDialogShowing = false;
    // A cancelled dialog gives an empty name and must not replace the remembered folder.
    if (!File.isEmpty())
        Prefs.FLastDialogDir = QFileInfo(File).absolutePath();
    return File;
}

QString ChooseFileToRead(TTabEditorBasicForm& Form) {
    Form.CommonDialogShowing = true;
    const QString File =
        ChooseImportFile(&Form, GetDefaultDocumentFolder(), DialogFilterForQt(kSettingsFilter), kOpenTitle);
    Form.CommonDialogShowing = false;
    if (!File.isEmpty())
        Prefs.FLastDialogDir = QFileInfo(File).absolutePath();
    return File;
}

// The box that asks whether an imported file may change where text goes or the programs the editor
// runs.
bool AskImportedPrograms(const QStringList& Items) {
    const QString Text =
        QStringLiteral("読み込む設定は、バックアップやテンプレート、マクロの置き場所と、エディタから起動するプログラムを次のように変更します。\r\n\r\n") +
        Items.join(QStringLiteral("\r\n")) +
        QStringLiteral("\r\n\r\nこの変更も読み込みますか？（「いいえ」では今の設定のままです）");
    // Only Yes lets the listed changes in; any other result of the box counts as a refusal. The
    // question is called through a hook that passes no form, so the active window serves as its
    // owner.
    return ShowConfirmYesNo(QApplication::activeWindow(), QString(), Text) == mrYes;
}

void ExportSettingsCommand(TTabEditorBasicForm& Form) {
    const TWaitCursor Busy;
    const QString Name = ChangeFileExtW(SettingsApplicationName(), QStringLiteral(".ini"));
    const QString File = ChooseFileToWrite(Form, Name, QStringLiteral("Quillet") + kSettingsFilter);
    if (!File.isEmpty())
        WriteSettingsFile(&Form, File);
}

void ImportSettingsCommand(TTabEditorBasicForm& Form) {
    const TWaitCursor Busy;
    const QString File = ChooseFileToRead(Form);
    // ReadSettingsFile shows its own error box, so this adds only the message of success.
    if (!File.isEmpty() && ReadSettingsFile(&Form, File))
        ShowInformation(&Form, QString(), QString(), kReadDone);
}

void ExportFavoritesCommand(TTabEditorBasicForm& Form) {
    const QString File = ChooseFileToWrite(Form, QStringLiteral("QuFavite.ini"), kSettingsFilter);
    QString Error;
    if (!File.isEmpty() && !WriteFavoritesFile(File, &Error))
        ShowErrorAbort(&Form, QStringLiteral("設定の書き込みに失敗しました。"));
}

void ImportFavoritesCommand(TTabEditorBasicForm& Form) {
    const QString File = ChooseFileToRead(Form);
    if (File.isEmpty())
        return;
    QString Error;
    if (!ReadFavoritesFile(File, &Error)) {
        ShowErrorAbort(&Form, Error);
        return;
    }
    // Sent only after a successful read, and before the message box, so the open windows already
    // follow the new favourites while the box waits for its answer.
    BroadcastToAllForms(WM_PREFSCHANGED);
    ShowInformation(&Form, QString(), QString(), kReadDone);
}

} // namespace

std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)>
    ChooseSettingsSaveFile = [](QWidget* Owner, const QString& Folder, const QString& Name,
                                const QString& Filter, const QString& Title) {
        return ChooseSaveFileName(Owner, Title, Folder + QLatin1Char('/') + Name, Filter);
    };

void WriteSettingsFile(QWidget* Owner, const QString& FileName) {
    const TWaitCursor Busy;
    QString Error;
    // Both outcomes go to the same information box, and the caller gets no result back.
    const bool Written = ExportSettingsFile(FileName, &Error);
    ShowInformation(Owner, QString(), QString(),
                    Written ? QStringLiteral("設定の書き込みに成功しました。")
                            : QStringLiteral("設定の書き込みに失敗しました。"));
}

bool ReadSettingsFile(QWidget* Owner, const QString& FileName) {
    const TWaitCursor Busy;
    QString Error;
    if (ImportSettingsFile(FileName, &Error))
        return true;
    ShowErrorAbort(Owner, Error);
    return false;
}

void ConnectSettingsFileCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    // One hook serves the whole program; every window that connects its commands sets it to the
    // same function.
    ConfirmImportedPrograms = AskImportedPrograms;
    // The handlers keep a plain pointer to Form, so the form must outlive these connections.
    // RunGuarded wraps each whole command, dialog included.
    ConnectCommand(Form, "ActionWriteToIni", [F] { RunGuarded([F] { ExportSettingsCommand(*F); }); });
    ConnectCommand(Form, "ActionReadFromIni", [F] { RunGuarded([F] { ImportSettingsCommand(*F); }); });
    ConnectCommand(Form, "ActionFavoriteToIni", [F] { RunGuarded([F] { ExportFavoritesCommand(*F); }); });
    ConnectCommand(Form, "ActionFavoriteFromIni", [F] { RunGuarded([F] { ImportFavoritesCommand(*F); }); });
}
