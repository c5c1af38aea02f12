/*
 * Builds the texts shown when a document cannot be saved as it is. A text put together here from a
 * path starts with that path and an empty line, followed by sentences from the shared message
 * table, fixed literals or the system's reason for an errno. Nothing here shows a message or keeps
 * state; GetSaveQuestion turns a finished statement into a question.
 */
#include "editor/SaveMessages.h"
#include "platform/SystemErrorText.h"

#include "editor/LoadMessages.h"
#include "encoding/EncodingCodes.h"
#include "base/messages/MessageTexts.h"

#include <QFileInfo>
#include <cerrno>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Message table entries used here.
enum : std::size_t {
    kContinueQuestion = 57,
    kWriteForbidden = 65,
    kFileReadOnly = 68,
    kOverwriteProtected = 74,
    kOverwriteQuestion = 76,
    kSaveFailed = 78,
    kReadOnlyWithoutLock = 81,
};

// No line break follows the last text, so the break GetSaveQuestion adds puts its question on the
// very next line.
QString Lines(const QString& path, std::initializer_list<std::size_t> texts) {
    QString text = path + kCrLf + kCrLf;
    bool first = true;
    for (const std::size_t index : texts) {
        if (!first)
            text += kCrLf;
        text += MessageText(index);
        first = false;
    }
    return text;
}

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace

QString GetSaveFailedText(const QString& path, int systemError) {
    if (systemError != 0)
        return path + kCrLf + kCrLf + SystemErrorText(systemError) + kCrLf;
    return path + kCrLf + kCrLf + QStringLiteral("ファイルの保存に失敗しました。") + kCrLf +
           QStringLiteral("ファイルやドライブが書き込み可能か、ドライブ容量が十分か等確認してください。") + kCrLf;
}

QString GetConvertFailedText(bool forPreview) {
    return forPreview ? QStringLiteral("文字コードの変換ができませんでした。プレビューできません。")
                      : QStringLiteral("文字コードの変換ができませんでした。");
}

QString GetHeldByAnotherOpenText(const QString& path) {
    return Lines(path, {kWriteForbidden, kReadOnlyWithoutLock});
}

QString GetSaveRefusedText(const QString& path, int systemError) {
    if (systemError == EBUSY)
        return Lines(path, {kWriteForbidden, kSaveFailed});
    // A permission error may also come from the folder, so the file is blamed only if it exists
    // and cannot be written; otherwise the general text follows.
    const QFileInfo info(path);
    if (IsPermissionError(systemError) && info.exists() && !info.isWritable())
        return Lines(path, {kFileReadOnly, kSaveFailed});
    // Passing 0 picks the fixed sentences, whose closing line break lets the system's reason start
    // on its own line.
    QString text = GetSaveFailedText(path, 0);
    if (systemError != 0)
        text += SystemErrorText(systemError) + kCrLf;
    return text;
}

QString GetProtectedSaveText(const QString& path, int status, bool fileReadOnly) {
    // This status wins even when the file is read-only as well.
    if (status == 300)
        return GetNonSJISText(path);
    return Lines(path, {fileReadOnly ? kFileReadOnly : kOverwriteProtected});
}

QString GetLossySaveText(const QString& path, const std::vector<TLostRun>& runs) {
    QString text = path + kCrLf + kCrLf + GetConvertFailedText(false);
    for (const TLostRun& run : runs)
        text += kCrLf + QString::number(run.Line) + QStringLiteral("行目: ") + SJISToWide(run.Text);
    return text;
}

QString GetSaveQuestion(const QString& statement, bool overwrite) {
    return statement + kCrLf + MessageText(overwrite ? kOverwriteQuestion : kContinueQuestion);
}
