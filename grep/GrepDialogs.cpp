/*
 * Runs a folder chooser built on Qt's file dialog, and the grep window's message boxes. Each box
 * function passes through ShowBox to ShowMessageFormPosHelp, which has CreateMessageForm lay out
 * the form and then shows it. The help and error boxes drop the modal result, while the two
 * confirmations turn it into a yes or no.
 */
#include "grep/GrepDialogs.h"

#include "base/system/FileTypesByName.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TFolderDlg::TFolderDlg(QWidget* Owner) : QObject(Owner), FOwner(Owner) {}

bool TFolderDlg::Execute() {
    // Cleared first, so that a cancelled call cannot leave the folder of an earlier one behind.
    FolderName.clear();
    QFileDialog dialog(FOwner, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    TellFileTypesByName(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // cleanPath drops a trailing slash; with one, absolutePath would give the folder itself, not
    // its parent.
    const QFileInfo root(QDir::cleanPath(Root));
    if (!Root.isEmpty() && root.isDir()) {
        // The dialog opens on the parent with Root marked in it: for /home/a/src it lists /home/a
        // and selects src.
        dialog.setDirectory(root.absolutePath());
        dialog.selectFile(root.absoluteFilePath());
    }
    if (OnShow)
        OnShow(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FolderName = dialog.selectedFiles().first();
    return true;
}

std::unique_ptr<TMorvaMessageForm> CreateMessageForm(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                                                     QWidget* Owner) {
    return CreateMessageFormW(Text, Type, Buttons, Owner);
}

int ShowMessageFormPosHelp(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons, QWidget* Owner,
                           const QString& HelpFile, int Left, int Top, int HelpContext) {
    return ShowMessageFormPos(CreateMessageForm(Text, Type, Buttons, Owner), Type, HelpContext, Left, Top, HelpFile,
                              Owner);
}

const QString& MaskHelpText() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString text =
        QStringLiteral("複数ファイルを指定するときは\";\"で区切ってください。\n\nex.*.txt;*.sql");
    return text;
}

const QString& FindHelpText() {
    static const QString text =
        QStringLiteral("正規表現での検索時は、\"\\r\",\"\\r\\n\",\"\\n\"はすべて同じ改行として検索されます。");
    return text;
}

const QString& ClearHistoryText() {
    static const QString text = QStringLiteral("履歴をすべて削除します。よろしいですか？");
    return text;
}

namespace {
int ShowBox(QWidget* Owner, const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    // A negative Left and Top leave the placing to the owner or the screen.
    return ShowMessageFormPosHelp(Text, Type, Buttons, Owner, QString(), -1, -1, 0);
}
} // namespace

void ShowMaskHelp(QWidget* Owner) { ShowBox(Owner, MaskHelpText(), TMsgDlgType::mtInformation, kOkOnly); }

void ShowFindHelp(QWidget* Owner) { ShowBox(Owner, FindHelpText(), TMsgDlgType::mtInformation, kOkOnly); }

bool ConfirmClearHistory(QWidget* Owner) {
    // Only mrOk counts as consent; closing the box in another way keeps the histories.
    return ShowBox(Owner, ClearHistoryText(), TMsgDlgType::mtWarning, kOkCancel) == mrOk;
}

void ShowGrepError(QWidget* Owner, const QString& Text) { ShowBox(Owner, Text, TMsgDlgType::mtError, kOkOnly); }

bool ConfirmGrepRun(QWidget* Owner, const QString& Text) {
    return ShowBox(Owner, Text, TMsgDlgType::mtWarning, kOkCancel) == mrOk;
}
