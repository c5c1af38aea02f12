/*
 * Builds the Japanese messages about loading a document by joining fixed phrases, line breaks and
 * the file's name or path. The two conversion messages name the encoding and show the bare file
 * name; the others show the path as it was given. Nothing is displayed here: the functions return
 * the text to their caller.
 */
#include "editor/LoadMessages.h"

#include "encoding/EncodingCodes.h"
#include "platform/SystemErrorText.h"

#include <QFileInfo>
#include <QStringView>
#include <initializer_list>

namespace {

constexpr QStringView kBreak = u"\r\n";
constexpr QStringView kTwoBreaks = u"\r\n\r\n";

// The parts are views, some into temporary strings such as that of QString::number. These live
// until the calling expression ends, by which time the text has been copied; a list kept in a
// variable beyond that would point at freed memory.
QString Join(std::initializer_list<QStringView> parts) {
    QString text;
    for (const QStringView part : parts)
        text += part;
    return text;
}

QString FileNamePart(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

QString GetReadErrorText(const QString& path, int systemError) {
    // The error number comes in as an argument, so nothing called while the text is built can
    // change it.
    return Join(
        {path, kTwoBreaks, SystemErrorText(systemError), kTwoBreaks, u"ファイルの読み込みに失敗しました。"});
}

QString GetConvertErrorText(const QString& path, std::uint8_t code) {
    return Join({FileNamePart(path), kBreak, GetEncodingNameW(code, false), u"で",
                 u"文字コードの変換ができませんでした。", kBreak,
                 u"指定文字コードを変更して、再度開いてください。"});
}

QString GetPartialConvertText(const QString& path, std::uint8_t code) {
    return Join({FileNamePart(path), kBreak, GetEncodingNameW(code, false), u"で",
                 u"文字コードの変換ができない文字を含んでいます。", kBreak,
                 u"可能な限り変換して表示しました。"});
}

QString GetNullCharsText(const QString& path, std::size_t count) {
    return Join({path, kTwoBreaks, QString::number(count), u"個のNullを含んでいます。", kBreak,
                 u"スペースに変換して表示しますが、上書き保存するとNullがスペースとして保存されます。"});
}

QString GetLineTooLongText(const QString& path, int limit) {
    return Join({path, kTwoBreaks, u"ファイルの読み込みに失敗しました。", kBreak,
                 u"テキストファイルではないか、", u"1行に", QString::number(limit),
                 u"バイト以上の文字列を含むファイルです。", kTwoBreaks, u"ファイルの読み込みを中止します。"});
}

QString GetDetectFailedText(const QString& path) {
    return Join({path, kTwoBreaks, u"文字コードの自動判別に失敗しました。", kBreak,
                 u"文字コードを指定してください。", kBreak});
}

QString GetNonSJISText(const QString& path) {
    return Join({path, kTwoBreaks, u"Shift-JISに変換できない文字を含んでいます。", kBreak, u"\"?\"",
                 u"に変換し、ReadOnlyモードで表示します。"});
}

QString GetSizeLimitText(const QString& path) {
    return Join({path, kTwoBreaks, u"このファイルは、設定を超えるファイルサイズです。", kBreak,
                 u"処理高速化のため、ワードラップをOFFにしました。", kTwoBreaks,
                 u"手動で、ワードラップをONにすることも可能ですが、かなり時間を要します。"});
}
