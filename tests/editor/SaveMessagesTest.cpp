/*
 * Checks the wording of the failure texts: a failed save gives the path, a blank line and the
 * reason, with a fixed sentence when the error number is 0, and a failed conversion gives one
 * sentence that says more for a preview.
 */
#include "editor/SaveMessages.h"

#include <gtest/gtest.h>

namespace {

const QString kSavedPath = QStringLiteral("/home/u/文書/memo.txt");

TEST(SaveMessages, FailedSaveAndConversionTexts) {
    // The system's error in Japanese whatever the system's language, or the fixed sentences without one.
    EXPECT_EQ(GetSaveFailedText(kSavedPath, EACCES), kSavedPath + QStringLiteral("\r\n\r\nアクセスが拒否されました\r\n"));
    EXPECT_EQ(GetSaveFailedText(kSavedPath, EISDIR), kSavedPath + QStringLiteral("\r\n\r\nディレクトリです\r\n"));
    EXPECT_EQ(GetSaveFailedText(kSavedPath, 0),
              kSavedPath + QStringLiteral("\r\n\r\nファイルの保存に失敗しました。\r\n"
                                     "ファイルやドライブが書き込み可能か、ドライブ容量が十分か等確認してください。\r\n"));
    EXPECT_EQ(GetConvertFailedText(true), QStringLiteral("文字コードの変換ができませんでした。プレビューできません。"));
    EXPECT_EQ(GetConvertFailedText(false), QStringLiteral("文字コードの変換ができませんでした。"));
}

} // namespace
