// The browser actions of the main window.
#include "tests/mainwindow/ShownMainForm.h"

#include "platform/Cp932.h"
#include "settings/PrefsVariables.h"
#include "tools/BrowserPreview.h"

#include <QAction>

namespace {

using MainFormBrowserPreview = ShownMainForm;

// Configures the first browser and leaves the second without a path, then compares a named page
// with an untitled one.
TEST_F(MainFormBrowserPreview, TheBrowserActionsNeedASavedDocumentAndAConfiguredBrowser) {
    // Prefs and StartBrowser are globals that outlive this test, so their values are kept here and
    // put back at the end.
    const std::string SavedFirst = Prefs.FIEPath, SavedSecond = Prefs.FNNPath;
    const QString Browser = WriteTestFile(Dir, "browser", "#!/bin/sh\n");
    // The preference holds the path as CP932 bytes, while the launch is expected to carry it as
    // the original Unicode string.
    Prefs.FIEPath = cp932::FromUnicode(Browser);
    Prefs.FNNPath.clear();
    std::vector<TBrowserLaunch> Started;
    const auto SavedStart = StartBrowser;
    // Launches are collected instead of starting a process.
    StartBrowser = [&](const TBrowserLaunch& Launch) { Started.push_back(Launch); };
    QAction* First = Window->Action(QStringLiteral("ActionIE"));
    QAction* Second = Window->Action(QStringLiteral("ActionNN"));
    ASSERT_TRUE(First && Second);

    TMorvaEditorSP* Named = Open("page.html");
    Window->UpdateBrowserActions(true, false, true);
    EXPECT_TRUE(First->isEnabled());
    EXPECT_FALSE(Second->isEnabled());
    First->trigger();
    // Triggering a disabled QAction does nothing, so two triggers give one launch.
    Second->trigger();
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0], (TBrowserLaunch{Browser, {Named->FFileName}}));

    Window->NewEditor(QString());
    Window->UpdateBrowserActions(true, false, false);
    // The browser is still configured; what is gone is a file name for it to open.
    EXPECT_FALSE(First->isEnabled());
    First->trigger();
    EXPECT_EQ(Started.size(), 1u);

    StartBrowser = SavedStart;
    Prefs.FIEPath = SavedFirst;
    Prefs.FNNPath = SavedSecond;
}

} // namespace
