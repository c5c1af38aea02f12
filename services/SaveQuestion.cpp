/*
 * Builds the closing question, its wording chosen by whether the document may be overwritten.
 */
#include "services/SaveQuestion.h"

QString SaveQuestionText(const QString& FullName, bool OverwriteProtected) {
    if (OverwriteProtected)
        return FullName + QStringLiteral("\r\n\r\n変更されていますが、上書き禁止モードで開かれています。\r\n名前を付けて保存しますか？");
    return FullName + QStringLiteral("\r\n\r\nファイルは変更されています。保存しますか？");
}
