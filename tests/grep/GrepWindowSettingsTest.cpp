// The grep window's stored settings and where it opens.
#include "grep/GrepWindowSettings.h"
#include "platform/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the registry at a temporary folder of its own for each test, so that nothing one test
// stores is seen by the next.
class GrepWindowStore : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        SetRegistryFolder(Dir.path());
    }
    // Runs before Dir is destroyed, so the registry lets go of the folder while it still exists.
    void TearDown() override { SetRegistryFolder(QString()); }
    void Store(const QString& Key, const QString& Name, const QString& Value) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteString(Name, Value);
    }
    QTemporaryDir Dir;
};

TEST_F(GrepWindowStore, DefaultsRoundTripAndBadValues) {
    const TGrepWindowSettings defaults = LoadGrepWindowSettings();
    EXPECT_EQ(defaults.State, 0);
    EXPECT_EQ(defaults.Width, 740);
    EXPECT_EQ(defaults.Height, 600);
    EXPECT_EQ(defaults.TabCount, 1);

    // The values are State, Left, Top, Width, Height and TabCount; the negative Left checks that
    // the sign survives the round trip.
    SaveGrepWindowSettings({2, -10, 20, 800, 500, 3});
    const TGrepWindowSettings read = LoadGrepWindowSettings();
    EXPECT_EQ(read.State, 2);
    EXPECT_EQ(read.Left, -10);
    EXPECT_EQ(read.Top, 20);
    EXPECT_EQ(read.Width, 800);
    EXPECT_EQ(read.Height, 500);
    EXPECT_EQ(read.TabCount, 3);

    // A value that is no number, or not a string, keeps its default and spares the others.
    Store("\\Software\\Morva\\Sift7\\MAIN", "Width", "wide");
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\Morva\\Sift7\\MAIN", false));
        // An integer where a string is expected is not converted: Height comes back as 600, not
        // 300, while Top keeps the 20 saved above.
        registry.WriteInteger("Height", 300);
    }
    const TGrepWindowSettings bad = LoadGrepWindowSettings();
    EXPECT_EQ(bad.Width, 740);
    EXPECT_EQ(bad.Height, 600);
    EXPECT_EQ(bad.Top, 20);
}

TEST_F(GrepWindowStore, ThemeIsReadFromTheEditorAndWrittenToTheTool) {
    EXPECT_EQ(ReadEditorThemeName(), "Office11Adaptive");
    Store("\\Software\\Morva\\Quillet\\MAIN", "FThemeString", "Whidbey");
    EXPECT_EQ(ReadEditorThemeName(), "Whidbey");
    WriteGrepThemeName("Eos");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Morva\\Sift7\\MAIN", false));
    EXPECT_EQ(registry.ReadString("FThemeString"), "Eos");
    // The tool's theme went under its own key, so the editor's name still reads as before.
    EXPECT_EQ(ReadEditorThemeName(), "Whidbey");
}

TEST(GrepWindowPlacement, MaximisedOrKeptInsideTheWorkAreaEdges) {
    const QRect work(100, 50, 1600, 900);
    EXPECT_TRUE(GrepWindowPlacement({2, 5000, -5000, 740, 600, 1}, work).Maximized);
    const TGrepWindowPlacement left = GrepWindowPlacement({0, -500, 80, 740, 600, 1}, work);
    // Left -500 moves to the work area's left edge at 100; Top 80 is already below its upper edge
    // at 50 and stays.
    EXPECT_FALSE(left.Maximized);
    EXPECT_EQ(left.Geometry, QRect(100, 80, 740, 600));
    // Here only the top is out of bounds: 0 becomes 50, and 300 is kept.
    EXPECT_EQ(GrepWindowPlacement({1, 300, 0, 700, 400, 1}, work).Geometry, QRect(300, 50, 700, 400));
}

} // namespace
