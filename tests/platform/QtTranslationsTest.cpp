// The toolkit's own texts in Japanese whatever the system's language: the file dialogs' type names,
// file type descriptions, and system error texts; the environment handed to programs started later
// is the user's own; shortcut texts keep the desktop's own key names.
#include "platform/QtTranslations.h"
#include "platform/SystemErrorText.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <cerrno>

namespace {

TEST(ToolkitTranslations, ShortcutTextsUseTheDesktopsKeyNames) {
    InstallToolkitTranslations();
    InstallToolkitTranslations(); // a second call keeps the key names first
    const struct {
        QKeyCombination Keys;
        const char* Shown;
    } Cases[] = {
        {Qt::CTRL | Qt::Key_Backspace, "Ctrl+BkSp"},
        {Qt::CTRL | Qt::Key_Return, "Ctrl+Enter"},
        {Qt::SHIFT | Qt::Key_Return, "Shift+Enter"},
        {Qt::CTRL | Qt::Key_Down, "Ctrl+Down"},
        {Qt::CTRL | Qt::Key_Delete, "Ctrl+Del"},
        {Qt::Key_PageDown, "PgDn"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_I, "Ctrl+Shift+I"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(QKeySequence(Case.Keys).toString(QKeySequence::NativeText), QString::fromLatin1(Case.Shown));
        // The texts of the command table still read back.
        EXPECT_EQ(QKeySequence(QKeySequence(Case.Keys).toString(QKeySequence::PortableText)), QKeySequence(Case.Keys));
    }
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Backspace")), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
}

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
