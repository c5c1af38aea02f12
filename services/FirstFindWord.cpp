/*
 * Picks a search text in steps: the editor's chosen word, then the newest history entry, then a
 * cut to one line.
 */
#include "services/FirstFindWord.h"

#include "base/sjistext/FirstLineText.h"
#include "editor/EditorFindText.h"
#include "platform/TStringList.h"
#include "services/RecentLists.h"
#include "settings/PrefsVariables.h"

std::function<std::string()> NewestFindHistoryEntry = [] {
    TStringList History;
    GetFindHistory(History);
    return History.Count() > 0 ? History.Strings(0) : std::string();
};

std::string GetFirstFindWord(TMorvaEditorBase* Editor) {
    std::string Word = Editor ? ChosenStartWord(Editor, Prefs.FDefFirstFindString, false) : std::string();
    // Calling an empty std::function throws, so the source is tested first.
    if (Word.empty() && Prefs.FSetHistory > 0 && NewestFindHistoryEntry)
        Word = NewestFindHistoryEntry();
    return FirstLineOf(std::move(Word));
}
