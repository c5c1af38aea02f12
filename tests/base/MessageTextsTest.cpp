/*
 * Checks the fixed Japanese message texts and the builders that join them with numbers, names and
 * CR LF line breaks. The first test pins single texts by index, because the builder tests use
 * several of them as parts of their expected results. Most builders return wide text, while two
 * return Shift_JIS bytes that are converted back before they are compared.
 */
#include "base/messages/MessageTexts.h"

#include "base/system/StringHelpers.h"

#include <gtest/gtest.h>

TEST(MessageTexts, KeepTheirBlanksAndSpecialCharacters) {
    EXPECT_EQ(MessageText(0), QStringLiteral("コンパイルエラー数が多いため、エラー行にジャンプできません。"));
    EXPECT_EQ(MessageText(6), QStringLiteral("オラクル接続ソフトのバージョンが "));
    EXPECT_EQ(MessageText(7), QStringLiteral(" と古いのでログインできません。"));
    // The doubled backslash is C++ escaping, so the text itself holds a single one.
    EXPECT_EQ(MessageText(31), QStringLiteral("'\\/:､;*?<>|'は拡張子に使用できません。"));
    EXPECT_EQ(MessageText(75), QStringLiteral(" は既に存在します。"));
    EXPECT_EQ(MessageText(102), QStringLiteral("を削除しますか？ "));
    // U+3000 is the full-width blank; trimming the text would lose it.
    EXPECT_EQ(MessageText(126).front(), QChar(0x3000));
    EXPECT_EQ(MessageText(166), QStringLiteral("変更されているファイルがあります。"));
    EXPECT_TRUE(MessageText(119).endsWith(QStringLiteral("されました。\n\n")));
    EXPECT_TRUE(MessageText(120).endsWith(QStringLiteral("できません。\n")));
    // The line break must be a real newline character, not a backslash followed by a letter.
    EXPECT_FALSE(MessageText(120).contains(u'\\'));
    // Valid indexes end at kMessageTextCount - 1, so the count itself must throw.
    EXPECT_THROW(MessageText(kMessageTextCount), std::out_of_range);
}

TEST(MessageBuilders, FillInNumbersAndTexts) {
    const QString CRLF = QStringLiteral("\r\n");
    struct Case {
        QString Built;
        QString Expected;
    } Cases[] = {
        {BuildReplaceAllTabsText(3, 10),
         QStringLiteral("3個の置き換えを実行しました。") + CRLF + CRLF + QStringLiteral("すべてのタブを置換しました。") + CRLF +
             QStringLiteral("トータルで10個の置き換えを実行しました。")},
        {BuildLargeFileQuestion(1234),
         CRLF + CRLF + QStringLiteral("このファイルは、サイズが約 1234MBです。") + CRLF +
             QStringLiteral("読み込み処理に時間がかかる可能性があります。") + CRLF + CRLF + QStringLiteral("処理を継続しますか?")},
        {BuildReplaceNextTabQuestion(0), QStringLiteral("0個の置き換えを実行しました。") + CRLF + QStringLiteral("次のタブも置換しますか？")},
        {BuildManyFilesQuestion(25),
         QStringLiteral("25個のファイルを開こうとしてます。読み込み処理に時間がかかる可能性があります。") + CRLF + CRLF +
             QStringLiteral("処理を継続しますか?")},
        {BuildClearQuestion(QStringLiteral("履歴")),
         QStringLiteral("履歴をクリアします。") + CRLF + QStringLiteral("この操作は取消できません。実行しますか？")},
        {BuildSameFileOpenNotice(),
         QStringLiteral("開いているファイルを再度開こうとしています。") + CRLF + QStringLiteral("Quillet") +
             QStringLiteral("は同じファイルを複数表示できません。")},
        {BuildBackgroundColorNotice(), MessageText(51) + CRLF + MessageText(52) + CRLF + MessageText(53) + CRLF},
        {BuildWrapOffNotice(QStringLiteral("a.txt")),
         QStringLiteral("a.txt") + CRLF + CRLF + MessageText(85) + CRLF + MessageText(86) + CRLF + CRLF + MessageText(87)},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(C.Built, C.Expected);
}

TEST(MessageBuilders, ShiftJisBuildersDoubleAmpersandsAndKeepJapanese) {
    // In Shift_JIS the second byte of 表 is 5C, the code of a backslash, so a builder working byte
    // by byte could damage it.
    const std::string Find = WideToLocaleSJIS(QStringLiteral("表&示"));
    const std::string Question = BuildReplaceQuestion(Find, "R&&D");
    // Each ampersand is doubled on its own: the two in R&&D become four.
    EXPECT_EQ(LocaleSJISToWide(Question), QStringLiteral("'表&&示' を\r\n'R&&&&D' に 置き換えますか？"));

    const QString Notice = LocaleSJISToWide(BuildDropFolderNotice());
    EXPECT_TRUE(Notice.startsWith(MessageText(114) + QStringLiteral("\r\n") + MessageText(115)));
    EXPECT_TRUE(Notice.endsWith(MessageText(118) + QStringLiteral("\r\n") + MessageText(57)));
}
