/*
 * Compares the message builders' results for one path with whole literal texts, so any change in
 * wording, line breaks or the place of the name shows up. The system error builder is checked
 * apart, once with an error that has its own wording and once with a number that falls back to a
 * general text.
 */
#include "editor/LoadMessages.h"

#include <gtest/gtest.h>

namespace {

// The two conversion messages show just "memo.txt" from this path; the other builders put the
// whole path first.
const QString kPath = QStringLiteral("/home/u/文書/memo.txt");

TEST(LoadMessages, FixedTexts) {
    // Each row pairs a built text with the expected one. The number given can select words: 8 is
    // shown as EUC, 0x89 as automatic detection, while 12 and 32768 appear as digits.
    const std::pair<QString, QString> rows[] = {
        {GetConvertErrorText(kPath, 8), QStringLiteral("memo."
                                                       "txt\r\nEUCで文字コードの変換ができませんでした。\r\n"
                                                       "指定文字コードを変更して、再度開いてください。")},
        {GetPartialConvertText(kPath, 0x89),
         QStringLiteral("memo."
                        "txt\r\n自動判別で文字コードの変換ができない文字を含んでいます。\r\n可能な限り変換し"
                        "て表示しました。")},
        {GetNullCharsText(kPath, 12),
         kPath + QStringLiteral(
                     "\r\n\r\n12個のNullを含んでいます。\r\n"
                     "スペースに変換して表示しますが、上書き保存するとNullがスペースとして保存されます。")},
        {GetLineTooLongText(kPath, 32768),
         kPath + QStringLiteral(
                     "\r\n\r\nファイルの読み込みに失敗しました。\r\nテキストファイルではないか、1行に32768"
                     "バイト以上の文字列を含むファイルです。\r\n\r\nファイルの読み込みを中止します。")},
        {GetDetectFailedText(kPath),
         kPath + QStringLiteral(
                     "\r\n\r\n文字コードの自動判別に失敗しました。\r\n文字コードを指定してください。\r\n")},
        {GetNonSJISText(kPath),
         kPath + QStringLiteral("\r\n\r\nShift-JISに変換できない文字を含んでいます。\r\n\"?"
                                "\"に変換し、ReadOnlyモードで表示します。")},
        {GetSizeLimitText(kPath),
         kPath + QStringLiteral(
                     "\r\n\r\nこのファイルは、設定を超えるファイルサイズです。\r\n処理高速化のため、ワードラ"
                     "ップをOFFにしました。"
                     "\r\n\r\n手動で、ワードラップをONにすることも可能ですが、かなり時間を要します。")},
    };
    for (const auto& [built, expected] : rows)
        EXPECT_EQ(built, expected);
}

TEST(LoadMessages, SystemErrorTexts) {
    // The system's error in Japanese whatever the system's language, as the message around it.
    const QString denied = QStringLiteral("アクセスが拒否されました");
    EXPECT_EQ(GetReadErrorText(kPath, EACCES),
              kPath + QStringLiteral("\r\n\r\n") + denied +
                  QStringLiteral("\r\n\r\nファイルの読み込みに失敗しました。"));
    // An error number without wording of its own still has to reach the user, so the number itself
    // is looked for.
    EXPECT_TRUE(GetReadErrorText(kPath, 4095).contains(QStringLiteral("システムエラー 4095")));
}

} // namespace
