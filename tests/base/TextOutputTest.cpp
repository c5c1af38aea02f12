// Names shortened to a width in the list face, and wide text on the clipboard.
#include "base/controls/ThemeFonts.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(TextOutput, MeasuringLeavesTheFontSetToTahoma) {
    QFont Canvas(QStringLiteral("Serif"), 12);
    // Measuring changes the font passed in: family and weight stay set afterwards, which lets the
    // width be compared with QFontMetrics of that same font.
    const QSize Bold = GetTahomaTextExtentW(Canvas, "WWW", true);
    EXPECT_EQ(Canvas.family(), TahomaFaceName());
    EXPECT_TRUE(Canvas.bold());
    EXPECT_EQ(Bold.width(), QFontMetrics(Canvas).horizontalAdvance("WWW"));
    EXPECT_GT(Bold.height(), 0);
    EXPECT_LT(GetTahomaTextWidthW(Canvas, "W"), GetTahomaTextWidthW(Canvas, "WWW"));
    // The calls without the bold argument have cleared the flag that the first call set.
    EXPECT_FALSE(Canvas.bold());
}

TEST(TextOutput, MinimizedNameFitsTheWidth) {
    QFont Canvas;
    const QString Path = "/usr/share/doc/quillet/examples/file.txt";
    // The limit is the measured width of the expected result, so the test holds for whatever face
    // is installed and shows that a name exactly as wide as the limit is accepted.
    const int Width = GetTahomaTextWidthW(Canvas, "/.../examples/file.txt");
    const QString Short = MinimizeNameW(Path, Canvas, Width);
    EXPECT_EQ(Short, "/.../examples/file.txt");
    EXPECT_LE(GetTahomaTextWidthW(Canvas, Short), Width);
    EXPECT_EQ(MinimizeNameW(Path, Canvas, 100000), Path);
}

TEST(TextOutput, ClipboardTakesWideTextButNotAnEmptyOne) {
    QClipboard* Clipboard = QGuiApplication::clipboard();
    SetClipboardTextW(QString::fromUtf8("日本語 \u00e9"));
    EXPECT_EQ(Clipboard->text(), QString::fromUtf8("日本語 \u00e9"));
    // An empty text must leave the previous clipboard content in place.
    SetClipboardTextW("");
    EXPECT_EQ(Clipboard->text(), QString::fromUtf8("日本語 \u00e9"));
}

} // namespace
