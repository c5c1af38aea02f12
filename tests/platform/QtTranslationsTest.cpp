// The toolkit's texts in Japanese, with the desktop's own key names in shortcut texts.
#include "platform/QtTranslations.h"

#include <QKeySequence>

#include <gtest/gtest.h>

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

} // namespace
