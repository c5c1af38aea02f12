/*
 * Puts together the Japanese messages shown around loading files: each function sets its file
 * name, size or count into fixed text.
 */
#include "mainwindow/TabLoadTexts.h"

namespace {

// These strings are built at program start, so the functions below must not be called from another
// file's static initialisers.
const QString kBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
const QString kContinue = QStringLiteral("処理を継続しますか?");
const QString kMayTakeTime = QStringLiteral("読み込み処理に時間がかかる可能性があります。");

} // namespace

QString WriteForbiddenText(const QString& FileName) {
    return FileName + kTwoBreaks + QStringLiteral("他のアプリケーションによって、書き込みが禁止されています。") + kBreak +
           QStringLiteral("リードオンリー＆排他制御無しで読み込みます。");
}

QString ReadForbiddenText(const QString& FileName) {
    return FileName + kTwoBreaks + QStringLiteral("他のアプリケーションによって、読み込みが禁止されています。") + kBreak +
           QStringLiteral("読み込み処理を中止します。");
}

// SizeMB is printed as given, so a file under one megabyte, rounded down by WholeMegabytes, would
// read as 0MB.
QString LargeFileQuestionText(const QString& FileName, qint64 SizeMB) {
    return FileName + kTwoBreaks + QStringLiteral("このファイルは、サイズが約 ") + QString::number(SizeMB) +
           QStringLiteral("MBです。") + kBreak + kMayTakeTime + kTwoBreaks + kContinue;
}

QString FileMissingText(const QString& FileName) { return FileName + kBreak + QStringLiteral("ファイルが存在しません。"); }

QString ManyFilesQuestionText(int Count) {
    return QString::number(Count) + QStringLiteral("個のファイルを開こうとしてます。") + kMayTakeTime + kTwoBreaks + kContinue;
}
