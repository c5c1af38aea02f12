/*
 * Checks where the first find word comes from: the first line of the selection while
 * FDefFirstFindString is 1, otherwise the first line of the newest history entry if FSetHistory is
 * 1, otherwise nothing.
 */
#include "editor/EditorSelection.h"
#include "services/FirstFindWord.h"
#include "settings/PrefsVariables.h"
#include "tests/editor/EditorCommandFixture.h"

#include <gtest/gtest.h>

extern std::function<std::string()> NewestFindHistoryEntry;

namespace {

TEST_F(EditorCommandTest, FirstFindWordIsTheFirstLineOfTheSelectionOrTheHistory) {
    const int SavedFirst = Prefs.FDefFirstFindString, SavedHistory = Prefs.FSetHistory;
    Editor.SetSelStart(6);
    Editor.SetSelLength(10);
    Prefs.FDefFirstFindString = 1;
    EXPECT_EQ(GetFirstFindWord(&Editor), "line");
    EXPECT_EQ(SelectedRowCount(&Editor), 2);
    Prefs.FDefFirstFindString = 0;
    Prefs.FSetHistory = 1;
    // The entry has two lines to show that the history text is cut at its line break as well.
    NewestFindHistoryEntry = [] { return std::string("newest\r\nolder"); };
    EXPECT_EQ(GetFirstFindWord(&Editor), "newest");
    Prefs.FSetHistory = 0;
    EXPECT_EQ(GetFirstFindWord(&Editor), "");
    NewestFindHistoryEntry = nullptr;
    Prefs.FDefFirstFindString = SavedFirst;
    Prefs.FSetHistory = SavedHistory;
}

} // namespace
