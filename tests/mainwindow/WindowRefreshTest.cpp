// What the windows redo on a change of the settings: the file-age check on activation, and the view
// settings a page takes.
#include "editor/MorvaEditorSP.h"
#include "mainwindow/WindowRefresh.h"
#include "platform/MessageNumbers.h"
#include "settings/PrefsVariables.h"
#include "tests/services/PostedMessageCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowRefresh, ActivationAsksForAFileAgeCheckOnlyWhenTheSettingSaysSo) {
    MessageCounter Window({CM_ACTIVATE, CM_DEACTIVATE, WM_FILEAGETICK});
    const bool Saved = Prefs.FWatchAcitive;
    Prefs.FWatchAcitive = false;
    PostWatchOnActivate(&Window);
    Prefs.FWatchAcitive = true;
    PostWatchOnActivate(&Window);
    EXPECT_EQ(Window.Deliver(), QList<unsigned>{WM_FILEAGETICK});
    Prefs.FWatchAcitive = Saved;
}

TEST(WindowRefresh, APageTakesTheViewSettingsOnceUnlessForced) {
    const int Saved = Prefs.FRowMargin;
    QWidget Page;
    auto* Editor = new TMorvaEditorSP(&Page);
    Prefs.FRowMargin = 5;
    ApplyMainPropsToPage(&Page, false);
    EXPECT_EQ(Editor->RowMargin, 5);
    Prefs.FRowMargin = 7;
    ApplyMainPropsToPage(&Page, false);
    EXPECT_EQ(Editor->RowMargin, 5);
    ApplyMainPropsToPage(&Page, true);
    EXPECT_EQ(Editor->RowMargin, 7);
    Prefs.FRowMargin = Saved;
}

} // namespace
