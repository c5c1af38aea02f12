// The hand-over text of a second start and the block it travels in.
#include "platform/HandOverFrame.h"
#include "mainwindow/HandOverText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Five characters once the escape is read. The tests below expect one after every joined entry,
// the last included.
const QString Sep = QStringLiteral("*?\\?*");

} // namespace

// Sizes are in bytes of UTF-16 text. 260 characters and the NUL take 261 * 2 = 522, exactly the
// minimum; one character more gives 262 * 2 = 524, and 300 give 602.
TEST(HandOverText, TheBlockHoldsTheTextAndItsNulAndIsNeverSmallerThan522Bytes) {
    const struct {
        QString Text;
        qsizetype Size;
    } Cases[] = {
        {QString(), 522},
        {QStringLiteral("/a.txt") + Sep, 522},
        {QString(260, QLatin1Char('x')), 522},
        {QString(261, QLatin1Char('x')), 524},
        {QString(300, QLatin1Char('y')), 602},
    };
    for (const auto& Case : Cases) {
        const QByteArray Block = BuildHandOverBlock(Case.Text);
        EXPECT_EQ(Block.size(), Case.Size) << Case.Text.size();
        EXPECT_EQ(HandOverBlockText(Block), Case.Text);
        // The two bytes right behind the text must exist and be zero, so at 260 characters the NUL
        // fills bytes 520 and 521, the last of the block.
        EXPECT_EQ(Block.mid(2 * Case.Text.size(), 2), QByteArray(2, '\0'));
    }
}

// Surrounding quotes go and ".." is resolved, while drive and share paths pass unchanged. Switches
// such as /SILENT begin with a slash like a full path, so they must come through as typed and
// never be joined to the folder.
TEST(HandOverText, RelativeNamesBecomeFullPathsInTheSecondStartsFolder) {
    const QString Cwd = QStringLiteral("/home/u/docs");
    const struct {
        QString Argument, Handed;
    } Cases[] = {
        {QStringLiteral("memo.txt"), QStringLiteral("/home/u/docs/memo.txt")},
        {QStringLiteral("sub/../b.txt"), QStringLiteral("/home/u/docs/b.txt")},
        {QStringLiteral("\"quoted name.txt\""), QStringLiteral("/home/u/docs/quoted name.txt")},
        {QStringLiteral("~/x.txt"), QStringLiteral("/home/u/docs/~/x.txt")}, // no shell expansion
        {QStringLiteral("/etc/hosts"), QStringLiteral("/etc/hosts")},
        {QStringLiteral("C:\\a.txt"), QStringLiteral("C:\\a.txt")},
        {QStringLiteral("\\\\server\\share\\a.txt"), QStringLiteral("\\\\server\\share\\a.txt")},
        {QStringLiteral("/G=12->\\<-3"), QStringLiteral("/G=12->\\<-3")},
        {QStringLiteral("/h=word"), QStringLiteral("/h=word")},
        {QStringLiteral("/SILENT"), QStringLiteral("/SILENT")},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(JoinHandOverArguments({Case.Argument}, Cwd), Case.Handed + Sep) << Case.Argument.toStdString();
    // No arguments give an empty text, not a lone separator.
    EXPECT_EQ(JoinHandOverArguments({}, Cwd), QString());
    EXPECT_EQ(JoinHandOverArguments({QStringLiteral("a"), QStringLiteral("/b")}, Cwd),
              QStringLiteral("/home/u/docs/a") + Sep + QStringLiteral("/b") + Sep);
}

TEST(HandOverText, TrimCutAndSplit) {
    // Only the ends are trimmed; the blank inside the name stays.
    EXPECT_EQ(NormalizeCommandPath(QStringLiteral(" \t/a b\r\n")), QStringLiteral("/a b"));
    // Control characters count as blanks too, so a text made of nothing else ends up empty.
    EXPECT_EQ(NormalizeCommandPath(QStringLiteral("\x01\x1f")), QString());
    // The last separator may be missing; an empty entry stays (it opens nothing).
    EXPECT_EQ(SplitHandOverText(QStringLiteral("/a") + Sep + Sep + QStringLiteral("/b") + Sep),
              (QStringList{QStringLiteral("/a"), QString(), QStringLiteral("/b")}));
    EXPECT_EQ(SplitHandOverText(QStringLiteral("/a") + Sep + QStringLiteral("/b")),
              (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
    // An empty text gives no entries at all, where a plain split would give one empty entry.
    EXPECT_TRUE(SplitHandOverText(QString()).isEmpty());
}
