/*
 * Turns a system error number into text for the user. A fixed table of errno values is searched
 * from the front; a number it does not hold falls through to Qt's text for the error, put in a
 * Japanese frame together with the number.
 */
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <utility>

QString SystemErrorText(int Error) {
    // The errno names keep the table right where their numbers differ between systems. The texts
    // are literals that live as long as the program, so plain pointers are enough.
    static const std::pair<int, const char16_t*> kTexts[] = {
        {EPERM, u"操作は許可されていません"},
        {ENOENT, u"そのようなファイルやディレクトリはありません"},
        {EINTR, u"処理が割り込まれました"},
        {EIO, u"入出力エラーです"},
        {ENXIO, u"そのようなデバイスやアドレスはありません"},
        {EBADF, u"不正なファイル記述子です"},
        {EAGAIN, u"リソースが一時的に利用できません"},
        {ENOMEM, u"メモリーが足りません"},
        {EACCES, u"アクセスが拒否されました"},
        {EBUSY, u"デバイスまたはリソースが使用中です"},
        {EEXIST, u"ファイルが既に存在します"},
        {EXDEV, u"別のデバイスへのリンクはできません"},
        {ENODEV, u"そのようなデバイスはありません"},
        {ENOTDIR, u"ディレクトリではありません"},
        {EISDIR, u"ディレクトリです"},
        {EINVAL, u"引数が無効です"},
        {ENFILE, u"システム全体で開いているファイルが多すぎます"},
        {EMFILE, u"開いているファイルが多すぎます"},
        {ETXTBSY, u"テキストファイルが使用中です"},
        {EFBIG, u"ファイルが大きすぎます"},
        {ENOSPC, u"デバイスに空き領域がありません"},
        {ESPIPE, u"シークできません"},
        {EROFS, u"読み込み専用のファイルシステムです"},
        {EMLINK, u"リンクが多すぎます"},
        {ENAMETOOLONG, u"ファイル名が長すぎます"},
        {ENOTEMPTY, u"ディレクトリが空ではありません"},
        {ELOOP, u"シンボリックリンクの階層が多すぎます"},
        {EOVERFLOW, u"値が大きすぎて扱えません"},
        {ESTALE, u"ファイルハンドルが古くなっています"},
        {EDQUOT, u"ディスク使用量の制限を超えました"},
        {ETIMEDOUT, u"時間切れになりました"},
        {ECANCELED, u"操作は取り消されました"},
    };
    for (const auto& [number, text] : kTexts)
        if (number == Error)
            return QString::fromUtf16(text);
    // EPIPE, for one, is not in the table and ends here. The number is filled in first and holds
    // no percent sign, so the second arg can only replace %2.
    return QStringLiteral("システムエラー %1 (%2)").arg(Error).arg(qt_error_string(Error));
}
