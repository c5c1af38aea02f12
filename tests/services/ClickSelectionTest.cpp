/*
 * Checks that a triple click selects the caret's row with its line break under setting 0 and
 * without it under setting 2, then puts the shared setting back.
 */
#include "services/ClickSelection.h"
#include "settings/PrefsVariables.h"
#include "tests/editor/EditorCommandFixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(EditorCommandTest, TripleClickSelectsTheRowWithOrWithoutItsBreak) {
    const int Saved = Prefs.FTripleClickEvent;
    Editor.SetRow(0);
    Prefs.FTripleClickEvent = 0;
    DoTripleClick(&Editor);
    EXPECT_EQ(Editor.GetSelText(), "first line\r\n");
    Editor.CleanSelection();
    Editor.SetSelStart(3);
    Prefs.FTripleClickEvent = 2;
    DoTripleClick(&Editor);
    EXPECT_EQ(Editor.GetSelText(), "first line");
    Prefs.FTripleClickEvent = Saved;
}

} // namespace
