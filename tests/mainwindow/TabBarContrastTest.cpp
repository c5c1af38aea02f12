// Every theme keeps the glyphs of the tab bars' buttons (the tabs' scroll buttons, the list of all tabs
// and the scroll commands of both tab sets) readable on their faces, also when the theme is chosen
// while the window is open.
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TextContrast.h"

#include "base/controls/ThemeColors.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/ThemeChange.h"
#include "settings/PrefsVariables.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The least contrast of a glyph that carries meaning against what is around it.
constexpr double kLeastGlyphContrast = 3.0;

class ThemeContrast : public MainWindowTest {
protected:
    void TearDown() override {
        TBXSetTheme(QStringLiteral("Default"));
        MainWindowTest::TearDown();
    }
};

TEST_F(ThemeContrast, TheTabBarButtonsShowTheirGlyphsOnTheFacesOfEveryTheme) {
    TKestMainForm& Main = MakeForm();
    Main.resize(520, 420);
    ShowAndSettle(Main);
    // More tabs than the bar can show: its own scroll buttons appear beside the list and scroll buttons.
    for (int Count = 0; Count < 12; ++Count)
        Main.Action(QStringLiteral("ActionNewEditor"))->trigger();
    Main.FTabSets->ToggleSecondTabSet(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Main.FTabSets->HasSecondTabSet());
    for (const QString& Theme : TBXThemeNames()) {
        Prefs.FThemeString = Theme.toStdString();
        ApplyTheme(true);
        QCoreApplication::processEvents();
        for (QTabWidget* TabSet : {Main.FFirstTab, Main.FTabSets->SecondTabSet()}) {
            const std::vector<TTextContrast> Glyphs = GlyphContrasts(*TabSet);
            // At least the list of all tabs, one scroll command and one of the bar's own scroll buttons.
            EXPECT_GE(Glyphs.size(), 3u) << Theme.toStdString() << " " << TabSet->objectName().toStdString();
            for (const TTextContrast& Glyph : Glyphs)
                EXPECT_GE(Glyph.Ratio, kLeastGlyphContrast)
                    << Theme.toStdString() << ": " << Glyph.Control.toStdString() << " \"" << Glyph.Text.toStdString()
                    << "\"";
        }
        if (HasFailure())
            break;
    }
}

} // namespace
