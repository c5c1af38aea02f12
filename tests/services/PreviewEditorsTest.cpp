/*
 * Sets up editors for previews and for the viewer, then checks their bars, wrapping and font
 * against the preview settings. The settings are global and the setup calls read them, so each
 * test saves four of them, sets them before the setup and puts them back at the end. The two
 * setups differ in FPreView: switched off, it hides both bars of a preview editor, while the
 * viewer still shows what FPreLeftbar and FPreRuler say.
 */
#include "editor/MorvaEditorSP.h"
#include "engine/EditorBars.h"
#include "services/PreviewEditors.h"
#include "settings/PrefsVariables.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(PreviewEditors, PreviewEditorFollowsThePreviewSettings) {
    // The tuple holds copies, so the writes to Prefs below do not change what was saved.
    const auto Saved = std::tuple{Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize};
    const struct {
        bool View, Leftbar, Ruler;
        bool ShowsLeftbar, ShowsRuler;
    } Cases[] = {
        {true, true, false, true, false},
        {true, false, true, false, true},
        {false, true, true, false, false}, // previews off: no bars whatever they say
    };
    for (const auto& Case : Cases) {
        Prefs.FPreView = Case.View;
        Prefs.FPreLeftbar = Case.Leftbar;
        Prefs.FPreRuler = Case.Ruler;
        Prefs.FPreFontSize = 14;
        TMorvaEditorSP Editor;
        // Wrapping is switched on first, so that the check below shows the setup switching it off.
        Editor.SetWordWrap(true);
        SetupPreviewEditor(&Editor);
        EXPECT_EQ(Editor.Leftbar()->Visible(), Case.ShowsLeftbar);
        EXPECT_EQ(Editor.Ruler()->Visible(), Case.ShowsRuler);
        EXPECT_FALSE(Editor.Imagebar()->Visible());
        EXPECT_TRUE(Editor.UsePreview());
        EXPECT_FALSE(Editor.WordWrap());
        EXPECT_EQ(Editor.font().pointSize(), 14);
    }
    // std::tie builds a tuple of references, so this assignment writes the values back; the order
    // must match the one they were saved in.
    std::tie(Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize) = Saved;
}

TEST(PreviewEditors, ViewerEditorIsReadOnlyWithoutCaretAndTakesTheBarsOfThePreviewSettings) {
    const auto Saved = std::tuple{Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize};
    Prefs.FPreView = false; // the viewer does not depend on the file dialogs' preview switch
    Prefs.FPreLeftbar = true;
    Prefs.FPreRuler = false;
    Prefs.FPreFontSize = 13;
    TMorvaEditorSP Editor;
    // What the viewer must switch off or set to zero starts on or above zero here, so that the
    // checks do not pass on defaults.
    Editor.SetWordWrap(true);
    Editor.SetAutoWrapMode(true);
    Editor.CobolMode = true;
    Editor.SetKakko(true);
    Editor.Margin()->SetLeft(9);
    Editor.Margin()->SetTop(7);
    SetupViewerEditor(&Editor);
    EXPECT_TRUE(Editor.ReadOnly());
    EXPECT_TRUE(Editor.AlwaysCaretHide);
    EXPECT_FALSE(Editor.Kakko());
    EXPECT_FALSE(Editor.WordWrap());
    EXPECT_FALSE(Editor.AutoWrapActive());
    EXPECT_FALSE(Editor.CobolMode);
    EXPECT_TRUE(Editor.Leftbar()->Visible());
    EXPECT_FALSE(Editor.Ruler()->Visible());
    EXPECT_FALSE(Editor.Imagebar()->Visible());
    EXPECT_EQ(Editor.Margin()->Left(), 0);
    EXPECT_EQ(Editor.Margin()->Top(), 0);
    EXPECT_EQ(Editor.font().pointSize(), 13);
    std::tie(Prefs.FPreView, Prefs.FPreLeftbar, Prefs.FPreRuler, Prefs.FPreFontSize) = Saved;
}

} // namespace
