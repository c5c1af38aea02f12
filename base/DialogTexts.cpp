/*
 * Supplies fixed Japanese captions and titles for dialogs, each made from a literal when asked
 * for, so no call depends on another.
 */
#include "base/DialogTexts.h"

QStringList SidePanelTabCaptions() {
    return {QStringLiteral("ファイル"), QStringLiteral("履歴"), QStringLiteral("ドライブ")};
}

QString OpenDialogFolderTitle() { return QStringLiteral("開くダイアログ初期フォルダ"); }
QString BackupFolderTitle() { return QStringLiteral("バックアップフォルダ選択"); }
QString PromptFolderTitle() { return QStringLiteral("DOSプロンプト初期パス選択"); }
QString SelectAndCloseText() { return QStringLiteral("選択して閉じる"); }
QString SelectAndKeepText() { return QStringLiteral("選択して残す"); }
// The comma parts the captions of the two columns, display name and extension.
QString FilterGridHeader() { return QStringLiteral("表示名,拡張子"); }
