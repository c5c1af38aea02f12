// The hint windows measure the shared hint texts, not the string they are given, and lay them out.
#include "base/controls/HintWindows.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The hint texts are globals, so the destructor empties them for the next test. Expected sizes are
// measured at run time instead of being written as pixel numbers, so they follow whatever font the
// machine offers.
struct HintTexts : testing::Test {
    ~HintTexts() override {
        HintText.clear();
        HintFileName.clear();
        HintFolder.clear();
    }
    QFont Font;
    QSize Regular(const QString& Text) { return GetTahomaTextExtentW(Font, Text, false); }
    QSize Bold(const QString& Text) { return GetTahomaTextExtentW(Font, Text, true); }
};

TEST_F(HintTexts, AnEmptyTextMeasuresZeroInEveryKind) {
    std::unique_ptr<TOwnedHint> Kinds[] = {std::make_unique<TNormalHintWindow>(), std::make_unique<TDIFFThemeHintWindow>(),
                                           std::make_unique<TPreviewThemeHintWindow>(),
                                           std::make_unique<TFileThemeHintWindow>()};
    HintText.clear();
    for (auto& Kind : Kinds)
        EXPECT_EQ(Kind->CalcHintRect(300, "given text is ignored"), QRect(0, 0, 0, 0))
            << Kind->metaObject()->className();
    HintText = "\r\n)";
    TDIFFThemeHintWindow Diff;
    EXPECT_EQ(Diff.CalcHintRect(300, ""), QRect(0, 0, 0, 0)) << "nothing is left once breaks and ')' go";
}

TEST_F(HintTexts, NormalHintIsItsTextWithAMargin) {
    HintText = QString::fromUtf8("新規作成 (Ctrl+N)");
    TNormalHintWindow Hint;
    const QSize Text = Regular(HintText);
    // The margin adds 6 to the width and 4 to the height: a text of 90 by 14 gives a hint of 96 by
    // 18.
    EXPECT_EQ(Hint.CalcHintRect(300, "x"), QRect(0, 0, Text.width() + 6, Text.height() + 4));
    EXPECT_EQ(Hint.TextLabel()->Caption(), HintText);
}

TEST_F(HintTexts, DiffHintSplitsItsLinesAndDropsBreaksAndClosingParentheses) {
    // In the first case the title DIFF is cut off, the separator splits the rest, and the break
    // and the closing parenthesis go, which leaves " 12 (changed" and "left.txt". A text without
    // the title word fills neither line.
    struct Case {
        const char* Text;
        const char* First;
        const char* Second;
    } Cases[] = {
        {"DIFF 12 (changed)\r\n*?\\?*left.txt", " 12 (changed", "left.txt"},
        {"DIFF only one line)", " only one line", ""},
        {"no title here", "", ""},
    };
    for (const Case& C : Cases) {
        HintText = QString::fromUtf8(C.Text);
        // A new window for each case, so no caption can be left over from the one before.
        TDIFFThemeHintWindow Hint;
        const QRect Rect = Hint.CalcHintRect(300, "");
        const QSize First = Regular(C.First), Second = Regular(C.Second);
        // The title adds nothing to the width. It counts in the height only, with the pixel size
        // of the font.
        EXPECT_EQ(Rect.width(), std::max(First.width(), Second.width()) + 2) << C.Text;
        EXPECT_EQ(Rect.height(), std::abs(QFontInfo(Font).pixelSize()) + First.height() + Second.height() + 2) << C.Text;
        EXPECT_EQ(Hint.TitleLabel()->Caption(), "DIFF");
        EXPECT_EQ(Hint.TextLabel()->Caption(), QString::fromUtf8(C.First));
        EXPECT_EQ(Hint.BottomLabel()->Caption(), QString::fromUtf8(C.Second));
    }
}

TEST_F(HintTexts, PreviewHintDropsItsTitleWord) {
    HintText = "Preview of the page";
    TPreviewThemeHintWindow Hint;
    const QRect Rect = Hint.CalcHintRect(300, "");
    EXPECT_EQ(Rect.width(), Regular(" of the page").width() + 2);
    EXPECT_EQ(Hint.TitleLabel()->Caption(), "Preview");
    EXPECT_EQ(Hint.TextLabel()->Caption(), " of the page");
    HintText = "Preview";
    TPreviewThemeHintWindow TitleOnly;
    // With no text after the title, only the margin of 2 is left.
    EXPECT_EQ(TitleOnly.CalcHintRect(300, "").width(), 2);
    EXPECT_EQ(TitleOnly.TextLabel()->Caption(), "");
}

TEST_F(HintTexts, FileHintShowsIconNameAndLocationOfAnExistingPathOnly) {
    QTemporaryDir Root;
    const QString Path = Root.filePath("memo.txt");
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // The file stays empty, as the hint needs only its existence.
    File.close();
    HintText = Path;
    HintFileName = "memo.txt";
    HintFolder = QFileInfo(Path).absolutePath() + "/";
    TFileThemeHintWindow Hint;
    const QRect Rect = Hint.CalcHintRect(300, "");
    const QSize Name = Bold(HintFileName);
    const QSize Location = Regular(QString::fromUtf8("場所 : ") + HintFolder);
    // The name shares its row with the icon, which takes 24. With a name 60 wide and a location
    // 200 wide the result is max(84, 200) + 2 = 202.
    EXPECT_EQ(Rect.width(), std::max(Name.width() + 24, Location.width()) + 2);
    EXPECT_EQ(Rect.height(), Name.height() + Location.height() + 6);
    EXPECT_EQ(Hint.NameLabel()->Caption(), "memo.txt");
    EXPECT_EQ(Hint.TextLabel()->Caption(), QString::fromUtf8("場所 : ") + HintFolder);
    ASSERT_FALSE(Hint.Image()->pixmap().isNull());

    // HintFileName and HintFolder stay set, so the empty rectangle comes from the missing file
    // alone.
    QFile::remove(Path);
    TFileThemeHintWindow Gone;
    EXPECT_EQ(Gone.CalcHintRect(300, ""), QRect(0, 0, 0, 0));
    // The temporary folder itself lives until Root is destroyed at the end of the test.
    HintText = QFileInfo(Path).absolutePath();
    TFileThemeHintWindow Folder;
    EXPECT_FALSE(Folder.CalcHintRect(300, "").isEmpty()) << "a folder is a path hint too";
}

} // namespace
