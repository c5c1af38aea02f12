// The toolkit's own texts in Japanese whatever the system's language: the file dialogs' type names,
// file type descriptions, and system error texts; the environment handed to programs started later
// is the user's own.
#include "platform/QtTranslations.h"
#include "platform/SystemErrorText.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <cerrno>

namespace {

TEST(ToolkitTranslations, FileListsAndErrorsSpeakJapanese) {
    const QLocale before;
    const QByteArray userAll = qgetenv("LC_ALL");
    const bool userAllSet = qEnvironmentVariableIsSet("LC_ALL");
    PrepareJapaneseToolkitLocale();
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("ja_JP.UTF-8"));
    ASSERT_TRUE(InstallToolkitTranslations());
    EXPECT_EQ(qEnvironmentVariableIsSet("LC_ALL"), userAllSet);
    EXPECT_EQ(qgetenv("LC_ALL"), userAll);

    QTemporaryDir folder;
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(folder.path())), QStringLiteral("フォルダー"));
    const QMimeDatabase types;
    EXPECT_EQ(types.mimeTypeForName(QStringLiteral("text/html")).comment(), QStringLiteral("HTML ドキュメント"));
    EXPECT_EQ(types.mimeTypeForName(QStringLiteral("text/plain")).comment(), QStringLiteral("平文テキストドキュメント"));

    for (const auto& [error, text] : {std::pair{EISDIR, "ディレクトリです"}, std::pair{EACCES, "アクセスが拒否されました"},
                                      std::pair{ENOSPC, "デバイスに空き領域がありません"}})
        EXPECT_EQ(SystemErrorText(error), QString::fromUtf8(text)) << error;
    QLocale::setDefault(before);
}

} // namespace
